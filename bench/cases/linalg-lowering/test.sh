#!/bin/sh
#===- test.sh - Interesting while a maximum lands in a loop nest ----------===#
#
# Usage: test.sh CANDIDATE
#
# The hunted behaviour: `mlir-opt --convert-linalg-to-loops` lowers a linalg
# operation to `scf.for` loops and leaves an `arith.maximumf` at least two
# loops deep. The candidate itself must hold no `scf.for`, so that the
# lowering makes the loops.
#
# mlir-opt parses and verifies the candidate before it runs the pass, so
# invalid IR is never interesting. Set MLIR_OPT to use another mlir-opt.
#
#===------------------------------------------------------------------------===#
candidate=$1
opt=${MLIR_OPT:-/usr/lib/llvm-22/bin/mlir-opt}

grep -q 'scf\.for' "$candidate" && exit 1
out=$("$opt" "$candidate" --convert-linalg-to-loops 2>/dev/null) || exit 1
printf '%s\n' "$out" | awk '
  function indent() { match($0, /^ */); return RLENGTH }
  { at = indent(); while (depth > 0 && at <= open[depth]) depth-- }
  /scf\.for / { open[++depth] = at }
  /arith\.maximumf/ && depth >= 2 { found = 1 }
  END { exit !found }' || exit 1
exit 0
