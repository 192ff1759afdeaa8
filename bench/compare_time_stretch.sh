#!/usr/bin/env bash
# Whole-program comparison: a 3-minute mono clip stretched to 125 % of its length by `vantrel-cli stretch`
# and by soundstretch with the same processor settings (tempo change only, quick seek on, anti-alias
# filter on: soundstretch's "-quick", its other defaults for music). Each side runs several times on the
# same input in the page cache; the best time of each is compared. Builds nothing.
#
#   bench/compare_time_stretch.sh [RELEASE_BUILD_DIR]   (default build/release)
set -euo pipefail

build=${1:-build/release}
cli=$build/vantrel-cli
runs=${RUNS:-5}
[[ -x $cli ]] || { echo "no $cli: build the release tree first (make bench)" >&2; exit 1; }
for tool in sox soundstretch; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VANTREL_HOME=$work/home
mkdir -p "$VANTREL_HOME" "$work/pool"

# Three minutes of a sweep, a steady tone and pink noise: material where the stretch has to search.
seconds=180
samples=$((seconds * 44100))
sox -n -r 44100 -b 16 -c 1 "$work/input.wav" synth $seconds sine 110-880 sine 330 pinknoise remix 1-3 vol 0.4
# The pool takes it as it is only with the plain 44-byte header.
[[ $(stat -c %s "$work/input.wav") -eq $((44 + 2 * samples)) ]] || { echo "unexpected WAV layout" >&2; exit 1; }

source "$(dirname "$0")/timing.sh"
ours_best=""
theirs_best=""
for ((run = 1; run <= runs; run++)); do
  cp "$work/input.wav" "$work/pool/S00001.WAV"
  cat "$work/pool/S00001.WAV" >/dev/null
  timed "$cli" stretch "$work/pool" 1 125 >"$work/ours.txt"
  ours_best=$(best "$ours_best")
  timed soundstretch "$work/input.wav" "$work/theirs.wav" -tempo=-20 -quick >/dev/null
  theirs_best=$(best "$theirs_best")
done

awk -v ours="$ours_best" -v theirs="$theirs_best" -v ours_out="$(cat "$work/ours.txt")" \
    -v theirs_out="$(soxi -s "$work/theirs.wav")" -v samples="$samples" -v runs="$runs" 'BEGIN {
  split(ours, o, " "); split(theirs, t, " ")
  printf "time stretch of %d samples (3:00) to 125 %%, best of %d runs (wall / processor seconds)\n", samples, runs
  printf "  vantrel-cli stretch  %6.3f / %5.3f   -> %s\n", o[1], o[2], ours_out
  printf "  soundstretch         %6.3f / %5.3f   -> %d samples\n", t[1], t[2], theirs_out
  printf "  ratio (ours / soundstretch): wall %.2f, processor %.2f   (target: at most 1.20)\n", o[1] / t[1], o[2] / t[2]
}'
