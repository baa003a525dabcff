// Blocks that no branch from the entry reaches go; dead blocks that branch to
// each other and use each other's values go together. A dead block the test
// needs stays, and with it the dead blocks it uses values of or is reached
// from.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include erase-unreachable-blocks \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: arith.remsi

// CHECK-LABEL: func.func @f(%arg0: i32) -> i32 {
// CHECK-NEXT:    return %arg0 : i32
// CHECK-NEXT:  ^bb1:
// CHECK-NEXT:    %[[K:.*]] = arith.muli %arg0, %arg0 : i32
// CHECK-NEXT:    cf.br ^bb2
// CHECK-NEXT:  ^bb2:
// CHECK-NEXT:    %{{.*}} = arith.remsi %[[K]], %arg0 : i32
// CHECK-NEXT:    cf.br ^bb2
// CHECK-NEXT:  }
func.func @f(%a: i32) -> i32 {
  return %a : i32
^loop1(%x: i32):
  %y = arith.addi %x, %z : i32
  cf.br ^loop2(%y : i32)
^loop2(%w: i32):
  %z = arith.subi %w, %y : i32
  cf.br ^loop1(%z : i32)
^feeder:
  %k = arith.muli %a, %a : i32
  cf.br ^needed
^needed:
  %r = arith.remsi %k, %a : i32
  cf.br ^needed
}

// CHECK-LABEL: llvm.func @g(%arg0: i64) -> i64 {
// CHECK-NEXT:    llvm.return %arg0 : i64
// CHECK-NEXT:  }
llvm.func @g(%n: i64) -> i64 {
  llvm.return %n : i64
^dead:
  %m = llvm.mul %n, %n : i64
  llvm.cond_br %m_is, ^dead, ^dead2
^dead2:
  %m_is = llvm.icmp "eq" %m, %n : i64
  llvm.br ^dead
}
