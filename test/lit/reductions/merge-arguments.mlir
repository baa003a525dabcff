// Arguments that an earlier one of their type can stand for go: of functions,
// with the operand every call passed and what only it computed, and of
// blocks, with the operand every branch passed (an argument left unused is
// for the pruners). Arguments the test needs apart stay apart.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include merge-function-arguments --include merge-block-arguments \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: linalg.dot
// KEEP: arith.subi %arg0, %arg1
// KEEP: arith.addi

// CHECK-LABEL: func.func @dot(%arg0: memref<4xf32>, %arg1: memref<f32>) {
// CHECK-NEXT:    linalg.dot ins(%arg0, %arg0 : memref<4xf32>, memref<4xf32>) outs(%arg1 : memref<f32>)
// CHECK-LABEL: func.func @caller(%arg0: memref<4xf32>) {
// CHECK-NEXT:    %[[OUT:.*]] = memref.alloc() : memref<f32>
// CHECK-NEXT:    call @dot(%arg0, %[[OUT]]) : (memref<4xf32>, memref<f32>) -> ()
// CHECK-LABEL: func.func @apart(%arg0: i32, %arg1: i32) -> i32 {
// CHECK-LABEL: func.func @blocks(%arg0: i32, %arg1: i32) -> i32 {
// CHECK-NEXT:    cf.br ^bb1(%arg0 : i32)
// CHECK-NEXT:  ^bb1(%[[P:.*]]: i32):
// CHECK-NEXT:    %[[S:.*]] = arith.addi %[[P]], %[[P]] : i32
func.func @dot(%a: memref<4xf32>, %b: memref<4xf32>, %out: memref<f32>) {
  linalg.dot ins(%a, %b : memref<4xf32>, memref<4xf32>) outs(%out : memref<f32>)
  return
}
func.func @caller(%x: memref<4xf32>) {
  %y = memref.alloc() : memref<4xf32>
  %out = memref.alloc() : memref<f32>
  func.call @dot(%x, %y, %out) : (memref<4xf32>, memref<4xf32>, memref<f32>) -> ()
  return
}
func.func @apart(%a: i32, %b: i32) -> i32 {
  %d = arith.subi %a, %b : i32
  return %d : i32
}
func.func @blocks(%x: i32, %y: i32) -> i32 {
  cf.br ^join(%x, %y : i32, i32)
^join(%p: i32, %q: i32):
  %s = arith.addi %p, %q : i32
  return %s : i32
}
