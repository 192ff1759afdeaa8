#!/usr/bin/env bash
# Whole-program comparison of the offline render. Twelve three-minute mono tracks are imported with
# `vantrel-cli import` and placed on the twelve tracks of a project at the default mixer settings; then
# `vantrel-cli render` mixes it to a stereo WAV file against `sox -m` mixing the same twelve files to a
# stereo WAV file. A second project adds three inserts on every track (compressor, equaliser, delay, all
# on), sends to every aux bus and a reverb on each; its render is reported as times real time. Each side
# runs several times on inputs in the page cache; the best time counts. Builds nothing.
#
#   bench/compare_render.sh [RELEASE_BUILD_DIR]   (default build/release; needs vantrel-cli and
#                                                  bench/make_render_project in it)
set -euo pipefail

build=${1:-build/release}
cli=$build/vantrel-cli
make_project=$build/bench/make_render_project
runs=${RUNS:-5}
for program in "$cli" "$make_project"; do
  [[ -x $program ]] || { echo "no $program: build the release tree first (make bench)" >&2; exit 1; }
done
command -v sox >/dev/null || { echo "sox is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VANTREL_HOME=$work/home
mkdir -p "$VANTREL_HOME"

# Twelve different tracks: a tone of its own under a little noise, so no track is silent or alike.
seconds=180
frames=$((seconds * 44100))
tracks=()
for ((n = 1; n <= 12; n++)); do
  sox -n -r 44100 -b 16 -c 1 "$work/track$n.wav" synth $seconds sine $((55 * n + 110)) pinknoise remix 1-2 \
    vol 0.3 2>/dev/null
  tracks+=("$work/track$n.wav")
done
mapfile -t clips < <("$cli" import "$work/pool" "${tracks[@]}")
[[ ${#clips[@]} -eq 12 ]] || { echo "the import gave ${#clips[@]} clips" >&2; exit 1; }
"$make_project" "$work/plain.vtproj" "$work/pool" "${clips[@]}"
"$make_project" "$work/effects.vtproj" "$work/pool" "${clips[@]}" --effects
cat "$work"/track*.wav "$work"/pool/S*.WAV >/dev/null

source "$(dirname "$0")/timing.sh"
ours_best=""
sox_best=""
effects_best=""
for ((run = 1; run <= runs; run++)); do
  timed "$cli" render "$work/plain.vtproj" "$work/ours.wav"
  ours_best=$(best "$ours_best")
  timed sox -m "${tracks[@]}" -c 2 "$work/sox.wav"
  sox_best=$(best "$sox_best")
  timed "$cli" render "$work/effects.vtproj" "$work/effects.wav"
  effects_best=$(best "$effects_best")
done
for output in ours sox effects; do
  length=$(sox --i -s "$work/$output.wav")
  [[ $(sox --i -c "$work/$output.wav") -eq 2 && $length -eq $frames ]] ||
    { echo "$output.wav: $length frames, expected $frames in stereo" >&2; exit 1; }
done

awk -v ours="$ours_best" -v sox="$sox_best" -v effects="$effects_best" -v seconds="$seconds" -v runs="$runs" 'BEGIN {
  split(ours, o, " "); split(sox, s, " "); split(effects, e, " ")
  printf "12 tracks of %d s mixed to a stereo WAV file, best of %d runs (wall / processor seconds)\n", seconds, runs
  printf "  vantrel-cli render   %6.3f / %6.3f\n", o[1], o[2]
  printf "  sox -m               %6.3f / %6.3f\n", s[1], s[2]
  printf "  sox / ours: wall %.1f, processor %.1f   (target: at least 8)\n", s[1] / o[1], s[2] / o[2]
  printf "with 3 inserts on every track and a reverb on each aux bus\n"
  printf "  vantrel-cli render   %6.3f / %6.3f   = %.0f times real time (target: at least 150)\n", e[1], e[2], seconds / e[1]
}'
