#!/usr/bin/env bash
# Sets up, builds and runs every test suite.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
# Extra arguments after -- go to ctest (for example: -- -R Preferences).
set -euo pipefail
cd "$(dirname "$0")/.."

# Tests build at -O1 (the sanitizer build at -O0) without debug information: compiling is what a
# test run spends its time on.
build_dir=build
cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE= "-DCMAKE_CXX_FLAGS=-O1")
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-asan
  cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE= "-DCMAKE_CXX_FLAGS=-O0" -DSB_SANITIZE=ON -DSB_BENCH=OFF)
  shift
fi
[ "${1:-}" = "--" ] && shift
[ "${CI:-}" = "true" ] && cmake_args+=(-DSB_WERROR=ON)

scripts/setup.sh
# Let ccache share results between checkouts in different folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S . -B "$build_dir" "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@"
