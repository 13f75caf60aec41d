#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE= "-DCMAKE_CXX_FLAGS=-O1" >/dev/null
cmake --build build -j "$(nproc)" --target silverback
exec build/app/silverback "$@"
