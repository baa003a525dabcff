// Unused arguments go, with the matching operand of every call and the
// producers only those operands used, from private and public functions, and
// from LLVM functions that return void.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include prune-function-arguments \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: arith.addi

// CHECK-LABEL: func.func @main(
// CHECK-NEXT:    %[[A:.*]] = call @add(%arg0, %arg1) : (i32, i32) -> i32
// CHECK-NEXT:    %[[B:.*]] = call @add(%[[A]], %arg0) : (i32, i32) -> i32
// CHECK-NEXT:    call @public() : () -> ()
// CHECK-NEXT:    return %[[B]] : i32
// CHECK-NEXT:  }
// CHECK-NEXT:  func.func private @add(%arg0: i32, %arg1: i32) -> i32 {
// CHECK-NEXT:    %[[S:.*]] = arith.addi %arg0, %arg1 : i32
// CHECK-NEXT:    return %[[S]] : i32
// CHECK-NEXT:  }
// CHECK-NEXT:  func.func @public() {
// CHECK:       llvm.func @sink() {
// CHECK-NEXT:    llvm.return
// CHECK-NEXT:  }
// CHECK-NEXT:  llvm.func @callsSink() {
// CHECK-NEXT:    llvm.call @sink() : () -> ()
func.func @main(%a: i32, %b: i32) -> i32 {
  %m = arith.muli %a, %b : i32
  %0 = func.call @add(%m, %a, %b, %b) : (i32, i32, i32, i32) -> i32
  %1 = func.call @add(%b, %0, %a, %a) : (i32, i32, i32, i32) -> i32
  func.call @public(%1) : (i32) -> ()
  return %1 : i32
}
func.func private @add(%unused: i32, %x: i32, %y: i32, %alsoUnused: i32) -> i32 {
  %0 = arith.addi %x, %y : i32
  return %0 : i32
}
func.func @public(%unused: i32) {
  return
}
llvm.func @sink(%p: !llvm.ptr) {
  llvm.return
}
llvm.func @callsSink(%p: !llvm.ptr) {
  llvm.call @sink(%p) : (!llvm.ptr) -> ()
  llvm.return
}
