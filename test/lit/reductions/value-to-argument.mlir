// A value the test needs only as some value of its type becomes a new
// argument of its function, and what only computed it goes: a chain of
// casts, a constant, a value inside a loop. Functions that something calls
// or refers to keep their signature, and a value of a type an llvm.func
// cannot take stays.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include value-to-argument \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: affine.for
// KEEP: memref.store
// KEEP: arith.muli
// KEEP: call @callee(
// KEEP: llvm.store

// CHECK-LABEL: func.func @entry(%arg0: memref<?xf32>, %arg1: i64, %arg2: index, %arg3: f32) {
// CHECK-NEXT:    affine.for %[[I:.*]] = 0 to %arg2 {
// CHECK-NEXT:      memref.store %arg3, %arg0[%[[I]]] : memref<?xf32>
// CHECK-NEXT:    }
// CHECK-NEXT:    return
// CHECK-LABEL: func.func private @callee(%arg0: i32) -> i32 {
// CHECK-NEXT:    %[[C:.*]] = arith.constant 3 : i32
// CHECK-NEXT:    %[[M:.*]] = arith.muli %arg0, %[[C]] : i32
// CHECK-LABEL: llvm.func @store(%arg0: !llvm.ptr, %arg1: i32) {
// CHECK-NEXT:    llvm.store %arg1, %arg0 : i32, !llvm.ptr
func.func @entry(%buf: memref<?xf32>, %count: i64) {
  %narrow = arith.trunci %count : i64 to i32
  %wide = arith.extsi %narrow : i32 to i64
  %n = arith.index_cast %wide : i64 to index
  affine.for %i = 0 to %n {
    %v = arith.constant 1.0 : f32
    memref.store %v, %buf[%i] : memref<?xf32>
  }
  return
}
func.func private @callee(%x: i32) -> i32 {
  %c = arith.constant 3 : i32
  %m = arith.muli %x, %c : i32
  return %m : i32
}
func.func @caller(%x: i32) -> i32 {
  %r = func.call @callee(%x) : (i32) -> i32
  return %r : i32
}
llvm.func @store(%p: !llvm.ptr) {
  %0 = llvm.mlir.constant(7 : i32) : i32
  llvm.store %0, %p : i32, !llvm.ptr
  llvm.return
}
