#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source package and, twice, the binary package from copies of the source tree
# (in folders of different names, with a different umask, locale and time zone), and checks that
# both binary builds give the same bytes; that lintian finds no error and no warning in the
# packages; that the binary package holds exactly the expected files and depends on the libraries,
# fonts and translations the program needs; that the Build-Depends are the project's own package
# list; and that the programs it holds start from a folder it was unpacked into.
# Usage: debian_package.sh SOURCE_DIR VERSION
set -euo pipefail

source_dir=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The names of a field of debian/control (of the paragraph that holds it), without versions.
control_names() {
  sed -n "/^$1:/,/^[^ ]/p" "$source_dir/debian/control" | sed "s/^$1://; /^[^ ]/d" |
    tr ',' '\n' | sed 's/[[(].*//; s/ //g' | grep -v '^$' | LC_ALL=C sort -u
}
build_depends=$(control_names Build-Depends | grep -v '^debhelper-compat$')
depends=$(control_names Depends | grep -v '^\${')
listed() { bash "$source_dir/scripts/install-deps.sh" --list "$1" | LC_ALL=C sort -u; }
# The compiler comes with build-essential, which every Debian build has.
needed=$(comm -23 <(listed run) <(printf 'g++\n'))
missing=$(comm -23 <(echo "$needed") <(printf '%s\n' "$build_depends" "$depends" | LC_ALL=C sort -u))
[ -z "$missing" ] || { echo "debian/control names neither in Build-Depends nor in Depends:" $missing; exit 1; }
unlisted=$(comm -23 <(echo "$build_depends") <(listed package))
[ -z "$unlisted" ] || { echo "Build-Depends not installed by install-deps.sh package:" $unlisted; exit 1; }

# The changelog's version is the program's.
changelog_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
  { echo "debian/changelog is at $changelog_version, the program at $version"; exit 1; }

copy_source() {
  mkdir -p "$1"
  if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do [ -f "$file" ] && printf '%s\0' "$file"; done |
      tar -c --null -T - -f -) | tar -x -C "$1"
  else
    tar -c -C "$source_dir" --exclude=./build --exclude=./.git . | tar -x -C "$1"
  fi
}
copy_source "$work/a/src"
copy_source "$work/second-build/tamvero-$version"
# The source package first, from the untouched copy; then the binary builds, each on every core,
# side by side.
(cd "$work/a/src" && dpkg-buildpackage -us -uc -S >"$work/a/log" 2>&1) ||
  { echo "dpkg-buildpackage -S failed:"; tail -n 40 "$work/a/log"; exit 1; }
(cd "$work/a/src" && dpkg-buildpackage -us -uc -b -j"$(nproc)" >"$work/a/log" 2>&1) &
first=$!
(cd "$work/second-build/tamvero-$version" && umask 007 &&
  LC_ALL=C.UTF-8 TZ=Asia/Tokyo dpkg-buildpackage -us -uc -b -j"$(nproc)" >"$work/second-build/log" 2>&1) &
second=$!
status=0
wait $first || { echo "dpkg-buildpackage failed:"; tail -n 40 "$work/a/log"; status=1; }
wait $second || { echo "the second dpkg-buildpackage failed:"; tail -n 40 "$work/second-build/log"; status=1; }
[ $status -eq 0 ] || exit 1

deb=$work/a/tamvero_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
[ -f "$deb" ] || { echo "no package was made:"; ls "$work/a"; exit 1; }
cmp "$deb" "$work/second-build/$(basename "$deb")" ||
  { echo "two builds of the same source gave different packages"; exit 1; }

lintian_out=$(lintian -I -E --pedantic --show-overrides "$work/a/tamvero_${version}_"*.changes \
  2>&1) || true
echo "$lintian_out"
! grep -q '^[EW]: ' <<<"$lintian_out" || { echo "lintian found errors or warnings"; exit 1; }

expected="usr/bin/tamvero
usr/bin/tamvero-csv
usr/share/applications/cz.tamvero.tamvero.desktop
usr/share/doc/tamvero/changelog.gz
usr/share/doc/tamvero/copyright
usr/share/icons/hicolor/128x128/apps/tamvero.png
usr/share/icons/hicolor/16x16/apps/tamvero.png
usr/share/icons/hicolor/256x256/apps/tamvero.png
usr/share/icons/hicolor/32x32/apps/tamvero.png
usr/share/icons/hicolor/48x48/apps/tamvero.png
usr/share/icons/hicolor/64x64/apps/tamvero.png
usr/share/icons/hicolor/scalable/apps/tamvero.svg
usr/share/lintian/overrides/tamvero
usr/share/man/man1/tamvero-csv.1.gz
usr/share/man/man1/tamvero.1.gz
usr/share/metainfo/cz.tamvero.tamvero.metainfo.xml"
actual=$(dpkg-deb -c "$deb" | grep -v '^d' | awk '{print $6}' | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "The package's files differ from the expected ones:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi

package_depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $package_depends"
for needed in libc6 libcsv3 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 $depends; do
  [[ ", $package_depends," == *", $needed "* || ", $package_depends," == *", $needed,"* ]] ||
    { echo "the package does not depend on $needed"; exit 1; }
done

dpkg -x "$deb" "$work/root"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/tamvero" --version)" = \
  "Tamvero $version" ] || { echo "the packaged tamvero does not answer --version"; exit 1; }
"$work/root/usr/bin/tamvero-csv" --help | grep -q '^Použití: tamvero-csv' ||
  { echo "the packaged tamvero-csv does not answer --help"; exit 1; }
echo "package $(basename "$deb") built twice alike, lintian-clean, and starting"
