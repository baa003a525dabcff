#!/bin/sh
#===- test.sh - Interesting while range analysis crashes after tiling -----===#
#
# Usage: test.sh CANDIDATE
#
# The hunted behaviour: mlir-opt 22 crashes in
# `IntegerRangeAnalysis::visitNonControlFlowArguments` when
# `int-range-optimizations` meets the loops that `affine-loop-tile` makes
# (their bounds are maps of the outer loop's induction variable), but not on
# the loops of the kernels as written. The passes are those of the
# environment's KELVO_PIPELINE, which kelvo-reduce sets when it reduces the
# pipeline as well (`--pipeline`), else the thirteen of pipeline.txt, as a
# hardware flow might run them. minimal.mlir and minimal.pipeline are the
# smallest module and pipeline that still crash, found by hand.
#
# mlir-opt parses and verifies the candidate before it runs the passes, so
# invalid IR is never interesting. Set MLIR_OPT to use another mlir-opt.
#
#===------------------------------------------------------------------------===#
candidate=$1
opt=${MLIR_OPT:-/usr/lib/llvm-22/bin/mlir-opt}
pipeline=${KELVO_PIPELINE:-$(cat "$(dirname "$0")/pipeline.txt")}

output=$("$opt" "$candidate" --pass-pipeline="$pipeline" 2>&1 >/dev/null)
[ $? -gt 128 ] || exit 1
case $output in
*IntegerRangeAnalysis::visitNonControlFlowArguments*) exit 0 ;;
esac
exit 1
