#!/usr/bin/env bash
# Runs the snapshot tool over a fixed table of key scripts and keeps every output (PNG, text
# and state) in one folder, so that two builds can be compared: the text files byte for byte,
# the PNGs by their pixels (their bytes depend on the encoder and its settings):
#
#   scripts/snapshot-table.sh SNAP OUTDIR
#   scripts/compare-snapshots.py OUTDIR-before OUTDIR-after
#
# With --list instead of SNAP and OUTDIR it prints the table, one script a line: its name and
# the snapshot tool's options for it, separated by tabs.
#
# The table: every two-letter premise script (both orders, both cases of one), each step of the
# review, seeded test series answered both ways, and the ways out through the farewell screen.
set -euo pipefail
snap=$1
if [ "$snap" = --list ]; then
  run() {
    printf '%s' "$1"
    shift
    printf '\t%s' "$@"
    printf '\n'
  }
else
  out=$2
  mkdir -p "$out"
  run() {
    local name=$1
    shift
    "$snap" "$@" --png "$out/$name.png" --text --state >"$out/$name.txt"
  }
fi

letters=(A B C D E F G H I J K L M N O P)
for first in "${letters[@]}"; do
  for second in "${letters[@]}"; do
    run "pair-$first$second" --keys "$first$second"
  done
  run "pair-lower-${first}" --keys "${first,,}k"
done

spaces=""
for step in $(seq 1 64); do
  run "review-$step" --keys "R$spaces"
  spaces+=" "
done
run review-stopped --keys "R  S"
run review-quit --keys "R   Q"

for seed in 0 1 2 7 42 4294967295; do
  run "series-$seed-valid" --seed "$seed" --keys "TVTVTV"
  run "series-$seed-invalid" --seed "$seed" --keys "TITIxTI"
  run "series-$seed-mixed" --seed "$seed" --keys "TVTISTVT"
done

run farewell --keys "Q"
run farewell-after-pair --keys "AKq"
run farewell-ended --keys "AKQx"
