#!/bin/sh
# Interesting while the canonicalizer's output squares the first argument,
# whatever the candidate itself holds: a script of the kind that hunts a
# fault of the pass.
out=$(mlir-opt --canonicalize "$1" 2>/dev/null) || exit 1
printf '%s\n' "$out" | grep -q 'arith.muli %arg0, %arg0'
