// Results give their uses to earlier values of their type that dominate
// them: a zero written differently, in a block the first one dominates,
// joins the first. The values of the other arm of a branch do not dominate
// and are never taken, and operands are left to forward-operand.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include merge-values \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: llvm.mlir.constant(0 : index)
// KEEP: llvm.add
// KEEP: llvm.mul
// KEEP: llvm.sdiv
// KEEP: arith.divui

// CHECK-LABEL: llvm.func @f(%arg0: i64, %arg1: i1) -> i64 {
// CHECK-NEXT:    %[[Z:.*]] = llvm.mlir.constant(0 : index) : i64
// CHECK-NEXT:    %[[A:.*]] = llvm.add %arg0, %[[Z]] : i64
// CHECK-NEXT:    llvm.cond_br %arg1, ^bb1, ^bb2
// CHECK-NEXT:  ^bb1:
// CHECK-NEXT:    %[[M:.*]] = llvm.mul %[[A]], %[[Z]] : i64
// CHECK-NEXT:    llvm.br ^bb3(%[[M]] : i64)
// CHECK-NEXT:  ^bb2:
// CHECK-NEXT:    %[[D:.*]] = llvm.sdiv %[[A]], %arg0 : i64
// CHECK-NEXT:    llvm.br ^bb3(%[[D]] : i64)
// CHECK-NEXT:  ^bb3(%[[R:.*]]: i64):
// CHECK-NEXT:    llvm.return %[[R]] : i64
// CHECK-NEXT:  }
llvm.func @f(%n: i64, %c: i1) -> i64 {
  %z = llvm.mlir.constant(0 : index) : i64
  %a = llvm.add %n, %z : i64
  llvm.cond_br %c, ^left, ^right
^left:
  %z2 = arith.constant 0 : i64
  %m = llvm.mul %a, %z2 : i64
  llvm.br ^join(%m : i64)
^right:
  %d = llvm.sdiv %a, %n : i64
  llvm.br ^join(%d : i64)
^join(%r: i64):
  llvm.return %r : i64
}

// CHECK-LABEL: func.func @g(%arg0: index) -> index {
// CHECK-NEXT:    %[[Q:.*]] = arith.divui %arg0, %arg0 : index
// CHECK-NEXT:    return %[[Q]] : index
// CHECK-NEXT:  }
func.func @g(%i: index) -> index {
  %q = arith.divui %i, %i : index
  return %q : index
}
