#!/bin/sh
#===- test.sh - Interesting while loop fusion privatises a buffer ---------===#
#
# Usage: test.sh CANDIDATE
#
# The hunted behaviour: `mlir-opt --affine-loop-fusion` fuses a producer and
# a consumer loop that meet in a local buffer and shrinks that buffer to a
# single element (`memref.alloc() : memref<1xf32>`), which the candidate
# itself does not have. Only the `pipeline` kernel has such a pair.
#
# mlir-opt parses and verifies the candidate before it runs the pass, so
# invalid IR is never interesting. Set MLIR_OPT to use another mlir-opt.
#
#===------------------------------------------------------------------------===#
candidate=$1
opt=${MLIR_OPT:-/usr/lib/llvm-22/bin/mlir-opt}

grep -q 'memref<1xf32>' "$candidate" && exit 1
out=$("$opt" "$candidate" --affine-loop-fusion 2>/dev/null) || exit 1
printf '%s\n' "$out" | grep -q 'memref.alloc() : memref<1xf32>' || exit 1
exit 0
