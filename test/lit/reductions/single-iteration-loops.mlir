// Loops with a constant lower bound and step run once: the upper bound,
// constant or dynamic, becomes the lower bound plus the step. A loop that
// runs once already, or whose lower bound is dynamic, stays.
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
// CHECK-NEXT:    scf.for %[[K:.*]] = %[[C0]] to %[[C1]] step %[[C1]] {
// CHECK-NEXT:      memref.store %arg1, %arg0[%[[K]]]
// CHECK-NEXT:    }
// CHECK-NEXT:    affine.for %[[L:.*]] = 2 to 3 {
// CHECK-NEXT:      affine.store %arg1, %arg0[%[[L]]]
// CHECK-NEXT:    }
// CHECK-NEXT:    affine.for %[[M:.*]] = %arg2 to 64 {
// CHECK-NEXT:      affine.store %arg1, %arg0[%[[M]]]
// CHECK-NEXT:    }
// CHECK-NEXT:    scf.for %[[N:.*]] = %[[C0]] to %[[C1]] step %[[C1]] {
// CHECK-NEXT:      memref.store %arg1, %arg0[%[[N]]]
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
  affine.for %l = 2 to min affine_map<(d0) -> (d0, 64)>(%n) {
    affine.store %x, %m[%l] : memref<64xf32>
  }
  affine.for %k = %n to 64 {
    affine.store %x, %m[%k] : memref<64xf32>
  }
  scf.for %i = %c0 to %c1 step %c1 {
    memref.store %x, %m[%i] : memref<64xf32>
  }
  return
}
