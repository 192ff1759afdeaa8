#!/usr/bin/env bash
# Starts vantrel in a real window on a virtual X server, finds the window by its title and checks its icon,
# then ends the program with SIGTERM and checks that it shut down cleanly and saved its preferences.
set -euo pipefail
exe=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export VANTREL_HOME=$home XDG_DATA_HOME=$home/xdg ASAN_OPTIONS=detect_leaks=0
unset VANTREL_DISPLAY

. "$(dirname "$0")/vantrel_window.sh"
(
  start_virtual_display 1024x768x24
  "$exe" & pid=$!
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "\"Vantrel v1.3\"" && break
    sleep 0.1
  done
  if ! xwininfo -root -tree | grep "\"Vantrel v1.3\""; then
    kill $pid; echo "no window titled Vantrel v1.3"; exit 1
  fi
  # The program's icon is on the window (SDL gives it as the window manager's icon property).
  window=$(xwininfo -root -tree | awk '/"Vantrel v1.3"/ && !id {id = $1} END {print id}')
  icon=$(xprop -id "$window" _NET_WM_ICON)
  [[ $icon == *"Icon (128 x 128)"* ]] || { kill $pid; echo "no 128 x 128 window icon"; exit 1; }
  kill -TERM $pid
  wait $pid
)

test -s "$home/PREFS.XML" || { echo "PREFS.XML was not saved"; exit 1; }
# Run from the build tree, the program registers itself for the user, icon included.
test -s "$home/xdg/icons/hicolor/128x128/apps/vantrel.png" || { echo "no icon for the desktop entry"; exit 1; }
echo "window smoke test passed"
