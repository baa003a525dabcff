#!/bin/sh
#===- test.sh - Interesting while a loop carries an unsigned maximum ------===#
#
# Usage: test.sh CANDIDATE
#
# The hunted behaviour: `mlir-translate --mlir-to-llvmir` emits a `phi`
# that takes the result of a call to `@llvm.umax` as an incoming value, so
# that the maximum is carried around a loop.
#
# mlir-translate parses and verifies the candidate before it translates it,
# so invalid IR is never interesting. Set MLIR_TRANSLATE to use another
# mlir-translate.
#
#===------------------------------------------------------------------------===#
candidate=$1
translate=${MLIR_TRANSLATE:-/usr/lib/llvm-22/bin/mlir-translate}

out=$("$translate" --mlir-to-llvmir "$candidate" 2>/dev/null) || exit 1
printf '%s\n' "$out" | awk '
  /^define / { split("", umax); phis = "" }
  /= call .*@llvm\.umax\./ { umax[$1] = 1 }
  /= phi / { phis = phis "\n" $0 }
  /^}/ {
    n = split(phis, lines, "\n")
    for (i = 1; i <= n; i++)
      for (name in umax)
        if (index(lines[i], "[ " name ", ")) found = 1
  }
  END { exit !found }' || exit 1
exit 0
