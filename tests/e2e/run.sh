#!/bin/sh
# Runs one console script against a fresh settings store.
#   run.sh SILVERBACK DATA_DIR SCRIPT [CONSOLE OPTION ...]
# DATA_DIR is wiped first, so every script starts as a new installation. Further arguments go to
# the console (such as --build drive).
set -eu
if [ "$#" -lt 3 ]; then
  echo "usage: run.sh SILVERBACK DATA_DIR SCRIPT [CONSOLE OPTION ...]" >&2
  exit 2
fi
silverback=$1 data=$2 script=$3
shift 3
rm -rf "$data"
mkdir -p "$data"
exec "$silverback" console --strict --script "$script" --data-dir "$data" "$@"
