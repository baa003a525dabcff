// Unused operations go on their own, leaving their producers: an unused wire
// whose input the test needs goes although the pruner, which would take the
// input with it, cannot remove it. Terminators, operations that an inner
// reference or a symbol reference names, and operations whose bodies hold
// such names stay.
// RUN: split-file %s %t
// RUN: kelvo-reduce %t/hw.mlir --abort-on-invalid --quiet -j 1 \
// RUN:   --include operation-pruner --include erase-unused-op --test FileCheck \
// RUN:   --test-arg %t/hw.mlir --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t/hw.out
// RUN: FileCheck %t/hw.mlir --input-file %t/hw.out
// RUN: kelvo-reduce %t/func.mlir --abort-on-invalid --quiet -j 1 \
// RUN:   --include erase-unused-op --test FileCheck \
// RUN:   --test-arg %t/func.mlir --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t/func.out
// RUN: FileCheck %t/func.mlir --input-file %t/func.out
// RUN: mlir-opt %t/func.out > /dev/null

//--- hw.mlir
// KEEP: arith.constant 42

// CHECK-LABEL: hw.module @Top(%arg0: i8) -> i8 {
// CHECK-NEXT:    %{{.*}} = arith.constant 42 : i8
// CHECK-NEXT:    %{{.*}} = hw.wire %arg0 {inner_sym = "named"} : i8
// CHECK-NEXT:    hw.output %arg0 : i8
// CHECK-NEXT:  }
module attributes {kelvo.refs = [#hw.innerNameRef<@Top::@named>]} {
  hw.module @Top(%x: i8) -> (i8) {
    %c = arith.constant 42 : i8
    %w = hw.wire %c : i8
    %named = hw.wire %x {inner_sym = "named"} : i8
    %spare = hw.wire %x {inner_sym = "spare"} : i8
    hw.output %x : i8
  }
}

//--- func.mlir
// KEEP: arith.muli
// KEEP: constant @ext

// CHECK-LABEL: func.func private @ext(i32) -> i32
// CHECK-LABEL: func.func @f(%arg0: i32, %arg1: memref<4xi32>) {
// CHECK-NEXT:    %{{.*}} = arith.muli %arg0, %arg0 : i32
// CHECK-NEXT:    return
// CHECK-NEXT:  }
// CHECK-LABEL: func.func @g() -> ((i32) -> i32) {
// CHECK-NEXT:    %[[F:.*]] = constant @ext : (i32) -> i32
// CHECK-NEXT:    return %[[F]] : (i32) -> i32
// CHECK-NEXT:  }
func.func private @ext(i32) -> i32
func.func @f(%a: i32, %m: memref<4xi32>) {
  %c0 = arith.constant 0 : index
  %p = arith.muli %a, %a : i32
  memref.store %p, %m[%c0] : memref<4xi32>
  %r = func.call @ext(%p) : (i32) -> i32
  return
}
func.func @g() -> ((i32) -> i32) {
  %f = func.constant @ext : (i32) -> i32
  return %f : (i32) -> i32
}
