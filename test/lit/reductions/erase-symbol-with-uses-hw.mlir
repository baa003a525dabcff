// Hardware modules go with their instances, in graph regions where an
// instance may be used before it is defined; a module with an instance that
// an inner reference names stays.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include erase-symbol-with-uses \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir

// KEEP: hw.module @Top
// KEEP: hw.wire

// CHECK-LABEL: hw.module @Named(
// CHECK:       hw.module @Top(
// CHECK-DAG:     hw.wire %[[ZERO:.*]] {inner_sym = "w"} : i8
// CHECK-DAG:     %[[ZERO]] = arith.constant 0 : i8
// CHECK-DAG:     %[[N:.*]] = hw.instance "named" @Named(%arg0) {inner_sym = "named"}
// CHECK:         hw.output %[[N]] : i8
// CHECK-NOT:   @Leaf
// CHECK-NOT:   @Mid
module attributes {kelvo.refs = [#hw.innerNameRef<@Top::@named>]} {
  hw.module @Leaf(%a: i8) -> (i8) {
    hw.output %a : i8
  }
  hw.module @Mid(%a: i8) -> (i8) {
    %0 = hw.instance "leaf" @Leaf(%a) : (i8) -> i8
    hw.output %0 : i8
  }
  hw.module @Named(%a: i8) -> (i8) {
    hw.output %a : i8
  }
  hw.module @Top(%x: i8) -> (i8) {
    %w = hw.wire %1 {inner_sym = "w"} : i8
    %0 = hw.instance "named" @Named(%x) {inner_sym = "named"} : (i8) -> i8
    %1 = hw.instance "mid" @Mid(%x) : (i8) -> i8
    hw.output %0 : i8
  }
}
