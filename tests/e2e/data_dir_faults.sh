#!/bin/sh
# A data directory the game cannot use. The console still starts, with its settings in memory and
# without its analytics file; a run whose settings cannot be saved at its end says so on standard
# error and exits 3.
#   data_dir_faults.sh SILVERBACK SCRATCH_DIR
set -u
if [ "$#" -ne 2 ]; then
  echo "usage: data_dir_faults.sh SILVERBACK SCRATCH_DIR" >&2
  exit 2
fi
silverback=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
# A file where the directory should be: nothing can be made below it, not even by root.
data="$scratch/data"
echo "not a directory" > "$data"

failed=0
passed=0
# check NAME SCRIPT STATUS STDERR: runs SCRIPT (printf escapes allowed) and wants exit status
# STATUS and standard error holding STDERR (empty: nothing on standard error).
check() {
  printf "$2" > "$scratch/$1.console"
  "$silverback" console --script "$scratch/$1.console" --data-dir "$data" \
    > "$scratch/$1.out" 2> "$scratch/$1.err"
  status=$?
  problem=""
  [ "$status" -eq "$3" ] || problem="exit status $status, not $3"
  if [ -z "$4" ]; then
    [ -s "$scratch/$1.err" ] && problem="$problem; standard error not empty"
  else
    grep -qF -- "$4" "$scratch/$1.err" || problem="$problem; standard error lacks: $4"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $1: $problem"
    sed 's/^/  out: /' "$scratch/$1.out"
    sed 's/^/  err: /' "$scratch/$1.err"
    failed=$((failed + 1))
  else
    echo "ok $1"
    passed=$((passed + 1))
  fi
}

# The menu writes settings as it starts (the blueprint counters and reward flags), so this run
# too ends with settings it cannot keep.
check starts_and_plays \
  'expect log contains "Analytics: "\nexpect log contains "keeping settings in memory"\nload Menu\nexpect Scene.name == "Menu"\n' \
  3 "the changes since the last save are lost"
check settings_lost_at_the_end 'pref set coins int 5\npref get coins\n' 3 \
  "silverback: Settings: cannot open $data/settings.db (unable to open database file: Not a directory); the changes since the last save are lost"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
