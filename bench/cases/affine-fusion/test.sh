#!/bin/sh
#===- test.sh - Interesting while fusion joins a product and a quotient ---===#
#
# Usage: test.sh CANDIDATE
#
# The hunted behaviour: `mlir-opt --affine-loop-fusion` fuses a loop nest
# that multiplies (`arith.mulf`) into one that divides (`arith.divf`), so
# that one outermost `affine.for` holds both. No outermost loop of the
# candidate itself may hold both, so that the fusion does the work.
#
# mlir-opt parses, verifies and prints the candidate before anything is
# looked at, so invalid IR is never interesting and the loops are found in
# the printer's layout, whatever the candidate's own. Set MLIR_OPT to use
# another mlir-opt.
#
#===------------------------------------------------------------------------===#
candidate=$1
opt=${MLIR_OPT:-/usr/lib/llvm-22/bin/mlir-opt}

# Succeeds when one outermost affine.for of the module on stdin holds both.
joined() {
  awk '
    function indent() { match($0, /^ *[^ ]/); return RLENGTH - 1 }
    outer >= 0 && indent() <= outer && !/^ *$/ { outer = -1 }
    outer < 0 && /affine\.for / { outer = indent(); mul = 0; div = 0; next }
    outer >= 0 && /arith\.mulf/ { mul = 1 }
    outer >= 0 && /arith\.divf/ { div = 1 }
    outer >= 0 && mul && div { found = 1 }
    BEGIN { outer = -1 }
    END { exit !found }'
}

printed=$("$opt" "$candidate" 2>/dev/null) || exit 1
printf '%s\n' "$printed" | joined && exit 1
out=$(printf '%s\n' "$printed" | "$opt" --affine-loop-fusion 2>/dev/null) || exit 1
printf '%s\n' "$out" | joined || exit 1
exit 0
