#!/bin/sh
# The art check fails, naming the file, when a committed file was changed by hand, is missing or
# was never made by the generator; and passes again once the generator has rewritten them.
# Usage: check_catches_changes.sh PYTHON SOURCE_DIR
set -eu
python=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source/assets/models" "$work/models"
mkdir -p "$work/pictures"
generate="$source/tools/artgen/generate_art.py"

printf 'x' >> "$work/models/textures/zebra.png"
rm "$work/models/police_station.glb"
if "$python" "$generate" --only city --assets "$work" --check > "$work/out.txt"; then
  echo "the check passed over a changed and a missing file"; exit 1
fi
grep -q "assets/models/textures/zebra.png is not what the generator makes" "$work/out.txt" ||
  { cat "$work/out.txt"; echo "the changed file is not named"; exit 1; }
grep -q "assets/models/police_station.glb is missing" "$work/out.txt" ||
  { cat "$work/out.txt"; echo "the missing file is not named"; exit 1; }

"$python" "$generate" --only city --assets "$work" > /dev/null
"$python" "$generate" --only city --assets "$work" --check > "$work/out.txt" ||
  { cat "$work/out.txt"; echo "the check fails over files the generator has just written"; exit 1; }
echo "the art check catches changed and missing files"
