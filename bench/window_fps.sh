#!/bin/sh
# Frames per second of the windowed game at 1280x720 under Xvfb with Mesa's software renderer
# (llvmpipe), in career level 1 as the gorilla sprints through the city and the level's
# spawners send their pursuers. Prints the frame-rate line of the run.
#   bench/window_fps.sh [SILVERBACK [SECONDS]]
# Build without sanitizers and with optimisation for a figure (see docs/performance.md).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
silverback=${1:-$here/../build-release/app/silverback}
seconds=${2:-20}
scratch=$(mktemp -d)
. "$here/../scripts/virtual_display.sh"
start_virtual_display "$scratch" || exit $?

cat > "$scratch/level.console" <<'SCRIPT'
pref set CutSceneOnce int 1
pref set _LevelCareerMode int 0
load GamePlay
advance 1.1
press /GamePlay/Canvas/SkipAnimation
press /GamePlay/Canvas/PlayButton
key W down
key LeftShift down
SCRIPT
"$silverback" --data-dir "$scratch/data" --script "$scratch/level.console" --after "$seconds" --fps \
  > "$scratch/run.log" 2>&1 || { cat "$scratch/run.log"; exit 1; }
grep "frames per second" "$scratch/run.log"
echo "on $(nproc) cores"
rm -rf "$scratch"
