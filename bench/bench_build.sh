# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the whole-program benchmarks: `bench_build TARGET…` installs what the benchmarks
# need and builds the named targets in the release build with the benchmarks (build_dir).
bench_build() {
  "$source_dir/scripts/install-deps.sh" bench
  cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMVERO_BENCH=ON >/dev/null
  cmake --build "$build_dir" --target "$@" >/dev/null
}
