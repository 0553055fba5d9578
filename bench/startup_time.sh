#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time of the whole program, from its start to its main window on the screen (mapped on
# an X server of its own, Xvfb), in a folder whose lending register holds 32 767 loans beside a
# folder without "Pujc.dat". The two are started in turn, RUNS times each (default 15), and the
# median and the spread of each are printed. The register is loaded, and its return dates
# checked, before the main window shows itself, so the difference is the cost of that check.
# Usage: [RUNS=n] [DISPLAY_NUMBER=n] bench/startup_time.sh [path/to/tamvero]
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
binary=${1:-}
if [ -z "$binary" ]; then
  "$source_dir/scripts/install-deps.sh" bench
  build_dir="$source_dir/build/bench"
  cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMVERO_BENCH=ON >/dev/null
  cmake --build "$build_dir" --target tamvero >/dev/null
  binary="$build_dir/app/tamvero"
fi
runs=${RUNS:-15}

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$source_dir/bench/xvfb_display.sh"
start_xvfb "$work"

# A full register: 32 767 loans, none due, so that every return date is read. A 31 December
# without a year and without a date of borrowing lies in the current year: never before today.
mkdir -p "$work/full" "$work/none"
loan=$(printf '%-50s%-10s%-10s%-680s' 'Mestska knihovna' '' '31. 12.' 'Babicka')
printf "$loan%.0s" $(seq 32767) >"$work/full/Pujc.dat"

# Milliseconds from the start until the main window is mapped. A start that ends without showing
# its window (it found the program of an earlier run still holding the folder) is tried again.
start_ms() {
  local folder=$1 begin end pid try
  for try in 1 2 3; do
    begin=$(date +%s%N)
    "$binary" "$folder" >/dev/null 2>"$work/stderr" &
    pid=$!
    until xdotool search --onlyvisible --name '^Tamvero$' >/dev/null 2>&1; do
      kill -0 "$pid" 2>/dev/null || break
    done
    end=$(date +%s%N)
    if kill "$pid" 2>/dev/null; then
      wait "$pid" 2>/dev/null || true
      echo $(((end - begin) / 1000000))
      return
    fi
    wait "$pid" 2>/dev/null || true
    echo "a start in $folder ended without its window: $(cat "$work/stderr")" >&2
    sleep 0.5
  done
  exit 1
}

start_ms "$work/full" >/dev/null  # warm-up
full=() none=()
for _ in $(seq "$runs"); do
  full+=("$(start_ms "$work/full")")
  rm -f "$work/none/Pujc.dat"  # the previous start created it empty
  none+=("$(start_ms "$work/none")")
done

summary() {
  local sorted
  sorted=($(printf '%s\n' "$@" | sort -n))
  echo "median ${sorted[$((${#sorted[@]} / 2))]} ms (min ${sorted[0]}, max ${sorted[-1]})"
}
echo "start-up to the main window, $runs runs each, $(nproc) processors"
echo "  register of 32 767 loans: $(summary "${full[@]}")"
echo "  no Pujc.dat:              $(summary "${none[@]}")"
