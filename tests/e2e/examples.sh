#!/bin/sh
# Runs every example the console offers: each command's example in `help COMMAND`, in a level
# under way, and each ```console block of the docs, from a fresh settings store in a folder that
# holds the ad settings of tests/e2e/ads. Fails naming every example that does not run cleanly.
#   examples.sh SILVERBACK WORK_DIR DOCS_DIR ADS_DIR
set -u
if [ "$#" -ne 4 ]; then
  echo "usage: examples.sh SILVERBACK WORK_DIR DOCS_DIR ADS_DIR" >&2
  exit 2
fi
silverback=$1 work=$2 docs=$3 ads=$4
rm -rf "$work"
mkdir -p "$work/scripts"
cp -R "$ads" "$work/scripts/ads"
bad=0

# Runs one script from a fresh store; reports it unless every expectation is met without errors.
run() {
  name=$1 script=$2
  rm -rf "$work/data"
  mkdir -p "$work/data"
  if ! "$silverback" console --script "$script" --data-dir "$work/data" > "$work/out.txt" 2>&1
  then
    echo "example $name does not run cleanly:" >&2
    sed 's/^/    /' "$script" >&2
    echo "  it printed:" >&2
    sed 's/^/    /' "$work/out.txt" >&2
    bad=1
  fi
}

printf 'help\n' | "$silverback" console > "$work/help.txt"
commands=$(awk '/^  [a-z]/ {print $1}' "$work/help.txt")
[ -n "$commands" ] || { echo "help lists no commands" >&2; exit 1; }
for command in $commands; do
  script="$work/scripts/help-$command.console"
  {
    printf 'pref set CutSceneOnce int 1\nload GamePlay\npress /GamePlay/Canvas/SkipAnimation\n'
    printf 'advance 1.1\npress /GamePlay/Canvas/PlayButton\n'
    printf 'help %s\n' "$command" | "$silverback" console |
      awk 'shown && /^  / {sub(/^  /, ""); print} /^Example:/ {shown = 1}'
  } > "$script"
  run "help $command" "$script"
done

blocks=0
for page in "$docs"/*.md; do
  page_name=$(basename "$page" .md)
  awk -v out="$work/scripts/$page_name" '
    /^```console$/ { inside = 1; n++; file = out "-" n ".console"; printf "" > file; next }
    /^```/ { inside = 0; next }
    inside { print >> file }
  ' "$page"
done
for script in "$work"/scripts/*-[0-9]*.console; do
  [ -e "$script" ] || continue
  blocks=$((blocks + 1))
  run "$(basename "$script" .console) of the docs" "$script"
done
[ "$blocks" -gt 0 ] || { echo "the docs hold no console example" >&2; bad=1; }
exit $bad
