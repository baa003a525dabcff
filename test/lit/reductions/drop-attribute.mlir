// Discardable attributes go unless the test needs them; inherent attributes
// stay.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include drop-attribute \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: needed

// CHECK:      module {
// CHECK-NEXT:   func.func @f(%arg0: i32) -> i32 attributes {needed} {
// CHECK-NEXT:     %[[A:.*]] = arith.addi %arg0, %arg0 : i32
// CHECK-NEXT:     %[[B:.*]] = arith.addi %[[A]], %arg0 overflow<nsw> : i32
// CHECK-NEXT:     return %[[B]] : i32
// CHECK-NEXT:   }
// CHECK-NEXT: }
module attributes {test.unused = 1 : i32} {
  func.func @f(%a: i32) -> i32 attributes {llvm.emit_c_interface, needed} {
    %0 = arith.addi %a, %a {annotation = "x"} : i32
    %1 = arith.addi %0, %a overflow<nsw> : i32
    return %1 : i32
  }
}
