// Dead operations go, with the producers that only they used; live ones and
// terminators stay.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include operation-pruner \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: arith.muli

// CHECK-LABEL: func.func @f
// CHECK-NEXT:    %[[M:.*]] = arith.muli
// CHECK-NEXT:    return %[[M]]
func.func @f(%a: i32, %b: i32) -> i32 {
  %0 = arith.addi %a, %b : i32
  %1 = arith.subi %0, %b : i32
  %2 = arith.xori %1, %a : i32
  %3 = arith.muli %a, %b : i32
  return %3 : i32
}
