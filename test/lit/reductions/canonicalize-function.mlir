// The canonicalizer runs on one function at a time: @keep must not change,
// which makes the module-wide canonicalizer useless here, yet @other folds.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include canonicalize-function \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP-LABEL: func.func @keep
// KEEP-NEXT:    arith.constant 0
// KEEP-NEXT:    arith.addi

// CHECK-LABEL: func.func @other(
// CHECK-NEXT:    return %arg0
func.func @keep(%a: i32) -> i32 {
  %c0 = arith.constant 0 : i32
  %0 = arith.addi %a, %c0 : i32
  return %0 : i32
}
func.func @other(%a: i32) -> i32 {
  %c0 = arith.constant 0 : i32
  %0 = arith.addi %a, %c0 : i32
  return %0 : i32
}
