#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang's libFuzzer and runs them from their kept corpus.
# Usage: fuzz.sh                   every target for 5 minutes (FUZZ_SECONDS to change)
#        fuzz.sh build             only build them
#        fuzz.sh run TARGET SECS   one target for SECS seconds (the test command's short runs)
# New inputs go to build/fuzz/found/TARGET; an input that breaks a property is kept in
# build/fuzz/broken/ and makes the run fail.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$source_dir/build/fuzz"
targets=(record_reader section_names instructions text_matcher folded_scan catalogue_search csv_import
  workbook_import)

build() {
  "$source_dir/scripts/install-deps.sh" test
  CXX=clang++ cmake -S "$source_dir/fuzz" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$build_dir"
}

run() {
  local target=$1 seconds=$2
  mkdir -p "$build_dir/found/$target" "$build_dir/broken"
  # The data files each input becomes are written many times a second: on tmpfs when there is one.
  local scratch=/dev/shm
  [ -d "$scratch" ] && [ -w "$scratch" ] || scratch=${TMPDIR:-/tmp}
  TMPDIR="$scratch" "$build_dir/${target}_fuzz" "$build_dir/found/$target" \
    "$source_dir/fuzz/corpus/$target" -max_total_time="$seconds" -max_len=4096 -timeout=20 \
    -artifact_prefix="$build_dir/broken/$target-" -print_final_stats=1
}

case "${1:-all}" in
  build) build ;;
  run) run "$2" "$3" ;;
  all)
    build
    for target in "${targets[@]}"; do run "$target" "${FUZZ_SECONDS:-300}"; done
    ;;
  *) echo "usage: fuzz.sh [build | run TARGET SECONDS]" >&2; exit 2 ;;
esac
