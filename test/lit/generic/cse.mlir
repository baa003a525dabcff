// Common subexpressions merge; nothing else changes.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include cse \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir

// KEEP: arith.muli

// CHECK:      %[[A:.*]] = arith.addi %arg0, %arg1
// CHECK-NEXT: arith.muli %[[A]], %[[A]]
// CHECK-NOT:  arith.addi
func.func @f(%a: i32, %b: i32) -> i32 {
  %0 = arith.addi %a, %b : i32
  %1 = arith.addi %a, %b : i32
  %2 = arith.muli %0, %1 : i32
  return %2 : i32
}
