# Sourced by the comparison scripts; `work` names their scratch folder.
# Wall-clock and processor (user + system) seconds of one run, and the best of the runs for each side; the
# scripts alternate the sides' runs, so all see the same load.
timed() {
  local TIMEFORMAT="%3R %3U %3S"
  { time "$@" 2>"$work/errors"; } 2>"$work/time" || { cat "$work/errors" >&2; exit 1; }
}
best() { awk -v old="$1" '{ t = $2 + $3; w = $1 } END { split(old, o, " ");
  if (old == "" || w < o[1]) o[1] = w; if (old == "" || t < o[2]) o[2] = t; printf "%s %s", o[1], o[2] }' "$work/time"; }
