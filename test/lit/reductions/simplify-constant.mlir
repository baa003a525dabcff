// Constants become 0, or 1 where the test needs them non-zero, when that
// prints shorter; constants that are already short stay.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include simplify-constant \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: arith.constant {{[1-9][0-9]*}} : i16

// CHECK-LABEL: func.func @f()
// CHECK-NEXT:    arith.constant 0 : i32
// CHECK-NEXT:    arith.constant 0 : index
// CHECK-NEXT:    arith.constant 1 : i16
// CHECK-NEXT:    arith.constant dense<0> : tensor<4xi32>
// CHECK-NEXT:    arith.constant 7 : i32
// CHECK-NEXT:    arith.constant true
// CHECK-NEXT:    arith.constant 2.500000e+00 : f32
// CHECK-NEXT:    return
func.func @f() -> (i32, index, i16, tensor<4xi32>, i32, i1, f32) {
  %a = arith.constant 12345 : i32
  %b = arith.constant -42 : index
  %c = arith.constant 4096 : i16
  %d = arith.constant dense<[1, 2, 3, 4]> : tensor<4xi32>
  %e = arith.constant 7 : i32
  %f = arith.constant true
  %g = arith.constant 2.5 : f32
  return %a, %b, %c, %d, %e, %f, %g : i32, index, i16, tensor<4xi32>, i32, i1, f32
}
