// Loops give way to one run of their body: the induction variable becomes
// the lower bound and the iteration arguments their initial values.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include inline-loop-body \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: arith.addi
// KEEP: affine.store

// CHECK-LABEL: func.func @f(
// CHECK-NEXT:    %[[K:.*]] = arith.index_cast %arg1 : index to i32
// CHECK-NEXT:    %[[S:.*]] = arith.addi %arg3, %[[K]] : i32
// CHECK-NEXT:    %[[C4:.*]] = arith.constant 4 : index
// CHECK-NEXT:    affine.store %[[S]], %arg0[%[[C4]]] : memref<16xi32>
// CHECK-NEXT:    return %[[S]] : i32
// CHECK-NEXT:  }
func.func @f(%m: memref<16xi32>, %lb: index, %ub: index, %a: i32) -> i32 {
  %c1 = arith.constant 1 : index
  %0 = scf.for %i = %lb to %ub step %c1 iter_args(%acc = %a) -> i32 {
    %k = arith.index_cast %i : index to i32
    %s = arith.addi %acc, %k : i32
    scf.yield %s : i32
  }
  affine.for %j = 4 to 16 {
    affine.store %0, %m[%j] : memref<16xi32>
  }
  return %0 : i32
}
