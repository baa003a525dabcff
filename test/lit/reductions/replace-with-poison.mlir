// Results of types without a zero constant become ub.poison, with the
// producers only they used; results with a zero are left to the zero
// reduction.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include replace-with-poison \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: memref.load

// CHECK-LABEL: func.func @f(%arg0: memref<8xf32>, %arg1: index) -> (f32, index) {
// CHECK-NEXT:    %[[P:.*]] = ub.poison : memref<?xf32, strided<[1]>>
// CHECK-NEXT:    %[[L:.*]] = memref.load %[[P]][%arg1] : memref<?xf32, strided<[1]>>
// CHECK-NEXT:    %[[I:.*]] = arith.addi %arg1, %arg1 : index
// CHECK-NEXT:    return %[[L]], %[[I]] : f32, index
// CHECK-NEXT:  }
func.func @f(%m: memref<8xf32>, %i: index) -> (f32, index) {
  %0 = memref.subview %m[0] [4] [1] : memref<8xf32> to memref<4xf32, strided<[1]>>
  %1 = memref.cast %0 : memref<4xf32, strided<[1]>> to memref<?xf32, strided<[1]>>
  %2 = memref.load %1[%i] : memref<?xf32, strided<[1]>>
  %3 = arith.addi %i, %i : index
  return %2, %3 : f32, index
}
