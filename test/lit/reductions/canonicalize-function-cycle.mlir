// A hardware loop: %x uses itself and folds to itself, which the greedy
// driver would take for a change forever. canonicalize-function leaves the
// loop alone and folds the rest of the module.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include canonicalize-function \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir

// KEEP: hw.output

// CHECK-LABEL: hw.module @Loop(
// CHECK-NEXT:    %[[X:.*]] = arith.xori %[[X]], %arg0 : i8
// CHECK-NEXT:    hw.output %[[X]] : i8
hw.module @Loop(%a: i8) -> (i8) {
  %x = arith.xori %x, %a : i8
  %c0 = arith.constant 0 : i8
  %y = arith.addi %x, %c0 : i8
  hw.output %y : i8
}
