// Results with a zero constant become a zero, reused where the block starts
// with one and built there otherwise, and the producers only they used go;
// what the test needs and results of types without a zero stay.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include replace-with-zero \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: arith.muli {{.*}}, %arg1 : i32

// CHECK-LABEL: func.func @f(
// CHECK-NEXT:    %[[F:.*]] = arith.constant 0.000000e+00 : f32
// CHECK-NEXT:    %[[Z:.*]] = arith.constant 0 : i32
// CHECK-NEXT:    %[[M:.*]] = arith.muli %[[Z]], %arg1 : i32
// CHECK-NEXT:    %[[C:.*]] = memref.cast %arg3 : memref<4xf32> to memref<?xf32>
// CHECK-NEXT:    return %[[M]], %[[F]], %[[C]] :
// CHECK-NEXT:  }
func.func @f(%a: i32, %b: i32, %x: f32, %m: memref<4xf32>)
    -> (i32, f32, memref<?xf32>) {
  %zero = arith.constant 0 : i32
  %0 = arith.addi %a, %b : i32
  %1 = arith.xori %0, %a : i32
  %2 = arith.subi %1, %0 : i32
  %3 = arith.muli %2, %b : i32
  %4 = arith.mulf %x, %x : f32
  %5 = arith.divf %4, %x : f32
  %6 = arith.negf %5 : f32
  %7 = memref.cast %m : memref<4xf32> to memref<?xf32>
  return %3, %6, %7 : i32, f32, memref<?xf32>
}
