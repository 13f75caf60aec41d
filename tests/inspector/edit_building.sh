#!/bin/sh
# Opens the inspector in the windowed game under a virtual display with its key, selects a
# building, lowers its health in the inspector's field editor and sees the change in play:
# one boxing hit, which a building at full health stands, now brings it down. On the way it saves
# an edit into (a copy of) the level's scene file, and is told why the building's cannot be; last,
# an edit of that file on disk reloads the level, and a broken one shows its error and changes
# nothing.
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

# The game plays from a copy of its assets: the inspector saves into the copy's scene file. The
# window stays up long enough for every step on a loaded machine (a sanitizer build among other
# suites); the steps themselves wait for each answer.
assets=$(dirname "$0")/../../assets
cp -r "$assets" "$out/assets"
"$silverback" --assets "$out/assets" --data-dir "$out/data" --script "$out/play.console" --after 110 \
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
# On a slow machine the first keys can arrive before the command line has the keyboard, and the
# line runs cut short: it is then cleared and typed again.
type_line() {
  before=$(grep -cxF -- "> $1" "$out/game.log")
  xdotool type --delay 40 "$1"
  tries=0
  until [ "$(grep -cxF -- "> $1" "$out/game.log")" -gt "$before" ]; do
    [ "$tries" -ge 20 ] && fail "the inspector did not run: $1"
    if [ "$tries" -gt 0 ] && [ $((tries % 4)) -eq 0 ]; then
      press ctrl+a
      press BackSpace
      xdotool type --delay 40 "$1"
    fi
    press Return
    tries=$((tries + 1))
    sleep 1
  done
}
# The key opens the inspector; an inspector line answers only once it is open.
press F1
sleep 1
type_line "inspector select /GamePlay/GameManager"
type_line "inspector set GameManager.targetTime 90"
type_line "inspector save"
cp "$out/assets/scenes/GamePlay.json" "$out/saved.json"
type_line "inspector select /City/Bank"
# The health row's text box takes the keyboard: 30 typed into it and Enter write it, as a click
# into the box and typing would; the keyboard then goes back to the command line.
type_line "inspector focus Health.health"
sleep 1
press ctrl+a
xdotool type --delay 40 "30"
press Return
sleep 1
type_line "get /City/Bank:Health.health"
type_line "inspector edits"
type_line "trigger /GamePlay/GorillaPlayer/BoxingHit:HitDamage /City/Bank"
type_line "get /City/Bank"
type_line "get /City/Bank:Health.health"
type_line "inspector show navigation"
type_line "inspector save"
# A change on disk reloads the level; a broken one leaves it as it is and says why.
scene="$out/assets/scenes/GamePlay.json"
sed -i 's/"targetTime": 90,/"targetTime": 75,/' "$scene"
sleep 3
type_line "get /GamePlay/GameManager:GameManager.targetTime"
sed -i 's/"targetTime": 75,/"targetTime": 75,,/' "$scene"
tries=0
until grep -q '^reload failed: ' "$out/game.log"; do
  [ "$tries" -ge 30 ] && fail "the broken file's error was not shown"
  tries=$((tries + 1))
  sleep 0.5
done
type_line "get /GamePlay/GameManager:GameManager.targetTime"
wait "$game"
status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status"

expect() {
  grep -qF -- "$1" "$out/game.log" || fail "the game did not print: $1"
}
expect "/City/Bank:Health.health = 30"
expect "GamePlay /City/Bank:Health.health"
expect "/City/Bank = /City/Bank (inactive)"
expect "/City/Bank:Health.health = 0"
# The scene file holds the game manager's new time and nothing else new; the bank's health comes
# from its prefab, which a save of the scene does not change, and the inspector says so.
expect "saved"
expect "field 'Health.health': the component comes from prefab"
if [ "$(diff "$assets/scenes/GamePlay.json" "$out/saved.json" | grep -c '^[<>]')" -ne 2 ] ||
  ! grep -q '"targetTime": 90,' "$out/saved.json"; then
  fail "the scene file changed otherwise than in the saved field"
fi
expect "/GamePlay/GameManager:GameManager.targetTime = 75"
[ "$(grep -c '^/GamePlay/GameManager:GameManager.targetTime = 75$' "$out/game.log")" -eq 2 ] ||
  fail "the broken file changed the running level"
[ -s "$out/inspector.png" ] || fail "no picture of the inspector"
echo "ok: the inspector's edit brought the building down"
