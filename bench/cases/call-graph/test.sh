#!/bin/sh
#===- test.sh - Interesting while a call to a defined function survives ---===#
#
# Usage: test.sh CANDIDATE
#
# The hunted behaviour: after `mlir-opt --inline --symbol-dce` a call is
# left, although every function has a body: the inliner gives up on a
# recursive cycle. The module has a few hundred functions and one cycle,
# reached through one chain of calls from one public entry. A call to a
# declaration would also survive inlining, so output that declares a
# function without a body is not interesting.
#
# mlir-opt parses and verifies the candidate before it runs the passes, so
# invalid IR is never interesting. Set MLIR_OPT to use another mlir-opt.
#
#===------------------------------------------------------------------------===#
candidate=$1
opt=${MLIR_OPT:-/usr/lib/llvm-22/bin/mlir-opt}

out=$("$opt" "$candidate" --inline --symbol-dce 2>/dev/null) || exit 1
printf '%s\n' "$out" | grep -q 'call @' || exit 1
printf '%s\n' "$out" | grep -Eq '^ *func\.func [^{]*$' && exit 1
exit 0
