#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The printed inventory of the largest book section (32 767 pages, 327 670 rows of varied text)
# timed as whole programs. `tamvero --tisk` on one core, in the file's order and sorted by author:
# its time, the PDF's bytes per row and its peak memory. Then the program itself on an X server
# of its own (Xvfb): the window Tisk opened with Ctrl+P, the PDF saved with "Uložit jako PDF…",
# its peak memory beside the program at rest with that window open. Peak is the kernel's
# high-water mark of resident memory (VmHWM, or /usr/bin/time's maximum).
# Usage: [DISPLAY_NUMBER=n] bench/inventory_pdf.sh [BUILD_DIR]
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$source_dir/build/bench}
source "$source_dir/bench/bench_build.sh"
bench_build tamvero tamvero_bench_books
binary="$build_dir/app/tamvero"

source "$source_dir/bench/xvfb_display.sh"
make_work

"$build_dir/bench/tamvero_bench_books" "$work/data"
rows=327670
echo "largest book section: $rows rows; $(nproc) processors; load average: $(cut -d' ' -f1-3 /proc/loadavg)"

per_row() { awk -v s="$(stat -c %s "$1")" -v r="$rows" 'BEGIN { printf "%.1f", s / r }'; }
for order in zapis autor; do
  /usr/bin/time -f "%e %M" -o "$work/time" taskset -c 0 \
    "$binary" --tisk "$work/cli.pdf" --katalog "kniho1:$order" "$work/data" >/dev/null 2>&1
  read -r seconds peak <"$work/time"
  echo "  tamvero --tisk, kniho1:$order, one core: $seconds s, $(per_row "$work/cli.pdf") bytes per row," \
    "peak $(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }') MiB"
done

start_xvfb "$work"
for order in zapis autor; do
  open_at_rest "$binary" "$work/data" ctrl+p Tisk
  # Clicked where the window's table puts them (twips / 15 = pixels): the first catalogue's order,
  # then "Uložit jako PDF…". Without a window manager the keyboard focus cannot be relied on.
  eval "$(xdotool getwindowgeometry --shell "$(window '^Tisk$')")"
  if [ "$order" = autor ]; then
    xdotool mousemove $((X + 336)) $((Y + 57)) click 1
    sleep 0.5
    xdotool key Down Return
  fi
  xdotool mousemove $((X + 371)) $((Y + 358)) click 1
  until [ -n "$(window '^Uložit inventář jako PDF$')" ]; do sleep 0.05; done
  xdotool windowfocus --sync "$(window '^Uložit inventář jako PDF$')" key ctrl+a
  xdotool type --delay 5 "$work/window.pdf"
  xdotool key Return
  until [ -s "$work/window.pdf" ]; do sleep 0.2; done
  peak_when_idle
  kill "$program"; wait "$program" 2>/dev/null || true; program=
  awk -v r="$rest" -v p="$peak" -v o="$order" 'BEGIN {
    printf "  the window Tisk, kniho1 %s: at rest with the window open %.1f MiB, peak %.1f MiB: %.2fx\n",
           o, r / 1024, p / 1024, p / r }'
  echo "    $(per_row "$work/window.pdf") bytes per row"
  rm -f "$work/window.pdf"
done
