// A function goes with its calls, whose results become constants; a function
// that something other than a call references stays, and so does the rest.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include erase-symbol-with-uses \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: func.func @main
// KEEP: arith.muli

// CHECK-LABEL: func.func @main(
// CHECK-NEXT:    %[[ZERO:.*]] = arith.constant 0 : i32
// CHECK-NEXT:    %[[POISON:.*]] = ub.poison : memref<4xf32>
// CHECK-NEXT:    %[[M:.*]] = arith.muli %[[ZERO]], %arg0 : i32
// CHECK-NEXT:    %[[F:.*]] = constant @referenced
// CHECK-NEXT:    return %[[M]], %[[POISON]], %[[F]]
// CHECK-NEXT:  }
// CHECK-NEXT:  func.func private @referenced(
// CHECK-NOT:   @helper
// CHECK-NOT:   @buffer
func.func @main(%a: i32) -> (i32, memref<4xf32>, (i32) -> i32) {
  %0 = func.call @helper(%a) : (i32) -> i32
  %b = func.call @buffer() : () -> memref<4xf32>
  %1 = arith.muli %0, %a : i32
  %f = func.constant @referenced : (i32) -> i32
  return %1, %b, %f : i32, memref<4xf32>, (i32) -> i32
}
func.func private @helper(%x: i32) -> i32 {
  %0 = arith.addi %x, %x : i32
  return %0 : i32
}
func.func private @buffer() -> memref<4xf32>
func.func private @referenced(%x: i32) -> i32 {
  return %x : i32
}
