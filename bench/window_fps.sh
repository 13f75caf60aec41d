#!/bin/sh
# Frames per second of the windowed game at 1280x720 under Xvfb with Mesa's software renderer
# (llvmpipe), in a career level (by index: 5, level 6, the first helicopter level, unless given;
# 10 is the last and heaviest) once its police spawner has sent its pursuers, the gorilla walking
# up the avenue with them after it and traffic on its loops.
# The gorilla is given health enough to live through the run: the heavier levels' pursuers would
# otherwise end it on the game-over panel before the window opens.
# Prints the frame-rate line of the run and how many pursuers were in play when it began.
#   bench/window_fps.sh [SILVERBACK [SECONDS [LEVEL_INDEX]]]
# Build without sanitizers and with optimisation for a figure (see docs/performance.md).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
silverback=${1:-$here/../build-release/app/silverback}
seconds=${2:-20}
level=${3:-5}
scratch=$(mktemp -d)
. "$here/../scripts/virtual_display.sh"
start_virtual_display "$scratch" || exit $?

cat > "$scratch/level.console" <<'SCRIPT'
pref set CutSceneOnce int 1
pref set _LevelCareerMode int LEVEL
load GamePlay
press /GamePlay/Canvas/SkipAnimation
press /GamePlay/Canvas/PlayButton
set /GamePlay/GorillaPlayer:ThirdPersonController._currentHealth 1000000
advance 20
key W down
SCRIPT
sed -i "s/LEVEL/$level/" "$scratch/level.console"
"$silverback" --data-dir "$scratch/data" --script "$scratch/level.console" --after "$seconds" --fps \
  > "$scratch/run.log" 2>&1 || { cat "$scratch/run.log"; exit 1; }
grep "frames per second" "$scratch/run.log"
# The same set-up in the console, which steps the same fixed frames, counts the pursuers.
sed '/^key /d' "$scratch/level.console" > "$scratch/count.console"
echo list >> "$scratch/count.console"
pursuers=$("$silverback" console --data-dir "$scratch/count-data" --script "$scratch/count.console" |
  grep -c "PoliceCarController" || true)
echo "with $pursuers pursuers, on $(nproc) cores"
rm -rf "$scratch"
