#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the files, when a C++ source file of the repository is not formatted as the
# .clang-format at the root says. Every file git tracks is checked; outside a git checkout, every
# .cpp and .h file of the source tree.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
[ ${#files[@]} -gt 0 ] || { echo "no source files found" >&2; exit 1; }
# One run over every file; each file that is not formatted is named in its complaints.
if ! complaints=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "Not formatted (run clang-format -i on them):" >&2
  grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$complaints" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2 ||
    echo "$complaints" >&2
  exit 1
fi
echo "${#files[@]} files formatted"
