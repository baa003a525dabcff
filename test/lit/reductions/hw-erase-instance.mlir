// An instance goes, its users fed a zero constant, or poison for an unsigned
// port, which arith has no constant of; an instance that an inner reference
// names stays.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include hw-erase-instance \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir

// KEEP: hw.instance "keep"

// CHECK-LABEL: hw.module @Top
// CHECK-DAG:     %[[ZERO:.*]] = arith.constant 0 : i8
// CHECK-DAG:     %[[KEPT:.*]] = hw.instance "keep" @Leaf(%arg0)
// CHECK-DAG:     %[[NAMED:.*]] = hw.instance "named" @Leaf(%[[KEPT]]) {inner_sym = "named"}
// CHECK:         hw.output %[[NAMED]], %[[ZERO]] : i8, i8
// CHECK-NOT:   hw.instance "drop"
// CHECK-LABEL: hw.module @Unsigned(
// CHECK-NEXT:    %[[POISON:.*]] = ub.poison : ui8
// CHECK-NEXT:    hw.output %[[POISON]] : ui8
module attributes {kelvo.refs = [#hw.innerNameRef<@Top::@named>]} {
  hw.module @Leaf(%a: i8) -> (i8) {
    hw.output %a : i8
  }
  hw.module @Top(%x: i8) -> (i8, i8) {
    %0 = hw.instance "keep" @Leaf(%x) : (i8) -> i8
    %1 = hw.instance "named" @Leaf(%0) {inner_sym = "named"} : (i8) -> i8
    %2 = hw.instance "drop" @Leaf(%x) : (i8) -> i8
    hw.output %1, %2 : i8, i8
  }
  hw.module @UnsignedLeaf(%a: ui8) -> (ui8) {
    hw.output %a : ui8
  }
  hw.module @Unsigned(%x: ui8) -> (ui8) {
    %0 = hw.instance "dropUnsigned" @UnsignedLeaf(%x) : (ui8) -> ui8
    hw.output %0 : ui8
  }
}
