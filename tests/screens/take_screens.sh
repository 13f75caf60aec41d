#!/bin/sh
# Photographs the windowed game on each screen of a table, under a virtual display (Xvfb) with
# Mesa's software renderer, and checks the pictures: none blank, no two alike, and the gorilla's
# part of the screen (where the table gives one) not one flat colour.
#   take_screens.sh SILVERBACK COMPARE OUT_DIR TABLE
# Exits 77 (skipped) only when Xvfb cannot be started at all.
set -u
if [ "$#" -ne 4 ]; then
  echo "usage: take_screens.sh SILVERBACK COMPARE OUT_DIR TABLE" >&2
  exit 2
fi
silverback=$1
compare=$2
out=$3
table=$4
rm -rf "$out"
mkdir -p "$out"

. "$(dirname "$0")/../../scripts/virtual_display.sh"
start_virtual_display "$out" || exit $?
# Under the sanitizers: the display, OpenGL and D-Bus libraries keep memory until the process
# ends, which the leak checker would count against the game. Every other check stays on, and the
# suites that open no window look for the game's own leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export ASAN_OPTIONS

status=0
pictures=""
while IFS='|' read -r name arguments setup after figure; do
  name=$(echo "$name" | tr -d ' ')
  case "$name" in '' | '#'*) continue ;; esac
  echo "$setup" | tr ';' '\n' > "$out/$name.console"
  seconds=$(echo "${after:-}" | tr -d ' ')
  # shellcheck disable=SC2086 # the arguments are words
  if ! "$silverback" $arguments --data-dir "$out/$name-data" --script "$out/$name.console" \
      --after "${seconds:-1}" --screenshot "$out/$name.png" \
      > "$out/$name.log" 2>&1; then
    echo "FAIL: $name: the game did not take its picture:"
    cat "$out/$name.log"
    status=1
    continue
  fi
  figure=$(echo "${figure:-}" | tr -d ' ')
  pictures="$pictures $out/$name.png${figure:+@$figure}"
done < "$table"
[ "$status" -eq 0 ] || exit 1

# shellcheck disable=SC2086 # one argument a picture
"$compare" $pictures
