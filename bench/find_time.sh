#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `tamvero-csv find` as a whole process on a folder whose every catalogue is at its largest
# (about 320 MB), with a text that is nowhere, on one thread and on every core, beside `cat` of
# the same files to /dev/null and `LC_ALL=C grep -F -c` over them. The four are run in turn, RUNS
# times each (default 15), from the page cache; the median and the spread of each are printed,
# and the medians as multiples of cat's.
# Usage: [RUNS=n] bench/find_time.sh [BUILD_DIR]
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$source_dir/build/bench}
source "$source_dir/bench/bench_build.sh"
bench_build tamvero-csv tamvero_bench_folder
runs=${RUNS:-15}
csv="$build_dir/tools/csv/tamvero-csv"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=$("$build_dir/bench/tamvero_bench_folder" "$work/data" | cut -d' ' -f1-2)
files=("$work"/data/*.dat)
text=Neruda

# Milliseconds that the command takes; its output goes to /dev/null.
ms() {
  local begin end
  begin=$(date +%s%N)
  "$@" >/dev/null || [ $? -eq 1 ]  # find and grep end with 1 when they find nothing
  end=$(date +%s%N)
  echo $(((end - begin) / 1000000))
}
cat "${files[@]}" >/dev/null  # into the page cache

one=() all=() cats=() greps=()
for _ in $(seq "$runs"); do
  one+=("$(ms "$csv" find --threads 1 "$text" "$work/data")")
  all+=("$(ms "$csv" find "$text" "$work/data")")
  cats+=("$(ms cat "${files[@]}")")
  greps+=("$(ms env LC_ALL=C grep -F -c "$text" "${files[@]}")")
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
spread() { printf '%s\n' "$@" | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "min %d, max %d", lo, hi }'; }
cat_median=$(median "${cats[@]}")
line() {
  local name=$1; shift
  local m; m=$(median "$@")
  awk -v n="$name" -v m="$m" -v c="$cat_median" -v s="$(spread "$@")" \
    'BEGIN { printf "  %-34s median %4d ms (%s)  %.2fx cat\n", n, m, s, m / c }'
}
echo "tamvero-csv find on $size, no hit, $runs runs each, $(nproc) processors"
line "tamvero-csv find --threads 1" "${one[@]}"
line "tamvero-csv find (every core)" "${all[@]}"
line "cat >/dev/null" "${cats[@]}"
line "LC_ALL=C grep -F -c" "${greps[@]}"
echo "  load average after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
