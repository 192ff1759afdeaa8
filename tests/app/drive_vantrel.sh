#!/usr/bin/env bash
# Drives vantrel as a user would, on a virtual X server: starts it on a project, performs the actions in
# order, then ends the program with SIGTERM. Each action is one argument (window-relative pixels):
#   "click X Y", "doubleclick X Y", "drag X1 Y1 X2 Y2", "key NAME", "type TEXT" (one word), "wait SECONDS",
#   "shot NAME", and
#   "twoclicks X1 Y1 SECONDS X2 Y2": two clicks that SECONDS of xdotool's own sleep part, with nothing else
#   between them.
# A shot keeps the server's frame buffer as it is then (an XWD file) in OUT/NAME.xwd.
# Usage: drive_vantrel.sh VANTREL PROJECT OUT ACTION...
set -euo pipefail
exe=$1 project=$2 out=$3
shift 3
mkdir -p "$out/fb"
. "$(dirname "$0")/vantrel_window.sh"
start_virtual_display 800x720x24 "$out/fb"
open_vantrel_window "$exe" "$project" "$out"
for action in "$@"; do
  set -- $action
  case $1 in
    click) xdotool mousemove --window "$window" "$2" "$3" click 1 ;;
    doubleclick) xdotool mousemove --window "$window" "$2" "$3" click --repeat 2 --delay 80 1 ;;
    twoclicks) xdotool mousemove --window "$window" "$2" "$3" click 1 sleep "$4" mousemove --window "$window" "$5" "$6" click 1 ;;
    drag)
      xdotool mousemove --window "$window" "$2" "$3" mousedown 1
      sleep 0.2
      for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$window" $(($2 + ($4 - $2) * step / 8)) $(($3 + ($5 - $3) * step / 8))
        sleep 0.06
      done
      xdotool mouseup 1 ;;
    key) xdotool key "$2" ;;
    type) xdotool type --delay 60 "$2" ;;
    wait) sleep "$2" ;;
    shot) cp "$out/fb/Xvfb_screen0" "$out/$2.xwd" ;;
    *) echo "unknown action: $action"; kill $pid; exit 1 ;;
  esac
  sleep 0.3
done
kill -TERM $pid
wait $pid
