// A block that its only predecessor branches to unconditionally joins that
// predecessor, its arguments replaced by what the branch passed; a chain of
// them becomes one block. A block with two predecessors, and a loop back to
// itself, stay.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include merge-blocks \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: arith.muli
// KEEP: llvm.mul

// CHECK-LABEL: func.func @f(%arg0: i32, %arg1: i1) -> i32 {
// CHECK-NEXT:    %[[A:.*]] = arith.addi %arg0, %arg0 : i32
// CHECK-NEXT:    %[[M:.*]] = arith.muli %[[A]], %arg0 : i32
// CHECK-NEXT:    cf.cond_br %arg1, ^bb1(%[[M]] : i32), ^bb1(%arg0 : i32)
// CHECK-NEXT:  ^bb1(%[[J:.*]]: i32):
// CHECK-NEXT:    %[[S:.*]] = arith.subi %[[J]], %arg0 : i32
// CHECK-NEXT:    cf.br ^bb2
// CHECK-NEXT:  ^bb2:
// CHECK-NEXT:    cf.br ^bb2
// CHECK-NEXT:  }
func.func @f(%a: i32, %c: i1) -> i32 {
  %0 = arith.addi %a, %a : i32
  cf.br ^second(%0 : i32)
^second(%x: i32):
  %m = arith.muli %x, %a : i32
  cf.br ^third
^third:
  cf.cond_br %c, ^join(%m : i32), ^join(%a : i32)
^join(%j: i32):
  %s = arith.subi %j, %a : i32
  cf.br ^spin
^spin:
  cf.br ^spin
}

// CHECK-LABEL: llvm.func @g(%arg0: i64) -> i64 {
// CHECK-NEXT:    %[[M:.*]] = llvm.mul %arg0, %arg0 : i64
// CHECK-NEXT:    llvm.return %[[M]] : i64
// CHECK-NEXT:  }
llvm.func @g(%n: i64) -> i64 {
  llvm.br ^next(%n : i64)
^next(%v: i64):
  %m = llvm.mul %v, %v : i64
  llvm.br ^last
^last:
  llvm.return %m : i64
}
