// Common subexpressions merge one function at a time: @keep must keep its
// two additions, yet @other's merge.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include cse-function \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP-LABEL: func.func @keep
// KEEP-NEXT:    arith.addi
// KEEP-NEXT:    arith.addi

// CHECK-LABEL: func.func @other(
// CHECK-NEXT:    %[[A:.*]] = arith.addi %arg0, %arg1
// CHECK-NEXT:    arith.muli %[[A]], %[[A]]
func.func @keep(%a: i32, %b: i32) -> i32 {
  %0 = arith.addi %a, %b : i32
  %1 = arith.addi %a, %b : i32
  %2 = arith.muli %0, %1 : i32
  return %2 : i32
}
func.func @other(%a: i32, %b: i32) -> i32 {
  %0 = arith.addi %a, %b : i32
  %1 = arith.addi %a, %b : i32
  %2 = arith.muli %0, %1 : i32
  return %2 : i32
}
