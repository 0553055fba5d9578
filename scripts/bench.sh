#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in release mode and runs them on the offscreen platform. They compare
# the search scan and a page flip with `grep -c` and `cat` on the same files in the same run, and
# the page flips of a screen while the full folder is backed up beside the same flips without a
# backup (BM_PageFlipDuringBackup).
# Without arguments it also runs the benchmarks of whole programs, each beside its yardstick:
# tamvero-csv find on one thread and on every core beside cat, its start beside a bare Qt Core
# process, the start-up beside a plain main window, the printed inventory's bytes per row, and
# the memory of Hledej všude.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$source_dir/build/bench"
"$source_dir/scripts/install-deps.sh" bench

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMVERO_BENCH=ON
cmake --build "$build_dir" --target tamvero_bench
QT_QPA_PLATFORM=offscreen "$build_dir/bench/tamvero_bench" "$@"
# The whole programs: tamvero-csv find beside cat and grep, its start beside a bare Qt Core
# process, the start-up beside a plain and a bare Qt window (and where it goes, in instructions
# and memory by mapping), the printed inventory of the largest book section, the memory of Hledej
# všude with 200 000 rows, and the waits for the disk of a page write with the journal beside
# one without it, counted by strace, and a backup of the full folder beside zip -1.
if [ $# -eq 0 ]; then
  for whole in find_time csv_start startup_time startup_where inventory_pdf search_memory flip_waits backup_time; do
    echo
    bash "$source_dir/bench/$whole.sh" "$build_dir"
  done
fi
