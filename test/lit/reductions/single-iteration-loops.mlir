// Loops with constant bounds run once: the upper bound becomes the lower
// bound plus the step. Loops with a dynamic bound stay.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include single-iteration-loops \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: memref.store
// KEEP: affine.store

// CHECK-LABEL: func.func @f(
// CHECK-NEXT:    %[[C0:.*]] = arith.constant 0 : index
// CHECK-NEXT:    %[[C1:.*]] = arith.constant 1 : index
// CHECK-NEXT:    scf.for %[[I:.*]] = %[[C0]] to %[[C1]] step %[[C1]] {
// CHECK-NEXT:      memref.store %arg1, %arg0[%[[I]]]
// CHECK-NEXT:    }
// CHECK-NEXT:    affine.for %[[J:.*]] = 8 to 12 step 4 {
// CHECK-NEXT:      affine.store %arg1, %arg0[%[[J]]]
// CHECK-NEXT:    }
// CHECK-NEXT:    scf.for %[[K:.*]] = %[[C0]] to %arg2 step %[[C1]] {
// CHECK-NEXT:      memref.store %arg1, %arg0[%[[K]]]
// CHECK-NEXT:    }
// CHECK-NEXT:    return
func.func @f(%m: memref<64xf32>, %x: f32, %n: index) {
  %c0 = arith.constant 0 : index
  %c1 = arith.constant 1 : index
  %c64 = arith.constant 64 : index
  scf.for %i = %c0 to %c64 step %c1 {
    memref.store %x, %m[%i] : memref<64xf32>
  }
  affine.for %j = 8 to 64 step 4 {
    affine.store %x, %m[%j] : memref<64xf32>
  }
  scf.for %i = %c0 to %n step %c1 {
    memref.store %x, %m[%i] : memref<64xf32>
  }
  return
}
