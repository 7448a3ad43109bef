#!/usr/bin/env bash
# Measures the terminal front end in tmux: the time from start to the first whole frame, the
# peak memory at that frame and after a session of keys, and the processor time used over an
# idle spell in the main loop.
#
# The program runs in a detached tmux session of 80x25 on a private server. The start is
# taken inside the pane just before the program replaces its shell; the first frame is seen
# when the pane shows the menu's first line. Memory is VmHWM (peak resident set) from
# /proc/PID/status; processor time is the first field of /proc/PID/schedstat (nanoseconds
# on a processor), before and after the idle spell.
# Usage: bench/terminal-idle.sh [PROGRAM] [IDLE_SECONDS]
#   (defaults: build/release/src/frontends/terminal/syllogrid, 10)
set -euo pipefail
program=${1:-build/release/src/frontends/terminal/syllogrid}
seconds=${2:-10}
[ -x "$program" ] || { echo "no $program: build the syllogrid program first" >&2; exit 1; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

server="syllogrid-bench-$$"
work=$(mktemp -d)
trap 'tmux -L "$server" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

nowNs() { date +%s%N; }
screenHas() { tmux -L "$server" capture-pane -p -t bench 2>/dev/null | grep -qF -- "$1"; }
waitFor() {
  local text=$1 deadline=$(( $(nowNs) + 10000000000 ))
  until screenHas "$text"; do
    [ "$(nowNs)" -lt "$deadline" ] || { echo "timed out waiting for \"$text\"" >&2; exit 1; }
    sleep 0.002
  done
}
field() { awk -v key="$1:" '$1 == key { print $2 }' /proc/"$pid"/status; }
runNs() { read -r ns _ < /proc/"$pid"/schedstat; echo "$ns"; }

# The tmux server starts first, so that its own start is not counted.
tmux -L "$server" -f /dev/null new-session -d -s idle -x 80 -y 25 "sleep 600"
tmux -L "$server" set-option -g status off >/dev/null
tmux -L "$server" new-session -d -s bench -x 80 -y 25 \
  "date +%s%N > '$work/start'; exec '$program' --display=terminal"
waitFor "A=MaP"
firstFrame=$(nowNs)
pid=$(tmux -L "$server" display-message -p -t bench '#{pane_pid}')
start=$(cat "$work/start")
hwmFirst=$(field VmHWM)

# The idle spell: the main screen waits for a key.
sleep 1
before=$(runNs)
sleep "$seconds"
after=$(runNs)

# A session: two entries, a test question with its answer, the whole review.
keys() { tmux -L "$server" send-keys -t bench -l -- "$1"; }
keys "AK"; waitFor "Some M are S"
keys "S"; keys "EM"; waitFor "No M are S"
keys "T"; waitFor "Press V or I"
keys "v"; waitFor "Press S to start over"
keys "S"; keys "R"; waitFor "SPACE=View Next Diagram"
for _ in $(seq 64); do keys " "; sleep 0.01; done
waitFor "A=MaP"
hwmSession=$(field VmHWM)
keys "q"; waitFor "Press any key"; keys "x"

idleNs=$(( after - before ))
awk -v startup="$(( (firstFrame - start) / 1000 ))" -v idle="$idleNs" -v s="$seconds" \
    -v hwm1="$hwmFirst" -v hwm2="$hwmSession" 'BEGIN {
  printf "start-up to first frame: %.1f ms\n", startup / 1000
  printf "peak memory (VmHWM) at the first frame: %d kB\n", hwm1
  printf "peak memory (VmHWM) after a session: %d kB\n", hwm2
  printf "processor time over %d s idle: %d ns (%.4f%% of one core)\n", s, idle, idle / (s * 1e7)
}'
