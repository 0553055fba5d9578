#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in release mode and runs them on the offscreen platform. They compare
# the search scan and a page flip with `grep -c` on the same file in the same run.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$source_dir/build/bench"
"$source_dir/scripts/install-deps.sh" bench

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMVERO_BENCH=ON
cmake --build "$build_dir" --target tamvero_bench
QT_QPA_PLATFORM=offscreen "$build_dir/bench/tamvero_bench" "$@"
