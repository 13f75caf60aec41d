# Sourced by the scripts that run the windowed game without a screen (the screenshot test and
# the frame-rate benchmark):
#   . scripts/virtual_display.sh
#   start_virtual_display SCRATCH_DIR [WIDTHxHEIGHTxDEPTH] || exit $?
# starts Xvfb (1280x720x24 unless given) on a free display, points DISPLAY at it, picks Mesa's software
# renderer and a silent sound device, and stops the server when the script exits. Returns 77,
# with a line saying why, when Xvfb is missing or does not start.
start_virtual_display() {
  if ! command -v Xvfb > /dev/null 2>&1; then
    echo "SKIPPED: Xvfb is not installed (scripts/setup.sh installs the xvfb package)"
    return 77
  fi
  mkdir -p "$1"
  rm -f "$1/display"
  # Xvfb picks a free display itself and writes its number to the file.
  Xvfb -displayfd 3 -screen 0 "${2:-1280x720x24}" -nolisten tcp 3> "$1/display" 2> "$1/xvfb.log" &
  virtual_display_pid=$!
  trap 'kill "$virtual_display_pid" 2> /dev/null' EXIT INT TERM
  tries=0
  while [ ! -s "$1/display" ]; do
    if ! kill -0 "$virtual_display_pid" 2> /dev/null || [ "$tries" -ge 100 ]; then
      echo "SKIPPED: Xvfb does not start:"
      cat "$1/xvfb.log"
      return 77
    fi
    tries=$((tries + 1))
    sleep 0.1
  done
  DISPLAY=:$(cat "$1/display")
  export DISPLAY
  export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
}
