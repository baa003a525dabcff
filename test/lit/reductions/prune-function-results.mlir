// Results that no call uses go, from the function's type, its returns and its
// calls; what only those returns used goes too.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include prune-function-results \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: arith.addi

// The entry point's result goes first, since nothing calls it; then nothing
// uses what the calls return, so the calls go with it, and so do the results
// of the functions they called.
// CHECK-LABEL: func.func @main(%arg0: i32) {
// CHECK-NEXT:    return
// CHECK-NEXT:  }
// CHECK-NEXT:  func.func private @pair(%arg0: i32) -> i32 {
// CHECK-NEXT:    %[[S:.*]] = arith.addi %arg0, %arg0 : i32
// CHECK-NEXT:    return %[[S]] : i32
// CHECK-NEXT:  }
// CHECK-NEXT:  func.func @public(%arg0: i32) {
// CHECK-NEXT:    return
func.func @main(%a: i32) -> i32 {
  %0:2 = func.call @pair(%a) : (i32) -> (i32, i32)
  %1:2 = func.call @pair(%0#1) : (i32) -> (i32, i32)
  %2:2 = func.call @public(%1#1) : (i32) -> (i32, i32)
  return %2#0 : i32
}
func.func private @pair(%x: i32) -> (i32, i32) {
  %m = arith.muli %x, %x : i32
  %s = arith.addi %x, %x : i32
  return %m, %s : i32, i32
}
func.func @public(%x: i32) -> (i32, i32) {
  return %x, %x : i32, i32
}
