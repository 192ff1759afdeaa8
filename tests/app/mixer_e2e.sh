#!/usr/bin/env bash
# Mixes as a user would, on a virtual X server: starts vantrel on a project, clicks the Mixer tab, drags the
# pointer from one point to another (a fader), presses Space to play, keeps the screen as the server shows
# it a second later (an XWD file, OUT/playing.xwd), then ends the program with SIGTERM.
# Usage: mixer_e2e.sh VANTREL PROJECT OUT TAB_X TAB_Y FROM_X FROM_Y TO_X TO_Y (window-relative pixels)
set -euo pipefail
exe=$1 project=$2 out=$3
here=$(dirname "$0")
export here
mkdir -p "$out/fb"
xvfb-run -a -s "-screen 0 800x720x24 -fbdir $out/fb" bash -c '
  exe=$1 project=$2 out=$3
  . "$here/vantrel_window.sh"
  open_vantrel_window "$exe" "$project" "$out"
  xdotool mousemove --window "$window" "$4" "$5" click 1
  sleep 0.5
  xdotool mousemove --window "$window" "$6" "$7" mousedown 1
  sleep 0.2
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$window" $(($6 + ($8 - $6) * step / 8)) $(($7 + ($9 - $7) * step / 8))
    sleep 0.06
  done
  xdotool mouseup 1
  sleep 0.3
  xdotool key space
  sleep 1.2
  cp "$out/fb/Xvfb_screen0" "$out/playing.xwd"
  kill -TERM $pid
  wait $pid' _ "$exe" "$project" "$out" "${@:4}"
