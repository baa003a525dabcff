#!/bin/sh
# Usage: signal-points.sh WORK
# Interrupts reductions of one module with SIGINT or SIGTERM at a spread of
# moments after the input's own test has ended, and prints one line per moment with
# what run-fault.sh found afterwards and how kelvo-reduce said it ended.
work=$1
inputs=$(dirname "$0")
for point in INT@0 TERM@0.02 INT@0.05 TERM@0.1 INT@0.2 TERM@0.35 INT@0.5 \
             TERM@0.8; do
  mkdir -p "$work/$point"
  kelvo-modgen --generic --seed 11 --ops 300 > "$work/$point/in.mlir"
  result=$(sh "$inputs/run-fault.sh" "$work/$point" slow "$point" -j 2 |
           tr '\n' ';')
  ending=$(grep -o -E '^(interrupted|done) after' "$work/$point/log")
  echo "$point: $result$ending"
done
