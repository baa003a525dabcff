// Whole subtrees of an instance hierarchy go in one candidate each: a module
// goes with every instance of it and everything below it that nothing else
// instantiates, in a graph region where an instance may be used before it is
// defined. A module that an inner reference to one of its instances names
// stays.
// RUN: kelvo-reduce %s --abort-on-invalid -j 1 \
// RUN:   --include erase-call-subtree \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir 2>%t.log
// RUN: FileCheck %s --input-file %t.mlir
// RUN: FileCheck %s --check-prefix=RUNS --input-file %t.log

// KEEP: hw.module private @Deep(
// KEEP: hw.module private @Mid(
// KEEP: hw.instance "deep" @Deep(
// KEEP: hw.module @Top(
// KEEP: hw.instance "mid" @Mid(

// CHECK-NOT: @Big
// CHECK-NOT: @Small
// CHECK-NOT: @Shared
// CHECK:     hw.module private @Named(
// CHECK:     hw.module private @Deep(
// CHECK:     hw.module private @Mid(
// CHECK-DAG:   %[[ZERO:.*]] = arith.constant 0 : i8
// CHECK-DAG:   hw.instance "deep" @Deep(%[[ZERO]])
// CHECK:     hw.module @Top(
// CHECK-DAG:   hw.instance "named" @Named({{.*}}) {inner_sym = "named"}
// CHECK-DAG:   hw.instance "mid" @Mid(
// CHECK-NOT: @Big
// CHECK-NOT: @Small
// CHECK-NOT: @Shared

// @Shared goes with both of its instances in one kept candidate, @Big with
// @Small below it in another. Erasing @Deep alone goes untested: erasing it
// with @Small, which a keep took, was rejected.
// RUNS: erase-call-subtree [[#]] 5 2 0
module attributes {kelvo.refs = [#hw.innerNameRef<@Top::@named>]} {
  hw.module private @Small(%a: i8) -> (i8) {
    hw.output %a : i8
  }
  hw.module private @Big(%a: i8) -> (i8) {
    %0 = hw.instance "small0" @Small(%a) : (i8) -> i8
    hw.output %0 : i8
  }
  hw.module private @Shared(%a: i8) -> (i8) {
    hw.output %a : i8
  }
  hw.module private @Named(%a: i8) -> (i8) {
    hw.output %a : i8
  }
  hw.module private @Deep(%a: i8) -> (i8) {
    hw.output %a : i8
  }
  hw.module private @Mid(%a: i8) -> (i8) {
    %1 = hw.instance "big" @Big(%0) : (i8) -> i8
    %0 = hw.instance "shared1" @Shared(%a) : (i8) -> i8
    %2 = hw.instance "deep" @Deep(%1) : (i8) -> i8
    hw.output %2 : i8
  }
  hw.module @Top(%x: i8) -> (i8) {
    %0 = hw.instance "named" @Named(%x) {inner_sym = "named"} : (i8) -> i8
    %1 = hw.instance "shared0" @Shared(%0) : (i8) -> i8
    %2 = hw.instance "mid" @Mid(%1) : (i8) -> i8
    hw.output %2 : i8
  }
}
