# Sourced by the tests that drive vantrel as a user would.
#
# start_virtual_display GEOMETRY [FBDIR]: starts a virtual X server of that screen geometry (for example
# 800x720x24), keeping its frame buffer as a file in FBDIR when given, exports DISPLAY and stops the server
# when the shell exits. The server picks a free display number itself, so tests that run at the same time
# never race for one.
start_virtual_display() {
  local numberFile
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" ${2:+-fbdir "$2"} -nolisten tcp 3>"$numberFile" 2>/dev/null &
  virtual_display_pid=$!
  virtual_display_fb=${2:+$2/Xvfb_screen0}
  trap 'kill $virtual_display_pid 2>/dev/null; wait $virtual_display_pid 2>/dev/null' EXIT
  for _ in $(seq 100); do
    [ -s "$numberFile" ] && break
    sleep 0.1
  done
  [ -s "$numberFile" ] || { echo "no virtual X server"; exit 1; }
  export DISPLAY=":$(cat "$numberFile")"
  rm -f "$numberFile"
}

# open_vantrel_window EXE PROJECT OUT starts the program on the project (none when PROJECT is empty), waits for its window, moves it to
# the top left, lets it settle, and writes its geometry to OUT/geometry; it leaves the program's pid in $pid
# and the window in $window. A program that ends at once because it could not reach the server (which
# happens now and then to a sanitized build on a loaded machine) is started again, twice at most.
open_vantrel_window() {
  window=
  for attempt in 1 2 3; do
    "$1" ${2:+"$2"} & pid=$!
    for _ in $(seq 200); do
      window=$(xdotool search --name "^Vantrel v1.3$" 2>/dev/null | head -1) && [ -n "$window" ] && break
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
    [ -n "${window:-}" ] && break
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    echo "no window (attempt $attempt)"
    sleep 1
  done
  [ -n "${window:-}" ] || exit 1
  # A window found while the program still sets up its display may be gone a moment later (seen once on a
  # loaded machine: BadWindow); then it is looked for again.
  for _ in 1 2 3; do
    xdotool windowmove --sync "$window" 0 0 2>/dev/null && break
    sleep 0.5
    window=$(xdotool search --name "^Vantrel v1.3$" 2>/dev/null | head -1) || true
  done
  wait_for_first_frame
  sleep 1.5
  xdotool getwindowgeometry --shell "$window" > "$3/geometry"
}

# wait_for_first_frame: with the frame buffer kept as a file, waits (30 s at most) until the screen is no
# longer all black, as a program under a sanitizer on a loaded machine may draw its first frame seconds
# after its window appears. The pixels are the file's last width x height x 4 bytes.
wait_for_first_frame() {
  [ -n "${virtual_display_fb:-}" ] || return 0
  local pixels size
  pixels=$(xdpyinfo | awk '/dimensions:/ && !seen { split($2, d, "x"); print d[1] * d[2] * 4; seen = 1 }')
  size=$(stat -c %s "$virtual_display_fb")
  for _ in $(seq 300); do
    cmp -s -i $((size - pixels)):0 -n "$pixels" "$virtual_display_fb" /dev/zero || return 0
    sleep 0.1
  done
}
