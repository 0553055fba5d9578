#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the whole program, from its start to its main window on the screen (mapped on an X
# server of its own, Xvfb), beside two windows built with the same Qt: a bare Qt Widgets window
# (one empty window, bench/bare_window.cpp) and a plain main window of the program's size with a
# menu bar of three menus, seven buttons and eight labels (bench/plain_window.cpp). The program
# in a folder without "Pujc.dat", the program in a folder whose lending register holds 32 767
# loans, the plain and the bare window are started in turn, RUNS times each (default 30). For
# each the median and the spread of the time to the window mapped, of the processor time used
# until then (all threads, from /proc/PID/task/*/schedstat: steadier than the clock on a loaded
# machine) and of the peak resident memory half a second after the window showed (VmHWM, at
# rest) are printed, with the medians as multiples of the plain window's and of the bare one's. The register's return dates are checked from its file before the
# main window shows itself, so the difference between the two folders is the cost of that check.
# Usage: [RUNS=n] [DISPLAY_NUMBER=n] bench/startup_time.sh [BUILD_DIR]
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$source_dir/build/bench}
source "$source_dir/bench/bench_build.sh"
bench_build tamvero tamvero_bare_window tamvero_plain_window
binary="$build_dir/app/tamvero"
bare="$build_dir/bench/tamvero_bare_window"
plain="$build_dir/bench/tamvero_plain_window"
runs=${RUNS:-30}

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

# "milliseconds processor-milliseconds KiB" of one start of the command until its window titled
# TITLE is mapped. A start that ends without showing its window (it found the program of an
# earlier run still holding the folder) is tried again.
start() {
  local title=$1 begin end pid try cpu peak
  shift
  for try in 1 2 3; do
    begin=$(date +%s%N)
    "$@" >/dev/null 2>"$work/stderr" &
    pid=$!
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
      kill -0 "$pid" 2>/dev/null || break
    done
    end=$(date +%s%N)
    if cpu=$(cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print int(s / 1e6) }'); then
      sleep 0.5
      peak=$(awk '$1 == "VmHWM:" { print $2 }' /proc/"$pid"/status)
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      echo "$(((end - begin) / 1000000)) $cpu $peak"
      return
    fi
    wait "$pid" 2>/dev/null || true
    echo "a start of $* ended without its window: $(cat "$work/stderr")" >&2
    sleep 0.5
  done
  exit 1
}

start Tamvero "$binary" "$work/full" >/dev/null  # warm-up
start Bare "$bare" Bare >/dev/null
start Plain "$plain" Plain >/dev/null
declare -a none_ms none_cpu none_kib full_ms full_cpu full_kib plain_ms plain_cpu plain_kib
declare -a bare_ms bare_cpu bare_kib
loads=("$(cut -d' ' -f1 /proc/loadavg)")
for run in $(seq "$runs"); do
  rm -f "$work/none/Pujc.dat"  # the previous start created it empty
  read -r ms cpu kib < <(start Tamvero "$binary" "$work/none")
  none_ms+=("$ms") none_cpu+=("$cpu") none_kib+=("$kib")
  read -r ms cpu kib < <(start Tamvero "$binary" "$work/full")
  full_ms+=("$ms") full_cpu+=("$cpu") full_kib+=("$kib")
  read -r ms cpu kib < <(start Plain "$plain" Plain)
  plain_ms+=("$ms") plain_cpu+=("$cpu") plain_kib+=("$kib")
  read -r ms cpu kib < <(start Bare "$bare" Bare)
  bare_ms+=("$ms") bare_cpu+=("$cpu") bare_kib+=("$kib")
  [ $((run % 10)) -eq 0 ] && loads+=("$(cut -d' ' -f1 /proc/loadavg)")
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
spread() { printf '%s\n' "$@" | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%d-%d", lo, hi }'; }
row() {  # row NAME MS[] CPU[] KIB[] as names of arrays
  local -n ms=$2 cpu=$3 kib=$4
  local m c k
  m=$(median "${ms[@]}") c=$(median "${cpu[@]}") k=$(median "${kib[@]}")
  awk -v n="$1" -v m="$m" -v c="$c" -v k="$k" -v sm="$(spread "${ms[@]}")" -v sc="$(spread "${cpu[@]}")" \
    -v pm="$(median "${plain_ms[@]}")" -v pc="$(median "${plain_cpu[@]}")" -v pk="$(median "${plain_kib[@]}")" \
    -v bm="$(median "${bare_ms[@]}")" -v bc="$(median "${bare_cpu[@]}")" -v bk="$(median "${bare_kib[@]}")" 'BEGIN {
      printf "  %-26s %4d ms (%s) %.2fx plain %.2fx bare | processor %3d ms (%s) %.2fx plain | at rest %5.1f MiB %.2fx plain %.2fx bare\n",
             n, m, sm, m / pm, m / bm, c, sc, c / pc, k / 1024, k / pk, k / bk }'
}
echo "start-up to the main window mapped, $runs runs each, interleaved, $(nproc) processors;"
echo "multiples of the plain main window and of the bare Qt window; load average at the start and"
echo "every 10 rounds: ${loads[*]}"
row "no Pujc.dat" none_ms none_cpu none_kib
row "register of 32 767 loans" full_ms full_cpu full_kib
row "plain Qt main window" plain_ms plain_cpu plain_kib
row "bare Qt Widgets window" bare_ms bare_cpu bare_kib
