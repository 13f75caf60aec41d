#!/bin/sh
# Runs check_layers.sh on the fixture tree, whose planted includes it must report, each with its
# file and line, and nothing else; and on an empty folder, which must not pass.
#   checker_test.sh SCRATCH_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
scratch=${1:?usage: checker_test.sh SCRATCH_DIR}
rm -rf "$scratch"
mkdir -p "$scratch/empty"

status=0
sh "$here/check_layers.sh" "$here/fixture" > "$scratch/found.txt" 2>/dev/null || status=$?
if [ "$status" -ne 1 ]; then
  echo "FAIL: the fixture tree should fail the check with status 1, got $status"
  exit 1
fi
if ! diff -u "$here/expected.txt" "$scratch/found.txt"; then
  echo "FAIL: the check should report exactly the planted includes (- expected, + found)"
  exit 1
fi

status=0
sh "$here/check_layers.sh" "$scratch/empty" > /dev/null 2>&1 || status=$?
if [ "$status" -ne 2 ]; then
  echo "FAIL: a folder without sources should fail the check with status 2, got $status"
  exit 1
fi
echo "the check reports the $(grep -c ": #include " "$here/expected.txt") planted includes and refuses an empty tree"
