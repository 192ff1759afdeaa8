#!/usr/bin/env bash
# Drives vantrel as a user would, on a virtual X server: starts it on a project, keeps the screen as the
# server shows it before and after a drag of the pointer from one point of the window to another, then ends
# the program with SIGTERM. The server's frame buffer is an XWD file; copies of it are left in OUT.
# Usage: track_view_e2e.sh VANTREL PROJECT OUT FROM_X FROM_Y TO_X TO_Y (window-relative pixels)
set -euo pipefail
exe=$1 project=$2 out=$3
here=$(dirname "$0")
export here
mkdir -p "$out/fb"
xvfb-run -a -s "-screen 0 800x720x24 -fbdir $out/fb" bash -c '
  exe=$1 project=$2 out=$3 x1=$4 y1=$5 x2=$6 y2=$7
  . "$here/vantrel_window.sh"
  open_vantrel_window "$exe" "$project" "$out"
  cp "$out/fb/Xvfb_screen0" "$out/before.xwd"
  xdotool mousemove --window "$window" "$x1" "$y1" mousedown 1
  sleep 0.2
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$window" $((x1 + (x2 - x1) * step / 8)) $((y1 + (y2 - y1) * step / 8))
    sleep 0.06
  done
  xdotool mouseup 1
  sleep 0.6
  cp "$out/fb/Xvfb_screen0" "$out/after.xwd"
  kill -TERM $pid
  wait $pid' _ "$exe" "$project" "$out" "$4" "$5" "$6" "$7"
