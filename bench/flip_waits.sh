#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the waits for the disk of a page write as the system sees them: strace over 1 and over
# 101 page writes into a book section on the disk of the temporary folder, with the rollback
# journal and without it (the yardstick); the difference over 100 is what each further write
# waits for. The first write of an opening also creates the journal and waits for its folder.
# Usage: bench/flip_waits.sh [BUILD_DIR]
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$source_dir/build/bench}
source "$source_dir/bench/bench_build.sh"
bench_build tamvero_bench_pages
pages="$build_dir/bench/tamvero_bench_pages"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The waits that strace sees in one run of the writer over a book section of 100 pages, the
# history of pages begun anew in a state folder of the run's own.
waits() {
  rm -rf "$work/kniho1.dat-journal" "$work/state"
  head -c 72000 /dev/zero >"$work/kniho1.dat"
  XDG_STATE_HOME="$work/state" strace -f -qq -o "$work/trace" \
    -e trace=fsync,fdatasync,sync_file_range,pwritev2 "$pages" "$@"
  grep -c -E 'fsync\(|fdatasync\(|sync_file_range\(|RWF_DSYNC' "$work/trace" || true
}

for journal in "" --bez-pojistky; do
  first=$(waits $journal "$work" 1)
  more=$(waits $journal "$work" 101)
  calls=$(grep -o -E '^[0-9]+ +[a-z_0-9]+' "$work/trace" | awk '{print $2}' | sort | uniq -c |
    awk '{printf "%s %s×, ", $2, $1}')
  label=${journal:+without a journal}
  printf 'page write %-18s waits for the disk %s times (strace of 101 writes: %s%s waits; of 1: %s)\n' \
    "${label:-with the journal}" "$(awk -v a="$first" -v b="$more" 'BEGIN {printf "%.2f", (b - a) / 100}')" \
    "$calls" "$more" "$first"
done
