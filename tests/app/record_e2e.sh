#!/usr/bin/env bash
# Records as a user would, on a virtual X server: starts vantrel on a project, clicks a track number, clicks
# Record, clicks Stop SECONDS later, keeps the screen as the server shows it (an XWD file, OUT/after.xwd),
# then ends the program with SIGTERM.
# Usage: record_e2e.sh VANTREL PROJECT OUT SECONDS TRACK_X TRACK_Y RECORD_X RECORD_Y STOP_X STOP_Y
# (window-relative pixels)
set -euo pipefail
exe=$1 project=$2 out=$3
here=$(dirname "$0")
export here
mkdir -p "$out/fb"
xvfb-run -a -s "-screen 0 800x720x24 -fbdir $out/fb" bash -c '
  exe=$1 project=$2 out=$3 seconds=$4
  . "$here/vantrel_window.sh"
  open_vantrel_window "$exe" "$project" "$out"
  xdotool mousemove --window "$window" "$5" "$6" click 1
  sleep 0.5
  xdotool mousemove --window "$window" "$7" "$8"
  sleep 0.2
  # One xdotool run for both clicks, so that nothing but its own sleep comes between them.
  xdotool click 1 sleep "$seconds" mousemove --window "$window" "$9" "${10}" click 1
  sleep 0.6
  cp "$out/fb/Xvfb_screen0" "$out/after.xwd"
  kill -TERM $pid
  wait $pid' _ "$exe" "$project" "$out" "${@:4}"
