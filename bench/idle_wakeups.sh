#!/usr/bin/env bash
# How often an idle vantrel wakes up, and what share of a core it uses: it runs headless with the silent
# audio driver and nothing loaded for a few seconds, and the kernel's counts of each thread's context
# switches and time on a processor (nanoseconds, from schedstat) are read at the start and at the end of a
# measured span.
#   bench/idle_wakeups.sh [path/to/vantrel] [seconds]
set -euo pipefail
program=${1:-build/release/vantrel}
seconds=${2:-10}
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT

VANTREL_HOME=$home XDG_DATA_HOME=$home/xdg VANTREL_DISPLAY=headless VANTREL_AUDIO=null "$program" &
pid=$!
sleep 2  # start-up is not idle

# Each thread as "tid name context-switches nanoseconds-on-a-processor".
threads() {
  for task in /proc/"$pid"/task/*; do
    awk -v tid="${task##*/}" -v name="$(cat "$task/comm")" -v ns="$(cut -d' ' -f1 "$task/schedstat")" \
      '/ctxt_switches/ { n += $2 } END { print tid, name, n, ns }' "$task/status"
  done | sort
}

before=$(threads)
sleep "$seconds"
after=$(threads)

echo "each thread: wake-ups per second and share of one core (the main thread first)"
join -o 1.1,1.2,1.3,2.3,1.4,2.4 <(echo "$before") <(echo "$after") |
  awk -v s="$seconds" -v main="$pid" '{ rate = ($4 - $3) / s; share = ($6 - $5) / s / 1e7;
    wakes += rate; busy += share
    printf "  %-8s %-16s %8.1f /s %7.3f %%%s\n", $1, $2, rate, share, ($1 == main ? "  (main)" : "") } END {
    printf "  all threads              %8.1f /s %7.3f %%\n", wakes, busy }'
