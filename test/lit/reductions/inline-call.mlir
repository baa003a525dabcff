// A chain of functions that only pass a call on collapses into its first
// caller, each callee erased with its one call; a function with two calls
// stays, and so does the call of a cycle, which inlining cannot remove.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include inline-call \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: arith.muli
// KEEP: call @loop

// CHECK-LABEL: func.func @main(%arg0: i32) -> i32 {
// CHECK-NEXT:    %[[A:.*]] = arith.addi %arg0, %arg0 : i32
// CHECK-NEXT:    %[[M:.*]] = arith.muli %[[A]], %[[A]] : i32
// CHECK-NEXT:    %[[S:.*]] = call @shared(%[[M]]) : (i32) -> i32
// CHECK-NEXT:    %[[T:.*]] = call @shared(%[[S]]) : (i32) -> i32
// CHECK-NEXT:    %[[L:.*]] = call @loop(%[[T]]) : (i32) -> i32
// CHECK-NEXT:    return %[[L]] : i32
// CHECK-NEXT:  }
// CHECK-NEXT:  func.func private @shared(
// CHECK:       func.func private @loop(%arg0: i32) -> i32 {
// CHECK-NEXT:    %[[R:.*]] = call @loop(%arg0) : (i32) -> i32
// CHECK-NEXT:    return %[[R]] : i32
// CHECK-NEXT:  }
// CHECK-NOT:   func.func
module {
  func.func @main(%a: i32) -> i32 {
    %0 = call @first(%a) : (i32) -> i32
    return %0 : i32
  }
  func.func private @first(%a: i32) -> i32 {
    %0 = arith.addi %a, %a : i32
    %1 = call @second(%0) : (i32) -> i32
    return %1 : i32
  }
  func.func private @second(%a: i32) -> i32 {
    %0 = arith.muli %a, %a : i32
    %1 = call @shared(%0) : (i32) -> i32
    %2 = call @shared(%1) : (i32) -> i32
    %3 = call @loop(%2) : (i32) -> i32
    return %3 : i32
  }
  func.func private @shared(%a: i32) -> i32 {
    return %a : i32
  }
  func.func private @loop(%a: i32) -> i32 {
    %0 = call @back(%a) : (i32) -> i32
    return %0 : i32
  }
  func.func private @back(%a: i32) -> i32 {
    %0 = call @loop(%a) : (i32) -> i32
    return %0 : i32
  }
}
