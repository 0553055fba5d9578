#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `tamvero-csv backup` as a whole process on a folder whose every catalogue is at its largest
# (about 320 MB), beside `zip -1` of the same files, run in turn RUNS times each (default 5) from
# the page cache; the median and the spread of each, and the backup's median as a multiple of
# zip's, with the sizes of the two zip files.
# Usage: [RUNS=n] bench/backup_time.sh [BUILD_DIR]
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$source_dir/build/bench}
source "$source_dir/bench/bench_build.sh"
bench_build tamvero-csv tamvero_bench_folder
runs=${RUNS:-5}
csv="$build_dir/tools/csv/tamvero-csv"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=$("$build_dir/bench/tamvero_bench_folder" "$work/data" | cut -d' ' -f1-2)
export XDG_DATA_HOME="$work/user"
cat "$work"/data/*.dat >/dev/null  # into the page cache

ms() {
  local begin end
  begin=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - begin) / 1000000))
}
backups=() zips=()
for n in $(seq "$runs"); do
  backups+=("$(ms "$csv" backup "$work/data")")
  rm -rf "$XDG_DATA_HOME"
  zips+=("$(ms bash -c "cd '$work/data' && zip -1 -q '$work/zip-$n.zip' *.dat")")
done
"$csv" backup "$work/data" >"$work/made"
backup_bytes=$(stat -c %s "$(cat "$work/made")")
zip_bytes=$(stat -c %s "$work/zip-1.zip")

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
spread() { printf '%s\n' "$@" | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "min %d, max %d", lo, hi }'; }
zip_median=$(median "${zips[@]}")
line() {
  local name=$1 bytes=$2; shift 2
  awk -v n="$name" -v m="$(median "$@")" -v z="$zip_median" -v s="$(spread "$@")" -v b="$bytes" \
    'BEGIN { printf "  %-24s median %5d ms (%s)  %.2fx zip -1, %d bytes\n", n, m, s, m / z, b }'
}
echo "a backup of $size, $runs runs each, $(nproc) processors"
line "tamvero-csv backup" "$backup_bytes" "${backups[@]}"
line "zip -1" "$zip_bytes" "${zips[@]}"
