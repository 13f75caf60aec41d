#!/bin/sh
# The art check fails, naming the file, when a committed file was changed by hand, is missing or
# was never made by the generator (a model renamed, its old file left); and passes again once the
# generator has rewritten them.
# Usage: check_catches_changes.sh PYTHON SOURCE_DIR
set -eu
python=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source/assets/models" "$work/models"
cp -r "$source/assets/pictures" "$work/pictures"
generate="$source/tools/artgen/generate_art.py"

printf 'x' >> "$work/models/textures/zebra.png"
rm "$work/models/police_station.glb"
cp "$work/models/car_wreck.glb" "$work/models/old_name.glb"
if "$python" "$generate" --assets "$work" --check > "$work/out.txt"; then
  echo "the check passed over a changed, a missing and a stray file"; exit 1
fi
for line in "assets/models/textures/zebra.png is not what the generator makes" \
            "assets/models/police_station.glb is missing" \
            "assets/models/old_name.glb is not made by the generator"; do
  grep -q "$line" "$work/out.txt" || { cat "$work/out.txt"; echo "not said: $line"; exit 1; }
done
rm "$work/models/old_name.glb"

"$python" "$generate" --only city --assets "$work" > /dev/null
"$python" "$generate" --only city --assets "$work" --check > "$work/out.txt" ||
  { cat "$work/out.txt"; echo "the check fails over files the generator has just written"; exit 1; }
echo "the art check catches changed, missing and stray files"
