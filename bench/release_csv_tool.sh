# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmarks of tamvero-csv: builds it in a release build (BUILD_DIR, the first
# argument, else build/release) and sets `csv` to it and `work` to a temporary folder that goes
# when the script ends. The history of pages and the backups that the tool writes go into that
# folder too, never into the user's state and data folders.
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$source_dir/build/release}
"$source_dir/scripts/install-deps.sh" bench
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --target tamvero-csv >/dev/null
csv="$build_dir/tools/csv/tamvero-csv"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/user"
