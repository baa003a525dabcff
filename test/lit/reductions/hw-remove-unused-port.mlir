// Unused ports go at the module and every instance, one after another: once
// @Leaf has lost %unused, @Top's %y feeds nothing and goes too. A module that
// a symbol reference holds keeps its ports.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include hw-remove-unused-port \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir

// KEEP: hw.module @Top({{.*}}) -> i8

// CHECK-LABEL: hw.module @Leaf(%arg0: i8) -> i8 {
// CHECK:         hw.output %arg0 : i8
// CHECK-LABEL: hw.module @Top(%arg0: i8) -> i8 {
// CHECK-NEXT:    %[[R:.*]] = hw.instance "l0" @Leaf(%arg0) : (i8) -> i8
// CHECK-NEXT:    hw.output %[[R]] : i8
// CHECK-LABEL: hw.module @Held(%arg0: i8)
module attributes {kelvo.held = @Held} {
  hw.module @Leaf(%a: i8, %unused: i16) -> (i8, i32) {
    %c = arith.constant 0 : i32
    hw.output %a, %c : i8, i32
  }
  hw.module @Top(%x: i8, %y: i16) -> (i8) {
    %0:2 = hw.instance "l0" @Leaf(%x, %y) : (i8, i16) -> (i8, i32)
    hw.output %0#0 : i8
  }
  hw.module @Held(%unused: i8) {
    hw.output
  }
}
