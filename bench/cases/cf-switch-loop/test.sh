#!/bin/sh
#===- test.sh - Interesting while lifting puts a switch inside a loop -----===#
#
# Usage: test.sh CANDIDATE
#
# The hunted behaviour: `mlir-opt --lift-cf-to-scf` turns a `cf.switch`
# that sits in a loop of blocks into an `scf.index_switch` with at least two
# cases besides the default, nested in the `scf.while` it makes of the
# loop. The candidate itself must hold no `scf` operation, so that the
# lifting does the work.
#
# mlir-opt parses and verifies the candidate before it runs the pass, so
# invalid IR is never interesting. Set MLIR_OPT to use another mlir-opt.
#
#===------------------------------------------------------------------------===#
candidate=$1
opt=${MLIR_OPT:-/usr/lib/llvm-22/bin/mlir-opt}

grep -q 'scf\.' "$candidate" && exit 1
out=$("$opt" "$candidate" --lift-cf-to-scf 2>/dev/null) || exit 1
printf '%s\n' "$out" | awk '
  function indent() { match($0, /^ */); return RLENGTH }
  /^ *func\.func/ { loop = -1; inside = 0 }
  /scf\.while/ && loop < 0 { loop = indent() }
  /scf\.index_switch/ && loop >= 0 && indent() > loop {
    at = indent(); cases = 0; inside = 1; next
  }
  inside && /^ *case / && indent() == at { cases++ }
  inside && /^ *default/ && indent() == at { if (cases >= 2) found = 1; inside = 0 }
  END { exit !found }' || exit 1
exit 0
