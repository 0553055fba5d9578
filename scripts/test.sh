#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tamvero with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test on the
# offscreen platform.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$source_dir/build/test"
"$source_dir/scripts/install-deps.sh" test

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTAMVERO_TESTS=ON -DTAMVERO_SANITIZE=ON
cmake --build "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
