// The canonicalizer folds what it can over the whole module.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include canonicalize \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir

// KEEP: func.func @f

// CHECK-LABEL: func.func @f(
// CHECK-NEXT:    return %arg0
func.func @f(%a: i32) -> i32 {
  %c0 = arith.constant 0 : i32
  %0 = arith.addi %a, %c0 : i32
  return %0 : i32
}
