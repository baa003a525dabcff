// Predecessors of a block that holds only a branch go straight to its
// successor, passing what they passed the block where the branch passed the
// block's arguments, and values from elsewhere as they were. A block whose
// argument its successor uses stays, as does a block branching to itself.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include bypass-block \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: arith.muli

// CHECK-LABEL: func.func @f(%arg0: i32, %arg1: i32, %arg2: i1) -> i32 {
// CHECK-NEXT:    %[[C:.*]] = arith.constant 7 : i32
// CHECK-NEXT:    cf.cond_br %arg2, ^bb1(%arg0, %[[C]] : i32, i32), ^bb1(%arg1, %[[C]] : i32, i32)
// CHECK-NEXT:  ^bb1(%[[X:.*]]: i32, %[[Y:.*]]: i32):
// CHECK-NEXT:    %[[M:.*]] = arith.muli %[[X]], %[[Y]] : i32
// CHECK-NEXT:    return %[[M]] : i32
// CHECK-NEXT:  }
func.func @f(%a: i32, %b: i32, %c: i1) -> i32 {
  %seven = arith.constant 7 : i32
  cf.cond_br %c, ^hop(%a : i32), ^hop(%b : i32)
^hop(%h: i32):
  cf.br ^end(%h, %seven : i32, i32)
^end(%x: i32, %y: i32):
  %m = arith.muli %x, %y : i32
  return %m : i32
}

// CHECK-LABEL: func.func @g(%arg0: i32, %arg1: i1) -> i32 {
// CHECK-NEXT:    cf.cond_br %arg1, ^bb1(%arg0 : i32), ^bb3
// CHECK-NEXT:  ^bb1(%[[H:.*]]: i32):
// CHECK-NEXT:    cf.br ^bb2
// CHECK-NEXT:  ^bb2:
// CHECK-NEXT:    %[[M:.*]] = arith.muli %[[H]], %[[H]] : i32
// CHECK-NEXT:    return %[[M]] : i32
// CHECK-NEXT:  ^bb3:
// CHECK-NEXT:    cf.br ^bb3
// CHECK-NEXT:  }
func.func @g(%a: i32, %c: i1) -> i32 {
  cf.cond_br %c, ^hop(%a : i32), ^spin
^hop(%h: i32):
  cf.br ^end
^end:
  %m = arith.muli %h, %h : i32
  return %m : i32
^spin:
  cf.br ^spin
}

// CHECK-LABEL: llvm.func @l(%arg0: i64, %arg1: i1) -> i64 {
// CHECK-NEXT:    llvm.cond_br %arg1, ^bb1(%arg0 : i64), ^bb1(%arg0 : i64)
// CHECK-NEXT:  ^bb1(%[[V:.*]]: i64):
// CHECK-NEXT:    %[[M:.*]] = llvm.mul %[[V]], %[[V]] : i64
// CHECK-NEXT:    llvm.return %[[M]] : i64
// CHECK-NEXT:  }
llvm.func @l(%n: i64, %c: i1) -> i64 {
  llvm.cond_br %c, ^left, ^right
^left:
  llvm.br ^end(%n : i64)
^right:
  llvm.br ^end(%n : i64)
^end(%v: i64):
  %m = llvm.mul %v, %v : i64
  llvm.return %m : i64
}
