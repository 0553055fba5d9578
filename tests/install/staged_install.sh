#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a scratch folder (DESTDIR) as a package would, and checks what lands
# there: exactly the expected files, a desktop entry and an AppStream file that their validators
# accept, icons of their sizes, a manual page with its version and a program that starts.
# Usage: staged_install.sh BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail

build_dir=$1
version=$2
source_dir=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build_dir" --prefix /usr >/dev/null
cd "$stage/usr"

expected="bin/tamvero
bin/tamvero-csv
share/applications/cz.tamvero.tamvero.desktop
share/icons/hicolor/128x128/apps/tamvero.png
share/icons/hicolor/16x16/apps/tamvero.png
share/icons/hicolor/256x256/apps/tamvero.png
share/icons/hicolor/32x32/apps/tamvero.png
share/icons/hicolor/48x48/apps/tamvero.png
share/icons/hicolor/64x64/apps/tamvero.png
share/icons/hicolor/scalable/apps/tamvero.svg
share/man/man1/tamvero-csv.1.gz
share/man/man1/tamvero.1.gz
share/metainfo/cz.tamvero.tamvero.metainfo.xml"
actual=$(cd "$stage" && find . ! -type d | sed 's|^\./usr/||; s|^\./|outside /usr: |' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "The installed files differ from the expected ones:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi

desktop-file-validate share/applications/cz.tamvero.tamvero.desktop
appstreamcli validate --no-net share/metainfo/cz.tamvero.tamvero.metainfo.xml

for size in 16 32 48 64 128 256; do
  png=share/icons/hicolor/${size}x${size}/apps/tamvero.png
  # A PNG file: its signature, then the header chunk with width and height as 32-bit numbers.
  mapfile -t header < <(od -An -v -tu1 -w1 -N24 "$png")
  header=("${header[@]// /}")
  [ "${header[1]}${header[2]}${header[3]}" = "807871" ] || { echo "$png is no PNG"; exit 1; }
  width=$(((header[16] << 24) + (header[17] << 16) + (header[18] << 8) + header[19]))
  height=$(((header[20] << 24) + (header[21] << 16) + (header[22] << 8) + header[23]))
  [ "$width x $height" = "$size x $size" ] || { echo "$png is $width x $height"; exit 1; }
done

# The manual pages are read without a complaint from man, in the C locale too.
for page in share/man/man1/*.1.gz; do
  complaints=$(LC_ALL=C man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$complaints" ] || { echo "man complains about $page: $complaints"; exit 1; }
done
man_page=$(gzip -dc share/man/man1/tamvero.1.gz)
grep -q "^\.TH TAMVERO 1 .*\"Tamvero $version\"" <<<"$man_page" ||
  { echo "the manual page does not name version $version"; exit 1; }
! grep -n '@[A-Z_]*@' <(echo "$man_page") share/metainfo/cz.tamvero.tamvero.metainfo.xml ||
  { echo "a placeholder was left unfilled"; exit 1; }
grep -q "<release version=\"$version\"" share/metainfo/cz.tamvero.tamvero.metainfo.xml
# The screenshots it names are the ones kept in docs/.
screenshots=$(grep -o '<image>[^<]*</image>' share/metainfo/cz.tamvero.tamvero.metainfo.xml |
  sed 's|.*/docs/||; s|</image>||')
[ -n "$screenshots" ] || { echo "the AppStream file names no screenshot"; exit 1; }
for shot in $screenshots; do
  [ -f "$source_dir/docs/$shot" ] || { echo "screenshot $shot is not in docs/"; exit 1; }
done

[ "$(env -u DISPLAY -u WAYLAND_DISPLAY bin/tamvero --version)" = "Tamvero $version" ]
echo "staged install complete"
