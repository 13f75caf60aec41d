#!/bin/sh
# Damaged and hostile inputs on the command line, each kept as a fixture in damaged/ or made from
# the shipped file: every one is refused with a message that names the file (or, for a
# navigation mesh, baked again with one warning line), and nothing crashes or hangs (each run is
# stopped after 60 s, far beyond the second each takes).
#   damaged_files.sh SILVERBACK ASSETS SCRATCH_DIR
set -u
if [ "$#" -ne 3 ]; then
  echo "usage: damaged_files.sh SILVERBACK ASSETS SCRATCH_DIR" >&2
  exit 2
fi
sb=$1 assets=$(cd "$2" && pwd) dir=$3
fixtures=$(cd "$(dirname "$0")/damaged" && pwd)
rm -rf "$dir"
mkdir -p "$dir"
failures=0
fail() {
  echo "damaged_files: $*" >&2
  failures=$((failures + 1))
}

# A copy of the assets folder (links to the shipped files) with one file replaced.
assets_with() {  # NAME FILE_IN_ASSETS REPLACEMENT
  copy="$dir/assets-$1"
  cp -rs "$assets" "$copy"
  rm -f "$copy/$2"
  cp "$3" "$copy/$2"
  echo "$copy"
}

# expect CODE TEXT NAME COMMAND...: the run exits with CODE and its output holds TEXT.
expect() {
  code=$1 text=$2 name=$3
  shift 3
  timeout 60 "$@" > "$dir/$name.out" 2>&1
  got=$?
  [ "$got" -eq 124 ] && { fail "$name: did not end within 60 s"; return; }
  [ "$got" -eq "$code" ] || fail "$name: exit $got, not $code: $(head -c 400 "$dir/$name.out")"
  grep -qF -- "$text" "$dir/$name.out" || fail "$name: no '$text' in: $(head -c 400 "$dir/$name.out")"
}

play() {  # ASSETS NAME: a headless autoplay run of level 1 from a fresh store
  echo --headless --autoplay --levels 1 --assets "$1" --data-dir "$dir/data-$2"
}

# Scene files that do not load end the headless run with exit 2 and the file's error.
a=$(assets_with menu-invalid scenes/Menu.json "$fixtures/Menu-invalid.json")
expect 2 "Scene 'Menu' failed to load: scenes/Menu.json: invalid JSON at line 3" menu-invalid \
  "$sb" $(play "$a" menu-invalid)
a=$(assets_with menu-empty scenes/Menu.json "$fixtures/Menu-empty.json")
expect 2 "Scene 'Menu' failed to load: scenes/Menu.json: invalid JSON at line 1" menu-empty \
  "$sb" $(play "$a" menu-empty) --log "$dir/menu-empty.log"
grep -qF "error: Scene 'Menu' failed to load" "$dir/menu-empty.log" || fail "menu-empty: the --log file lacks the error"
a=$(assets_with splash-broken scenes/Splash.json "$fixtures/Splash-broken.json")
expect 2 "Scene 'Splash' failed to load: scenes/Splash.json: invalid JSON" splash-broken \
  "$sb" $(play "$a" splash-broken)
a=$(assets_with build-empty build.json "$fixtures/build-empty.json")
expect 2 "lists no scene" build-empty "$sb" $(play "$a" build-empty)
a=$(assets_with drive-empty drive.json "$fixtures/build-empty.json")
expect 2 "drive.json lists no scene" drive-empty "$sb" drive --headless --seconds 1 --assets "$a" \
  --data-dir "$dir/data-drive-empty"
a="$dir/assets-drive-missing"
cp -rs "$assets" "$a" && rm "$a/drive.json"
expect 2 "no build list 'drive'" drive-missing "$sb" drive --headless --seconds 1 --assets "$a" \
  --data-dir "$dir/data-drive-missing"

# Level data that does not load, and a building placed far beyond any level.
sed 's/"heliLevel": false/"heliLevel": "yes"/' "$assets/scenes/GamePlay.json" > "$dir/GamePlay-heli.json"
a=$(assets_with heli scenes/GamePlay.json "$dir/GamePlay-heli.json")
expect 2 "field 'LevelStats.heliLevel': expects true or false" heli-level "$sb" $(play "$a" heli)
sed '0,/"position": \[[-0-9.]*/s//"position": [1e15/' "$assets/prefabs/City.json" > "$dir/City-far.json"
a=$(assets_with city-far prefabs/City.json "$dir/City-far.json")
expect 2 "prefabs/City.json: object '/City/" city-far "$sb" --assets "$a" bake-nav GamePlay --check
grep -qF "lies beyond what a level can use" "$dir/city-far.out" || fail "city-far: $(cat "$dir/city-far.out")"

