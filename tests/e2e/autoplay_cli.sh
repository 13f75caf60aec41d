#!/bin/sh
# The headless command line: an autoplay run of the first two levels from a fresh store, recorded;
# its replay from another fresh store prints the same, logs the same, records the same inputs and
# leaves the store the console then finds; flags the run cannot use stop it with exit 2.
#   autoplay_cli.sh SILVERBACK DATA_DIR
set -eu
if [ "$#" -ne 2 ]; then
  echo "usage: autoplay_cli.sh SILVERBACK DATA_DIR" >&2
  exit 2
fi
sb=$1 dir=$2
rm -rf "$dir"
mkdir -p "$dir/played" "$dir/replayed"
fail() {
  echo "autoplay_cli: $*" >&2
  exit 1
}

"$sb" --headless --autoplay --levels 1-2 --data-dir "$dir/played" --record "$dir/run.inputs" \
  --log "$dir/played.log" > "$dir/played.txt" || fail "the autoplay run failed: $(cat "$dir/played.txt")"
grep -q '^level 1: complete in ' "$dir/played.txt" || fail "no level 1 line: $(cat "$dir/played.txt")"
grep -q '^level 2: complete in .*, coins 750$' "$dir/played.txt" || fail "no level 2 line"
grep -q '^autoplay: 2 of 2 level visits complete' "$dir/played.txt" || fail "no summary"
tail -n 1 "$dir/run.inputs" | grep -q ' end$' || fail "the recording has no end line"

"$sb" --headless --replay "$dir/run.inputs" --data-dir "$dir/replayed" --log "$dir/replayed.log" \
  --record "$dir/again.inputs" > "$dir/replayed.txt" || fail "the replay failed"
cmp -s "$dir/run.inputs" "$dir/again.inputs" || fail "the replay's own recording differs"
sed 's/^autoplay: /run: /' "$dir/played.txt" > "$dir/played.cmp"
sed 's/^replay: /run: /' "$dir/replayed.txt" > "$dir/replayed.cmp"
cmp -s "$dir/played.cmp" "$dir/replayed.cmp" || fail "the replay printed differently: $(diff "$dir/played.cmp" "$dir/replayed.cmp")"
cmp -s "$dir/played.log" "$dir/replayed.log" || fail "the replay logged differently"

for store in played replayed; do
  printf '%s\n' 'expect pref _LevelUnlockCareerMode == 2' 'expect pref _score == 1250' \
    'expect pref _LevelCareerMode == 1' 'expect pref CutSceneOnce == 1' > "$dir/check.console"
  "$sb" console --strict --script "$dir/check.console" --data-dir "$dir/$store" > /dev/null ||
    fail "the $store store is not as the run left it"
done

set +e
for levels in 0 3-2 two 1-; do
  "$sb" --headless --autoplay --levels "$levels" --data-dir "$dir/bad" > /dev/null 2>&1
  [ $? -eq 2 ] || fail "--levels $levels did not stop with 2"
done
"$sb" --headless --data-dir "$dir/bad" > /dev/null 2>&1
[ $? -eq 2 ] || fail "--headless without a player did not stop with 2"
"$sb" --headless --replay "$dir/nowhere.inputs" --data-dir "$dir/bad" > /dev/null 2>&1
[ $? -eq 2 ] || fail "a recording that is not there did not stop with 2"
printf '# silverback inputs 1\n5 press /A\n' > "$dir/cut.inputs"
"$sb" --headless --replay "$dir/cut.inputs" --data-dir "$dir/bad" > /dev/null 2>&1
[ $? -eq 2 ] || fail "a recording without its end line did not stop with 2"
exit 0
