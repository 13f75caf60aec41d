#!/bin/sh
# Opens the windowed game on each screen of a table at each window size, under a virtual display
# (Xvfb) with Mesa's software renderer, writes the layout report of each (and a picture beside
# it) and checks them all with sb_check_layout.
#   take_layouts.sh SILVERBACK CHECK OUT_DIR TABLE [WIDTHxHEIGHT...]
# Exits 77 (skipped) only when Xvfb cannot be started at all.
set -u
if [ "$#" -lt 4 ]; then
  echo "usage: take_layouts.sh SILVERBACK CHECK OUT_DIR TABLE [WIDTHxHEIGHT...]" >&2
  exit 2
fi
silverback=$1
check=$2
out=$3
table=$4
shift 4
sizes=${*:-1280x720 1024x768 2340x1080}
rm -rf "$out"
mkdir -p "$out"

. "$(dirname "$0")/../../scripts/virtual_display.sh"
start_virtual_display "$out" 2400x1200x24 || exit $?
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export ASAN_OPTIONS

# One size: every screen of the table, one after another.
take_size() {
  size=$1
  while IFS='|' read -r name arguments setup; do
    name=$(echo "$name" | tr -d ' ')
    case "$name" in '' | '#'*) continue ;; esac
    shot="$out/$name-$size"
    echo "$setup" | tr ';' '\n' > "$shot.console"
    # shellcheck disable=SC2086 # the arguments are words
    if ! "$silverback" $arguments --size "$size" --data-dir "$shot-data" --script "$shot.console" \
        --after 1 --screenshot "$shot.png" --layout-report "$shot.json" > "$shot.log" 2>&1; then
      echo "FAIL: $name at $size: the game did not write its report:"
      cat "$shot.log"
      echo "$name" >> "$out/failed-$size"
    fi
  done < "$table"
}

jobs=""
for size in $sizes; do
  take_size "$size" &
  jobs="$jobs $!"
done
# shellcheck disable=SC2086 # one argument a job (the display server runs on)
wait $jobs

status=0
# The game's log goes to its file beside the settings, not to the terminal.
for shot in "$out"/gorillas-*.console; do
  shot=${shot%.console}
  if ! grep -q "ValueUnlock: 0" "$shot-data/silverback.log" 2> /dev/null; then
    echo "FAIL: $shot: the game's log is not in silverback.log beside the settings"
    status=1
  fi
  if grep -q "ValueUnlock" "$shot.log"; then
    echo "FAIL: $shot: the game's log reached the terminal"
    status=1
  fi
done
for size in $sizes; do
  [ -e "$out/failed-$size" ] && status=1
  width=${size%x*}
  height=${size#*x}
  "$check" "$width" "$height" "$out"/*-"$size".json || status=1
done
exit $status
