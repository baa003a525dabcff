#!/bin/sh
# Interesting while lowering the affine maps of the candidate still produces a
# signed remainder ("arith.remsi"), the behaviour under investigation.
mlir_opt=${MLIR_OPT:-/usr/lib/llvm-22/bin/mlir-opt}
lowered=$("$mlir_opt" --lower-affine "$1" 2>/dev/null) || exit 1
printf '%s\n' "$lowered" | grep -q "arith.remsi"
