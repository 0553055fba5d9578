#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the files, when a C++, CMake or shell source file of the repository does not open
# with the licence's SPDX line (after its "#!" line, if it has one), or when LICENSE is not the
# GPL-3 text as Debian ships it. Every file git tracks is checked; outside a git checkout, every
# file of the source tree.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard)
else
  mapfile -t files < <(find . -path ./build -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||')
fi
[ ${#files[@]} -gt 0 ] || { echo "no source files found" >&2; exit 1; }

spdx="SPDX-License-Identifier: GPL-3.0-or-later"
unlicensed=()
checked=0
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  first=$(head -n 1 "$file" | tr -d '\0')
  case "$file" in
    *.cpp | *.h) expected="// $spdx" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh) expected="# $spdx" ;;
    *) [[ "$first" == '#!'*sh* ]] || continue; expected="# $spdx" ;;
  esac
  checked=$((checked + 1))
  line=$first
  [[ "$first" == '#!'* ]] && line=$(sed -n 2p "$file")
  [ "$line" = "$expected" ] || unlicensed+=("$file")
done

status=0
if [ ${#unlicensed[@]} -gt 0 ]; then
  echo "Without the line \"$spdx\" at the top:" >&2
  printf '  %s\n' "${unlicensed[@]}" >&2
  status=1
fi
if [ -r /usr/share/common-licenses/GPL-3 ] && ! cmp -s LICENSE /usr/share/common-licenses/GPL-3; then
  echo "LICENSE is not the text of /usr/share/common-licenses/GPL-3" >&2
  status=1
fi
[ $status -eq 0 ] && echo "$checked source files carry the licence line"
exit $status
