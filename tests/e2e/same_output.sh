#!/bin/sh
# Runs one console script twice, each from a fresh settings store, and fails unless both runs
# pass and print exactly the same.
#   same_output.sh SILVERBACK DATA_DIR SCRIPT
set -eu
if [ "$#" -ne 3 ]; then
  echo "usage: same_output.sh SILVERBACK DATA_DIR SCRIPT" >&2
  exit 2
fi
rm -rf "$2"
mkdir -p "$2/first" "$2/second"
"$1" console --strict --echo --script "$3" --data-dir "$2/first" > "$2/first.txt"
"$1" console --strict --echo --script "$3" --data-dir "$2/second" > "$2/second.txt"
if ! cmp -s "$2/first.txt" "$2/second.txt"; then
  echo "the two runs of $3 printed differently:" >&2
  diff "$2/first.txt" "$2/second.txt" >&2 || true
  exit 1
fi
