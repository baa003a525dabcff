// An operation that uses its own result is legal in a graph region, and
// hardware has such loops. MLIR's canonicalizer folds it in place forever,
// so kelvo-reduce does not run "canonicalize" on a module with such a use:
// the run ends, and the loop is still there. `timeout` only ends the run
// should that protection go; the module takes milliseconds.
// RUN: rm -rf %t && mkdir -p %t/tmp
// RUN: printf '#!/bin/sh\ngrep -q hw.output "$1"\n' > %t/keep.sh
// RUN: chmod +x %t/keep.sh
// RUN: TMPDIR=%t/tmp timeout -k 2 60 kelvo-reduce %s --include canonicalize \
// RUN:   --quiet --test %t/keep.sh -o %t/module.mlir
// RUN: FileCheck %s --input-file %t/module.mlir
// RUN: ls -A %t/tmp | count 0

// CHECK: %[[X:.*]] = arith.xori %[[X]], %arg0 : i8
// CHECK-NEXT: hw.output %[[X]] : i8
hw.module @Loop(%a: i8) -> (i8) {
  %x = arith.xori %x, %a : i8
  hw.output %x : i8
}
