#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What starting tamvero-csv costs, before and beside any scan: `tamvero-csv --version`, and
# `tamvero-csv find` on one thread in an empty folder (its whole set-up and its search thread,
# with nothing to scan), beside a bare Qt Core process (bench/bare_core.cpp: only loading Qt and
# the libraries it brings) and `cat /dev/null`. First the wall time, the four run in turn RUNS
# times each (default 200; the median and the spread), then the instructions each runs by
# valgrind's callgrind, which the machine's load hardly moves: in all, in the dynamic loader
# (loading and binding the libraries) and from main on.
# Usage: [RUNS=n] bench/csv_start.sh [BUILD_DIR]
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$source_dir/build/bench}
source "$source_dir/bench/bench_build.sh"
bench_build tamvero-csv tamvero_bare_core
runs=${RUNS:-200}
csv="$build_dir/tools/csv/tamvero-csv"
core="$build_dir/bench/tamvero_bare_core"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/user"

names=("tamvero-csv --version" "tamvero-csv find, empty folder" "bare Qt Core process" "cat /dev/null")
run() {
  case $1 in
    0) "$csv" --version ;;
    1) "$csv" find --threads 1 Neruda "$work/empty" || [ $? -eq 1 ] ;;  # 1: nothing found
    2) "$core" Neruda ;;
    3) cat /dev/null ;;
  esac
}

# Microseconds of each run, one file per command.
for _ in $(seq "$runs"); do
  for c in 0 1 2 3; do
    begin=$EPOCHREALTIME
    run "$c" >/dev/null
    end=$EPOCHREALTIME
    echo $(((${end/./} - ${begin/./}))) >>"$work/times.$c"
  done
done

echo "tamvero-csv's start, $runs runs each in turn, $(nproc) processors"
for c in 0 1 2 3; do
  sort -n "$work/times.$c" | awk -v n="${names[$c]}" '{ v[NR] = $1 }
    END { printf "  %-32s median %6.2f ms (min %.2f, max %.2f)\n", n, v[int((NR + 1) / 2)] / 1000,
          v[1] / 1000, v[NR] / 1000 }'
done
echo "  load average after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"

# instructions NAME COMMAND…: callgrind's counts of the whole process, of the dynamic loader's
# start (_dl_start) and of main.
instructions() {
  local name=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$@" >/dev/null 2>&1 || [ $? -eq 1 ]
  callgrind_annotate --inclusive=yes --threshold=100 "$work/cg" 2>/dev/null | awk -v n="$name" '
    { gsub(",", "", $1) }
    /PROGRAM TOTALS/ { total = $1 }
    / [^ ]*:_dl_start / && !loader { loader = $1 }
    / [^ ]*:main / && !program { program = $1 }
    END {
      printf "  %-32s %6.2f M instructions: loading and binding %5.2f M", n, total / 1e6, loader / 1e6
      if (program) printf ", from main %5.2f M", program / 1e6
      printf "\n"
    }'
}
echo "Instructions (callgrind)"
instructions "${names[0]}" "$csv" --version
instructions "${names[1]}" "$csv" find --threads 1 Neruda "$work/empty"
instructions "${names[2]}" "$core" Neruda
instructions "${names[3]}" cat /dev/null
