#!/bin/sh
#===- test.sh - Interesting while lowering a forall crashes ---------------===#
#
# Usage: test.sh CANDIDATE
#
# The hunted behaviour: `scf-forall-to-for`, run on each function, dies of a
# signal in the verifier of a `tensor.extract_slice`: MLIR 22 turns an
# `scf.forall` whose body reads one of its shared outputs into `scf.for`s
# and leaves that read with an operand that is gone.
#
# mlir-opt parses and verifies the candidate before it runs the pass, so
# invalid IR is never interesting. Threading is off, as for any crash
# reproducer, so that the stack dump is printed. Set MLIR_OPT to use another
# mlir-opt.
#
#===------------------------------------------------------------------------===#
candidate=$1
opt=${MLIR_OPT:-/usr/lib/llvm-22/bin/mlir-opt}

err=$("$opt" "$candidate" --mlir-disable-threading \
  --pass-pipeline='builtin.module(func.func(scf-forall-to-for))' 2>&1 >/dev/null)
[ $? -gt 128 ] || exit 1
printf '%s\n' "$err" | grep -q 'ExtractSliceOp::verifyInvariantsImpl' || exit 1
exit 0
