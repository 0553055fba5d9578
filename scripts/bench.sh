#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in release mode and runs them on the offscreen platform. They compare
# the search scan and a page flip with `grep -c` and `cat` on the same files in the same run.
# Without arguments it also runs the benchmarks of whole programs.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$source_dir/build/bench"
"$source_dir/scripts/install-deps.sh" bench

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMVERO_BENCH=ON
cmake --build "$build_dir" --target tamvero_bench
QT_QPA_PLATFORM=offscreen "$build_dir/bench/tamvero_bench" "$@"
# The whole programs: tamvero-csv find beside cat and grep, and the memory of Hledej všude with
# 200 000 rows (bench/startup_time.sh times the start-up on its own).
if [ $# -eq 0 ]; then
  echo
  bash "$source_dir/bench/find_time.sh" "$build_dir"
  echo
  bash "$source_dir/bench/search_memory.sh" "$build_dir"
fi
