#!/usr/bin/env bash
# Builds the fuzz targets (clang, SB_FUZZ, in build-fuzz/) and runs each for a bounded time, its
# corpus seeded from the game's real files and fuzz/corpus/. A crash stops with exit 1; the input
# is left in build-fuzz/crashes/ (copy it to fuzz/corpus/TARGET/ and it becomes a test).
#   fuzz/run.sh SECONDS [TARGET...]     targets: scene_file nav_file console replay ad_settings
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scene_file nav_file console replay ad_settings)
build=${SB_FUZZ_BUILD:-build-fuzz}

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DSB_FUZZ=ON -DSB_BENCH=OFF \
  -DCMAKE_BUILD_TYPE= "-DCMAKE_CXX_FLAGS=-O1 -g" >/dev/null
cmake --build "$build" -j "${SB_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

seed() {  # TARGET: the real files the target reads, and the kept inputs
  case $1 in
    scene_file) ls assets/scenes/*.json; find assets/prefabs tests/engine/scenefile/data -name '*.json' ;;
    nav_file) ls assets/scenes/*.nav ;;
    console) ls tests/e2e/*.console tests/e2e/drive/*.console tests/app/data/scripts/*.console ;;
    replay) ;;
    ad_settings) ls assets/ads/*.json tests/e2e/ads/*.json ;;
  esac
  # Kept inputs, where a target has any (git keeps no empty folder).
  if [ -d "fuzz/corpus/$1" ]; then find "fuzz/corpus/$1" -type f; fi
}

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus" "$build/crashes"
  seed "$t" | while read -r f; do cp "$f" "$corpus/seed-$(basename "$f")"; done
  log="$build/fuzz-$t.log"
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$t-" "$corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $t: $runs runs in $seconds s, no crash ($(find "$corpus" -type f | wc -l) inputs in the corpus)"
  else
    echo "fuzz: $t: FOUND A CRASH (see $log; the input is in $build/crashes/)"
    grep -E "ERROR|SUMMARY|==[0-9]+==" "$log" | head -n 20 || true
    status=1
  fi
done
exit $status
