// Integer attributes, inherent or discardable, become 0 or 1 where that
// prints no longer and the module verifies: neither a loop step nor an
// alignment can be 0, but both can be 1, and a step of 1 is not printed.
// Booleans, constants' values and attributes the test needs nonzero stay.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include simplify-attribute \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: test.needed = {{[1-9][0-9]*}} : i32

// CHECK-LABEL: func.func @f(
// CHECK-NEXT:    %[[C:.*]] = arith.constant 4096 : index
// CHECK-NEXT:    memref.alloc() {alignment = 1 : i64} : memref<64xf32>
// CHECK-NEXT:    affine.for %{{.*}} = 0 to 64 {
// CHECK-NEXT:      affine.store
// CHECK-NEXT:    } {test.flag = true, test.needed = 1 : i32, test.weight = 0 : i64}
// CHECK-NEXT:    return
func.func @f(%x: f32) -> index {
  %c = arith.constant 4096 : index
  %m = memref.alloc() {alignment = 64 : i64} : memref<64xf32>
  affine.for %i = 0 to 64 step 8 {
    affine.store %x, %m[%i] : memref<64xf32>
  } {test.flag = true, test.needed = 77 : i32, test.weight = 12345 : i64}
  return %c : index
}
