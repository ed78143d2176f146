#!/bin/sh
# Runs a command on a virtual display of its own, 1920 x 1080 as the shared one:
#   on-own-display.sh COMMAND [ARGUMENT...]
# For a test in a Wine prefix of its own: with a display of its own too, no window, focus
# or notification icon of another test can meet its own, so it needs no turn on the
# display that the other tests share and runs beside them. Xvfb picks a free display
# number itself (-displayfd), so any number of these can start at once.
set -u
folder=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
xvfb=$!
stop_display() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$folder"
}
trap stop_display EXIT

# The number is written once the display takes clients.
tenths=0
until grep -q '^[0-9]' "$folder/display" 2>/dev/null; do
  if ! kill -0 "$xvfb" 2>/dev/null || [ "$tenths" -ge 200 ]; then
    echo "on-own-display: Xvfb did not start:"
    cat "$folder/xvfb.log"
    exit 1
  fi
  tenths=$((tenths + 1))
  sleep 0.1
done
DISPLAY=:$(head -n 1 "$folder/display")
export DISPLAY

status=0
"$@" || status=$?
exit "$status"
