#!/usr/bin/env bash
# Builds and installs Tamvero, then starts it in the folder this script was started from: the
# catalogue's data files live there.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$source_dir/build/release"
"$source_dir/scripts/install-deps.sh" run

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" cmake --install "$build_dir" --prefix /usr/local
exec /usr/local/bin/tamvero
