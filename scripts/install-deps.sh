#!/usr/bin/env bash
# Installs the Debian packages Tamvero needs that the machine does not have yet.
# Usage: install-deps.sh run|test|bench
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev fonts-liberation fonts-dejavu-core librsvg2-bin)
case "${1:-run}" in
  test) packages+=(googletest libgtest-dev libgmock-dev clang-format desktop-file-utils appstream dpkg-dev file) ;;
  bench) packages+=(libbenchmark-dev) ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
