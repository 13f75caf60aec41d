#!/bin/sh
# Frames per second of the windowed game at 1280x720 under Xvfb with Mesa's software renderer
# (llvmpipe), in a career level (by index: 5, level 6, the first helicopter level, unless given;
# 10 is the last and heaviest) once its police spawner has sent its pursuers, the gorilla walking
# up the avenue with them after it and traffic on its loops.
# The gorilla is given health enough to live through the run: the heavier levels' pursuers would
# otherwise end it on the game-over panel before the window opens.
# Prints the frame-rate line of the run, the processor time the run took per frame drawn (all of
# its threads, its loading included: a figure the machine's other work moves far less than the
# frame rate), and how many pursuers were in play when it began.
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
# The shell's own time, then its finished children's (the game's alone, Xvfb still running).
frames=$(sed -n 's/.*(\([0-9]*\) frames in.*/\1/p' "$scratch/run.log")
times > "$scratch/times"
sed -n 2p "$scratch/times" | tr 'ms' '  ' | awk -v frames="${frames:-0}" \
  '{ if (frames > 0) printf "processor time: %.1f ms a frame (%.1f s)\n", ($1 * 60 + $2 + $3 * 60 + $4) * 1000 / frames, $1 * 60 + $2 + $3 * 60 + $4 }'
# The same set-up in the console, which steps the same fixed frames, counts the pursuers.
sed '/^key /d' "$scratch/level.console" > "$scratch/count.console"
echo list >> "$scratch/count.console"
pursuers=$("$silverback" console --data-dir "$scratch/count-data" --script "$scratch/count.console" |
  grep -c "PoliceCarController" || true)
echo "with $pursuers pursuers, on $(nproc) cores"
rm -rf "$scratch"
