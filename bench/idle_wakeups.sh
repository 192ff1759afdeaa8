#!/usr/bin/env bash
# How often an idle vantrel wakes up, and what share of a core it uses: it runs headless with the silent
# audio driver and nothing loaded for a few seconds, and the kernel's counts of each thread's context
# switches and of the process's processor time are read at the start and at the end of a measured span.
#   bench/idle_wakeups.sh [path/to/vantrel] [seconds]
set -euo pipefail
program=${1:-build/release/vantrel}
seconds=${2:-10}
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT

VANTREL_HOME=$home XDG_DATA_HOME=$home/xdg VANTREL_DISPLAY=headless VANTREL_AUDIO=null "$program" &
pid=$!
sleep 2  # start-up is not idle

# Context switches (voluntary + involuntary) of each thread, as "tid name count" lines.
switches() {
  for task in /proc/"$pid"/task/*; do
    awk -v tid="${task##*/}" -v name="$(cat "$task/comm")" \
      '/ctxt_switches/ { n += $2 } END { print tid, name, n }' "$task/status"
  done
}
cpu_ticks() { awk '{ print $14 + $15 }' /proc/"$pid"/stat; }

before=$(switches)
cpu_before=$(cpu_ticks)
sleep "$seconds"
after=$(switches)
cpu_after=$(cpu_ticks)
hz=$(getconf CLK_TCK)

echo "wake-ups per second of each thread (the first is the main thread):"
join <(echo "$before" | sort) <(echo "$after" | sort) |
  awk -v s="$seconds" -v main="$pid" '{ rate = ($4 - $3) / s; total += rate;
    printf "  %-8s %-16s %8.1f%s\n", $1, $2, rate, ($1 == main ? "  (main)" : "") } END {
    printf "  all threads              %8.1f\n", total }'
awk -v a="$cpu_after" -v b="$cpu_before" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "processor share: %.2f %% of one core\n", 100 * (a - b) / hz / s }'
