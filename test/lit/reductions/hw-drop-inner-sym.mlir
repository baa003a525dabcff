// Inner symbols that no inner reference names go, after which the operation
// pruner removes the wires and the instance that nothing uses; the named
// wire keeps its inner symbol and stays, and so does the instance the test
// needs, without its inner symbol.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include hw-drop-inner-sym --include operation-pruner \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: kelvo-reduce --list-reductions | FileCheck %s --check-prefix=LIST

// KEEP: hw.instance "keep"

// CHECK-LABEL: hw.module @Top
// CHECK-NEXT:    %[[W:.*]] = hw.wire %arg0 {inner_sym = "named"} : i8
// CHECK-NEXT:    %[[K:.*]] = hw.instance "keep" @Leaf(%[[W]]) : (i8) -> i8
// CHECK-NEXT:    hw.output %[[K]] : i8
// CHECK-NEXT:  }

// LIST: {{^}}30 hw-drop-inner-sym - dialect hw removes an inner symbol that no inner reference names
module attributes {kelvo.refs = [#hw.innerNameRef<@Top::@named>,
                                 #hw.innerNameRef<@Leaf::@spare>]} {
  hw.module @Leaf(%a: i8) -> (i8) {
    hw.output %a : i8
  }
  hw.module @Top(%x: i8) -> (i8) {
    %named = hw.wire %x {inner_sym = "named"} : i8
    %spare = hw.wire %x {inner_sym = "spare"} : i8
    %0 = hw.instance "keep" @Leaf(%named) {inner_sym = "keep"} : (i8) -> i8
    %1 = hw.instance "drop" @Leaf(%spare) {inner_sym = "drop"} : (i8) -> i8
    hw.output %0 : i8
  }
}
