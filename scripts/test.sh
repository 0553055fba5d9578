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
log="$build_dir/ctest.log"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" | tee "$log"

# On CI every test must run: the test packages install what each needs, so a test that skipped
# there is a test that could not fail. CTest lists the skipped ones after its summary.
if [ "${CI:-}" = true ] && grep -q '^The following tests did not run:' "$log"; then
  echo "Under CI=true no test may skip; these did not run, with what they missed:" >&2
  sed -n '/^The following tests did not run:/,/^$/p' "$log" | sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' |
    while IFS= read -r name; do
      echo "  $name:" >&2
      QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" -V -R "^${name//./\\.}\$" 2>&1 |
        grep -A1 -E ': Skipped$' | grep -v '^--$' | sed 's/^[0-9]*: /    /' >&2 || true
    done
  exit 1
fi
