#!/bin/sh
#===- test.sh - Interesting while lowering gives a matrix product nest ----===#
#
# Usage: test.sh CANDIDATE
#
# The hunted behaviour: `mlir-opt --convert-linalg-to-affine-loops` makes a
# nest of three `affine.for`s whose innermost body multiplies with
# `arith.mulf` and adds the product with `arith.addf`, a matrix product. The
# candidate itself must hold no `affine.for`, so that the lowering does the
# work.
#
# mlir-opt parses and verifies the candidate before it runs the pass, so
# invalid IR is never interesting. Set MLIR_OPT to use another mlir-opt.
#
#===------------------------------------------------------------------------===#
candidate=$1
opt=${MLIR_OPT:-/usr/lib/llvm-22/bin/mlir-opt}

grep -q 'affine\.for' "$candidate" && exit 1
out=$("$opt" "$candidate" --convert-linalg-to-affine-loops 2>/dev/null) || exit 1
printf '%s\n' "$out" | awk '
  function indent() { match($0, /^ */); return RLENGTH }
  {
    at = indent()
    while (depth > 0 && at <= loops[depth]) depth--
    if (/^ *func\.func/) split("", products)
  }
  /affine\.for/ { loops[++depth] = at; next }
  depth >= 3 && /= arith\.mulf/ { products[$1] = depth }
  depth >= 3 && /= arith\.addf/ {
    for (name in products)
      if (products[name] == depth && (index($0, name ",") || index($0, name " ")))
        found = 1
  }
  END { exit !found }' || exit 1
exit 0
