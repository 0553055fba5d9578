#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory of the whole program when Hledej všude lists 200 000 rows, beside the program at
# rest with that window open, on a folder whose every catalogue is at its largest (about 320 MB;
# "capek" is in every book row, 1 638 350 boxes, of which the list shows the first 200 000).
# The program runs on an X server of its own (Xvfb); the window is opened with Ctrl+F and the
# text typed with xdotool. Peak is the kernel's high-water mark of resident memory (VmHWM).
# Usage: [RUNS=n] [DISPLAY_NUMBER=n] bench/search_memory.sh [BUILD_DIR]
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$source_dir/build/bench}
source "$source_dir/bench/bench_build.sh"
bench_build tamvero tamvero_bench_folder
runs=${RUNS:-3}

source "$source_dir/bench/xvfb_display.sh"
make_work
start_xvfb "$work"

"$build_dir/bench/tamvero_bench_folder" "$work/data" >/dev/null


echo "Hledej všude with 200 000 rows listed, $(nproc) processors; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$runs"); do
  open_at_rest "$build_dir/app/tamvero" "$work/data" ctrl+f 'Hledej všude'
  # Into the search box by a click: without a window manager the window may open without the
  # keyboard focus in it.
  xdotool mousemove --window "$(window '^Hledej všude$')" 200 20 click 1
  sleep 0.3
  xdotool type --delay 20 capek
  sleep 1  # the search starts after a pause
  peak_when_idle
  [ "$run" = 1 ] && [ -n "${SCREENSHOT:-}" ] && import -window root "$SCREENSHOT"
  kill "$program"; wait "$program" 2>/dev/null || true; program=
  awk -v r="$rest" -v p="$peak" -v n="$run" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    printf "  run %d: at rest with the window open %.1f MiB, peak with 200 000 rows %.1f MiB: %.2fx (load %s)\n",
           n, r / 1024, p / 1024, p / r, load }'
done
