#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Tamvero needs that the machine does not have yet.
# Usage: install-deps.sh [--list] run|test|bench|package
#   run      build and start the program (scripts/run.sh)
#   test     also build and run the tests (scripts/test.sh), the Debian package's among them
#   bench    also build and run the benchmarks (scripts/bench.sh, bench/*.sh)
#   package  also build the Debian package (dpkg-buildpackage)
#   screen-reader  run the screen reader Orca over the program (scripts/screen-reader.sh)
# With --list, only prints the packages of that use, one a line, and installs nothing.
set -euo pipefail

list_only=false
[ "${1:-}" = --list ] && { list_only=true; shift; }

packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev fonts-liberation fonts-dejavu-core librsvg2-bin
  qt6-translations-l10n libcsv-dev libxlsxwriter-dev libzip-dev)
# What building the Debian package needs beyond the program's build.
package_tools=(build-essential debhelper dpkg-dev)
case "${1:-run}" in
  run) ;;
  test) packages+=(googletest libgtest-dev libgmock-dev poppler-utils clang-format clang libclang-rt-14-dev desktop-file-utils appstream syncthing
    "${package_tools[@]}" lintian man-db libreoffice-calc-nogui xvfb openbox x11-utils) ;;
  bench) packages+=(libbenchmark-dev xvfb xdotool time python3 strace zip valgrind) ;;
  package) packages+=("${package_tools[@]}") ;;
  screen-reader) packages+=(xvfb xdotool openbox dbus-x11 at-spi2-core orca speech-dispatcher
    speech-dispatcher-espeak-ng espeak-ng locales) ;;
  *) echo "usage: install-deps.sh [--list] run|test|bench|package|screen-reader" >&2; exit 2 ;;
esac
if $list_only; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Without root and without sudo nothing can be installed: say what is missing, in one line, before
# anything is built.
hint="Chybí balíčky / Missing packages: ${missing[*]}. Nainstalujte je jako root / install them as root: su -c 'apt-get install ${missing[*]}'"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "$hint" >&2; exit 1; }
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
if ! "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update ||
  ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"; then
  echo "$hint" >&2
  exit 1
fi
