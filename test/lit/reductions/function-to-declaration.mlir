// Function bodies go, leaving private declarations that the calls still
// name; a body that the interestingness test needs stays as it is.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include function-to-declaration \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: call @callee

// CHECK-LABEL: func.func @main(
// CHECK-NEXT:    %[[C:.*]] = call @callee(%arg0) : (i32) -> i32
// CHECK-NEXT:    %[[S:.*]] = arith.addi %[[C]], %arg0 : i32
// CHECK-NEXT:    return %[[S]] : i32
// CHECK-NEXT:  }
// CHECK-NEXT:  func.func private @callee(i32) -> i32
// CHECK-NEXT:  func.func private @other(f32) -> f32
// CHECK-NEXT:  func.func private @declared(i32)
// CHECK-NEXT:  }
func.func @main(%a: i32) -> i32 {
  %0 = func.call @callee(%a) : (i32) -> i32
  %1 = arith.addi %0, %a : i32
  return %1 : i32
}
func.func @callee(%x: i32) -> i32 {
  %0 = arith.muli %x, %x : i32
  return %0 : i32
}
func.func private @other(%x: f32) -> f32 {
  %0 = arith.addf %x, %x : f32
  return %0 : f32
}
func.func private @declared(i32)
