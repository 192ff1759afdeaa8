# Sourced inside an X session by the tests that drive vantrel as a user would. open_vantrel_window EXE
# PROJECT OUT starts the program on the project, waits for its window, moves it to the top left, lets it
# settle, and writes its geometry to OUT/geometry; it leaves the program's pid in $pid and the window in
# $window.
open_vantrel_window() {
  "$1" "$2" & pid=$!
  for _ in $(seq 200); do
    window=$(xdotool search --name "^Vantrel v1.3$" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "${window:-}" ] || { kill $pid; echo "no window"; exit 1; }
  xdotool windowmove --sync "$window" 0 0
  sleep 1.5
  xdotool getwindowgeometry --shell "$window" > "$3/geometry"
}
