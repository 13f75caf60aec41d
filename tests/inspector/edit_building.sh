#!/bin/sh
# Opens the inspector in the windowed game under a virtual display with its key, selects a
# building, lowers its health through the inspector's field editing and sees the change in play:
# one boxing hit, which a building at full health stands, now brings it down.
#   edit_building.sh SILVERBACK OUT_DIR
# Exits 77 (skipped) only when Xvfb cannot be started at all, or xdotool is missing.
set -u
if [ "$#" -ne 2 ]; then
  echo "usage: edit_building.sh SILVERBACK OUT_DIR" >&2
  exit 2
fi
silverback=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
if ! command -v xdotool > /dev/null 2>&1; then
  echo "SKIPPED: xdotool is not installed (scripts/setup.sh installs it)"
  exit 77
fi

. "$(dirname "$0")/../../scripts/virtual_display.sh"
start_virtual_display "$out" || exit $?
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export ASAN_OPTIONS

cat > "$out/play.console" << 'SCRIPT'
pref set CutSceneOnce int 1
load GamePlay
advance 1.1
press /GamePlay/Canvas/SkipAnimation
press /GamePlay/Canvas/PlayButton
get /City/Bank:Health.health
echo ready
SCRIPT

"$silverback" --data-dir "$out/data" --script "$out/play.console" --after 75 \
  --screenshot "$out/inspector.png" > "$out/game.log" 2>&1 &
game=$!

fail() {
  echo "FAIL: $1"
  echo "--- what the game printed:"
  cat "$out/game.log"
  kill "$game" 2> /dev/null
  exit 1
}

# The script has run once "ready" is printed; the window draws from then on.
tries=0
until grep -q '^ready$' "$out/game.log"; do
  kill -0 "$game" 2> /dev/null || fail "the game ended before it was ready"
  [ "$tries" -ge 1800 ] && fail "the game was not ready after three minutes"
  tries=$((tries + 1))
  sleep 0.1
done
tries=0
until window=$(xdotool search --onlyvisible --name Silverback 2>> "$out/xdotool.log" | head -n 1) && [ -n "$window" ]; do
  [ "$tries" -ge 100 ] && fail "no window called Silverback"
  tries=$((tries + 1))
  sleep 0.1
done
xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
xdotool mousemove --window "$window" 900 300
sleep 1

# Lines typed into the inspector's command line, which has the keyboard once the key opened it.
# A plain tap: the inspector holds a release back to the frame after its press, so that ImGui,
# which reads keys once a frame, sees it even on a slow frame.
press() {
  xdotool key "$1"
}
# A line typed into the inspector's command line, which has the keyboard while the inspector is
# open; the inspector writes each line it runs to standard output. Enter is pressed again while
# the line has not run (a slow frame may miss a press).
type_line() {
  xdotool type --delay 40 "$1"
  tries=0
  until grep -qxF -- "> $1" "$out/game.log"; do
    [ "$tries" -ge 20 ] && fail "the inspector did not run: $1"
    press Return
    tries=$((tries + 1))
    sleep 1
  done
}
# The key opens the inspector; an inspector line answers only once it is open.
press F1
sleep 1
type_line "inspector select /City/Bank"
type_line "inspector set Health.health 30"
type_line "inspector edits"
type_line "trigger /GamePlay/GorillaPlayer/BoxingHit:HitDamage /City/Bank"
type_line "get /City/Bank"
type_line "get /City/Bank:Health.health"
type_line "inspector show navigation"
wait "$game"
status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status"

expect() {
  grep -qF -- "$1" "$out/game.log" || fail "the game did not print: $1"
}
expect "/City/Bank:Health.health = 30"
expect "GamePlay /City/Bank:Health.health"
expect "/City/Bank = /City/Bank (inactive)"
[ -s "$out/inspector.png" ] || fail "no picture of the inspector"
echo "ok: the inspector's edit brought the building down"
