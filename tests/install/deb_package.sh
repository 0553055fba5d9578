#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of a build folder and checks that its dependencies came from
# dpkg-shlibdeps (the Qt libraries the program links) and that it holds the program.
# Usage: deb_package.sh BUILD_DIR
set -euo pipefail

build_dir=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(find "$out" -maxdepth 1 -name 'tamvero_*.deb')
[ -n "$deb" ] || { echo "no package was made"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6svg6 libc6 qt6-translations-l10n; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] ||
    { echo "the package does not depend on $needed"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/tamvero usr/bin/tamvero-csv usr/share/metainfo/cz.tamvero.Tamvero.metainfo.xml; do
  grep -q " \./$file\$" <<<"$contents" || { echo "the package lacks $file"; exit 1; }
done
