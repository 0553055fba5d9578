#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tamvero in the project's build folder and starts it from there, in the folder this
# script was started from (the catalogue's data files live there) or in the folder given as its
# argument. Needs root (or sudo) only to install missing Debian packages; installing the program
# system-wide is a separate step (README.md).
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$source_dir/build/release"
"$source_dir/scripts/install-deps.sh" run

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir"
exec "$build_dir/app/tamvero" "$@"
