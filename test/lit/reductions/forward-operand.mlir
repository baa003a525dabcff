// Results hand their uses to operands of their type, in SSA and graph
// regions, and the operations this leaves dead go at once; what the test
// needs and what has nothing to forward stay as they are. The hardware part
// is checked by kelvo-reduce's own verification, which mlir-opt cannot do.
// RUN: split-file %s %t
// RUN: kelvo-reduce %t/func.mlir --abort-on-invalid --quiet -j 1 \
// RUN:   --include forward-operand --test FileCheck --test-arg %t/func.mlir \
// RUN:   --test-arg --check-prefix=KEEP --test-arg --input-file -o %t/func.out
// RUN: FileCheck %t/func.mlir --input-file %t/func.out
// RUN: mlir-opt %t/func.out > /dev/null
// RUN: kelvo-reduce %t/hw.mlir --abort-on-invalid --quiet -j 1 \
// RUN:   --include forward-operand --test FileCheck --test-arg %t/hw.mlir \
// RUN:   --test-arg --check-prefix=KEEP --test-arg --input-file -o %t/hw.out
// RUN: FileCheck %t/hw.mlir --input-file %t/hw.out

//--- func.mlir
// KEEP: arith.muli

// CHECK-LABEL: func.func @f(%arg0: i32, %arg1: i32) -> i32 {
// CHECK-NEXT:    %[[M:.*]] = arith.muli %arg0, %arg1 : i32
// CHECK-NEXT:    return %[[M]] : i32
// CHECK-NEXT:  }
func.func @f(%a: i32, %b: i32) -> i32 {
  %0 = arith.addi %a, %b : i32
  %1 = arith.muli %0, %b : i32
  %2 = arith.shli %1, %a : i32
  %3 = arith.subi %2, %b : i32
  return %3 : i32
}

// CHECK-LABEL: func.func @g(%arg0: f32, %arg1: f32) -> i1 {
// CHECK-NEXT:    %[[C:.*]] = arith.cmpf olt, %arg0, %arg1 : f32
// CHECK-NEXT:    return %[[C]] : i1
// CHECK-NEXT:  }
func.func @g(%x: f32, %y: f32) -> i1 {
  %0 = arith.cmpf olt, %x, %y : f32
  return %0 : i1
}

//--- hw.mlir
// KEEP: arith.xori

// The xori reads the wire defined after it; the wire goes, its input taken.
// CHECK-LABEL: hw.module @m(%arg0: i8) -> i8 {
// CHECK-NEXT:    %[[X:.*]] = arith.xori %arg0, %arg0 : i8
// CHECK-NEXT:    hw.output %[[X]] : i8
// CHECK-NEXT:  }
hw.module @m(%in: i8) -> (i8) {
  %x = arith.xori %w, %in : i8
  %w = hw.wire %in : i8
  hw.output %x : i8
}