# A menu that loads but leads nowhere: the run's time limit counts from the start.
printf '{"objects": []}\n' > "$dir/Menu-bare.json"
a=$(assets_with menu-bare scenes/Menu.json "$dir/Menu-bare.json")
expect 1 "autoplay: not finished within 30 s of game time" menu-bare \
  "$sb" $(play "$a" menu-bare) --time-limit 30

# Navigation mesh files: damaged, older or not one at all, each baked again with one warning.
nav="$assets/scenes/GamePlay.nav"
size=$(wc -c < "$nav")
printf 'load GamePlay\nframes 2\nlog\n' > "$dir/nav.console"
for damage in body old cut zeros; do
  f="$dir/GamePlay-$damage.nav"
  case $damage in
    body) cp "$nav" "$f"  # one byte in the middle of the tile, changed
          for b in '\125' '\252'; do
            cmp -s "$f" "$nav" || break
            printf "$b" | dd of="$f" bs=1 seek=$((size / 2)) conv=notrunc 2>/dev/null
          done
          says="is damaged (its checksum does not match)" ;;
    old) cp "$nav" "$f"; printf '\001' | dd of="$f" bs=1 seek=8 conv=notrunc 2>/dev/null
         says="was baked by another version" ;;
    cut) head -c $((size - 100)) "$nav" > "$f"; says="is damaged (its checksum does not match)" ;;
    zeros) head -c 4096 /dev/zero > "$f"; says="is not a baked navigation mesh" ;;
  esac
  a=$(assets_with "nav-$damage" scenes/GamePlay.nav "$f")
  expect 0 "$says; baking the scene's mesh now" "nav-$damage" "$sb" --assets "$a" console \
    --script "$dir/nav.console" --data-dir "$dir/data-nav-$damage"
  [ "$(grep -c 'navigation mesh' "$dir/nav-$damage.out")" -eq 1 ] || fail "nav-$damage: not one warning line"
done

# Inputs without end: a replay and ad settings from /dev/zero, a missing settings file.
expect 2 "the recording /dev/zero: is larger than" replay-zero "$sb" --headless --replay /dev/zero \
  --data-dir "$dir/data-replay-zero"
printf 'frames 1\n' > "$dir/one.console"
expect 2 "the ad settings /dev/zero is larger than" ads-zero "$sb" console --ad-settings /dev/zero \
  --script "$dir/one.console" --data-dir "$dir/data-ads"
expect 2 "the ad settings $dir/nowhere.json cannot be read" ads-missing "$sb" console \
  --ad-settings "$dir/nowhere.json" --script "$dir/one.console" --data-dir "$dir/data-ads"

# Replays: the version line, the rig's buttons, real keys, an end within the time limit.
for r in no-version:"line 1: a recording starts with its version line" \
  version-0:"line 1: the recording is of version '0'" \
  version-2:"line 1: the recording is of version '2'" \
  version-huge:"line 1: the recording is of version '99999999999999999999'" \
  unknown-button:"line 2: unknown button 'Fly'" unknown-key:"line 2: unknown key 'Hyperspace'" \
  endless:"its end frame 1000000000 is 16666667 s of game time, more than the run may take"; do
  name=${r%%:*} says=${r#*:}
  expect 2 "$says" "replay-$name" "$sb" --headless --replay "$fixtures/$name.inputs" \
    --data-dir "$dir/data-replay-$name"
done
# A recording with CRLF line ends plays as the same recording with LF ones.
"$sb" --headless --autoplay --levels 1 --data-dir "$dir/data-rec" --record "$dir/lf.inputs" \
  > "$dir/rec.out" 2>&1 || fail "the recording run failed: $(cat "$dir/rec.out")"
sed 's/$/\r/' "$dir/lf.inputs" > "$dir/crlf.inputs"
expect 0 "replay: 1 of 1 level visits complete" replay-crlf "$sb" --headless --replay \
  "$dir/crlf.inputs" --data-dir "$dir/data-crlf"
expect 2 "its end frame" replay-limit "$sb" --headless --replay "$dir/lf.inputs" --levels 1 \
  --time-limit 30 --data-dir "$dir/data-limit"

[ "$failures" -eq 0 ] || exit 1
exit 0
