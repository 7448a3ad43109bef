#!/usr/bin/env bash
# Measures the processor time that the window front end uses while the tutor waits for a key.
#
# Starts a private Xvfb, runs syllogrid-window-test on it, and for each waiting state (the
# main loop, a test question's answer wait, the review's wait, the farewell wait) sums the
# run time of all the program's threads from /proc/PID/task/*/schedstat over a quiet spell.
# Usage: bench/window-idle.sh [BUILD_DIR] [SECONDS]   (defaults: build/release, 10)
set -euo pipefail
build=${1:-build/release}
seconds=${2:-10}
tool=$build/src/frontends/window/syllogrid-window-test
[ -x "$tool" ] || { echo "no $tool: build with SDL2 first" >&2; exit 1; }

numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$numberFile" 2>/dev/null &
xvfb=$!
tutor=
trap 'kill $tutor $xvfb 2>/dev/null || true; rm -f "$numberFile"' EXIT
for _ in $(seq 100); do [ -s "$numberFile" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$numberFile") SDL_VIDEODRIVER=x11
"$tool" --seed 0 &
tutor=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^SYLLOGRID 2.1$')
xdotool windowfocus --sync "$window"

runNs() {
  local total=0 ns
  for file in /proc/"$tutor"/task/*/schedstat; do
    read -r ns _ < "$file"
    total=$((total + ns))
  done
  echo "$total"
}

measure() {
  sleep 2
  local before after
  before=$(runNs)
  sleep "$seconds"
  after=$(runNs)
  awk -v label="$1" -v ns=$((after - before)) -v s="$seconds" -v threads="$(ls /proc/$tutor/task | wc -l)" \
    'BEGIN { printf "%-28s %8.3f ms in %d s = %.4f%% of one core (%d threads)\n", label, ns / 1e6, s, ns / (s * 1e7), threads }'
}

echo "run time of all threads so far: $(( $(runNs) / 1000000 )) ms;" \
  "$(grep VmRSS /proc/"$tutor"/status | tr -s ' \t' ' ')"
measure "main screen"
xdotool type --delay 50 T
measure "test question, answer wait"
xdotool type --delay 50 vSR
measure "review wait"
xdotool type --delay 50 Sq
measure "farewell wait"
xdotool type x
wait "$tutor"
