// Use cycles of a graph region that nothing live uses go, each group at
// once; a cycle that feeds the output or holds an inner symbol stays, and so
// does a dead chain without a cycle, which the pruners take.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include erase-dead-cycles \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir

// KEEP: hw.module @Top

// CHECK-LABEL: hw.module @Top(%arg0: i8) -> i8 {
// CHECK-NEXT:    %[[LIVE:.*]] = arith.xori %[[LIVE2:.*]], %arg0 : i8
// CHECK-NEXT:    %[[LIVE2]] = arith.addi %[[LIVE]], %arg0 : i8
// CHECK-NEXT:    %[[NAMED:.*]] = hw.wire %[[NAMED2:.*]] {inner_sym = "named"} : i8
// CHECK-NEXT:    %[[NAMED2]] = arith.subi %[[NAMED]], %arg0 : i8
// CHECK-NEXT:    %[[CHAIN:.*]] = arith.muli %arg0, %arg0 : i8
// CHECK-NEXT:    %{{.*}} = arith.addi %[[CHAIN]], %arg0 : i8
// CHECK-NEXT:    hw.output %[[LIVE2]] : i8
// CHECK-NEXT:  }
hw.module @Top(%x: i8) -> (i8) {
  %live = arith.xori %live2, %x : i8
  %live2 = arith.addi %live, %x : i8
  %a = arith.xori %b, %x : i8
  %b = arith.andi %a, %x : i8
  %use = arith.ori %b, %x : i8
  %self = arith.xori %self, %x : i8
  %named = hw.wire %named2 {inner_sym = "named"} : i8
  %named2 = arith.subi %named, %x : i8
  %chain = arith.muli %x, %x : i8
  %end = arith.addi %chain, %x : i8
  hw.output %live2 : i8
}
