#!/bin/sh
# Runs one console script against a fresh settings store.
#   run.sh SILVERBACK DATA_DIR SCRIPT
# DATA_DIR is wiped first, so every script starts as a new installation.
set -eu
if [ "$#" -ne 3 ]; then
  echo "usage: run.sh SILVERBACK DATA_DIR SCRIPT" >&2
  exit 2
fi
rm -rf "$2"
mkdir -p "$2"
exec "$1" console --strict --script "$3" --data-dir "$2"
