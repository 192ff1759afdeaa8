#!/usr/bin/env bash
# Runs every libFuzzer target of a build for a fixed number of inputs, JOBS at a time, from the seeds and the
# kept regressions. New inputs go to the build's own corpus, never into the source tree; an input that
# crashes, leaks or times out is kept under BUILD/fuzz-runs/artifacts/. Fails when any target failed.
# Usage: run_fuzzers.sh BUILD RUNS JOBS
set -euo pipefail
build=$1 runs=$2 jobs=$3
inputs=$(cd "$(dirname "$0")" && pwd)
work=$build/fuzz-runs
rm -rf "$work/logs"
# The targets' scratch folders in memory where there is room: syncing files to a disk is most of their time.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
mkdir -p "$work/logs"

# The thumbnail target draws every input across the longest song at the highest tempo, some hundred times the
# work of another target's input: it runs a quarter of the inputs, to end about when the others do.
runs_of() { if [[ $1 == thumbnail ]]; then echo $((runs / 4)); else echo "$runs"; fi; }

# Leaves NAME.log, and NAME.rate when the target came through.
run_target() {
  local name=$1
  local corpus=$work/corpus/$name artifacts=$work/artifacts/$name/ log=$work/logs/$name.log
  mkdir -p "$corpus" "$artifacts"
  local seeds=("$inputs/corpus/$name")
  if [[ -d $inputs/regressions/$name ]]; then seeds+=("$inputs/regressions/$name"); fi
  local start
  start=$(date +%s.%N)
  if "$build/tests/fuzz/fuzz_$name" -runs="$(runs_of "$name")" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    awk -v start="$start" -v end="$(date +%s.%N)" '/^stat::number_of_executed_units:/ {
      printf "%d inputs, %.0f exec/s\n", $2, $2 / (end - start) }' "$log" >"$work/logs/$name.rate"
  fi
}

names=()
for exe in "$build"/tests/fuzz/fuzz_*; do names+=("${exe##*/fuzz_}"); done
for name in "${names[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_target "$name" &
done
wait

failed=0
for name in "${names[@]}"; do
  if [[ -f $work/logs/$name.rate ]]; then
    printf '%-16s %s\n' "$name" "$(cat "$work/logs/$name.rate")"
  else
    printf '%-16s FAILED (%s)\n' "$name" "$work/logs/$name.log"
    tail -n 40 "$work/logs/$name.log"
    failed=1
  fi
done
exit "$failed"
