// Conditional branches and switches of cf and llvm become branches to the
// one successor the test needs; the blocks only the other ways reached go
// with them, and so do conditions nothing else uses. A dead block that uses
// a value of such a block holds it back; erase-unreachable-blocks takes both.
// RUN: split-file %s %t
// RUN: kelvo-reduce %t/cf.mlir --abort-on-invalid --quiet -j 1 \
// RUN:   --include make-branch-unconditional --test FileCheck \
// RUN:   --test-arg %t/cf.mlir --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t/cf.out
// RUN: FileCheck %t/cf.mlir --input-file %t/cf.out
// RUN: mlir-opt %t/cf.out > /dev/null
// RUN: kelvo-reduce %t/cf.out --abort-on-invalid --quiet -j 1 \
// RUN:   --include erase-unreachable-blocks --test FileCheck \
// RUN:   --test-arg %t/cf.mlir --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t/cf.dead
// RUN: FileCheck %t/cf.mlir --check-prefix=DEAD --input-file %t/cf.dead
// RUN: kelvo-reduce %t/llvm.mlir --abort-on-invalid --quiet -j 1 \
// RUN:   --include make-branch-unconditional --test FileCheck \
// RUN:   --test-arg %t/llvm.mlir --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t/llvm.out
// RUN: FileCheck %t/llvm.mlir --input-file %t/llvm.out
// RUN: mlir-translate --mlir-to-llvmir %t/llvm.out > /dev/null

//--- cf.mlir
// KEEP: arith.xori

// CHECK-LABEL: func.func @f(%arg0: i32, %arg1: i32, %arg2: i1) -> i32 {
// CHECK-NEXT:    cf.br ^bb1
// CHECK-NEXT:  ^bb1:
// CHECK-NEXT:    cf.br ^bb2
// CHECK-NEXT:  ^bb2:
// CHECK-NEXT:    %[[X:.*]] = arith.xori %arg0, %arg1 : i32
// CHECK-NEXT:    cf.br ^bb4(%[[X]] : i32)
// CHECK-NEXT:  ^bb3:
// CHECK-NEXT:    %[[M:.*]] = arith.muli %arg0, %arg1 : i32
// CHECK-NEXT:    cf.br ^bb4(%[[M]] : i32)
// CHECK-NEXT:  ^bb4(%[[R:.*]]: i32):
// CHECK-NEXT:    return %[[R]] : i32
// CHECK-NEXT:  ^bb5:
// CHECK-NEXT:    %{{.*}} = arith.addi %[[M]], %[[M]] : i32
// CHECK-NEXT:    cf.br ^bb5
// CHECK-NEXT:  }

// DEAD-LABEL: func.func @f(%arg0: i32, %arg1: i32, %arg2: i1) -> i32 {
// DEAD-NEXT:    cf.br ^bb1
// DEAD-NEXT:  ^bb1:
// DEAD-NEXT:    cf.br ^bb2
// DEAD-NEXT:  ^bb2:
// DEAD-NEXT:    %[[X:.*]] = arith.xori %arg0, %arg1 : i32
// DEAD-NEXT:    cf.br ^bb3(%[[X]] : i32)
// DEAD-NEXT:  ^bb3(%[[R:.*]]: i32):
// DEAD-NEXT:    return %[[R]] : i32
// DEAD-NEXT:  }
func.func @f(%a: i32, %b: i32, %c: i1) -> i32 {
  %c0 = arith.constant 0 : i32
  %cond = arith.cmpi slt, %a, %b : i32
  cf.cond_br %cond, ^then, ^else
^then:
  cf.switch %a : i32, [
    default: ^exit(%c0 : i32),
    3: ^hit
  ]
^hit:
  %x = arith.xori %a, %b : i32
  cf.br ^exit(%x : i32)
^else:
  %m = arith.muli %a, %b : i32
  cf.br ^exit(%m : i32)
^exit(%r: i32):
  return %r : i32
^dead:
  %d = arith.addi %m, %m : i32
  cf.br ^dead
}

//--- llvm.mlir
// KEEP: llvm.mul

// A loop behind a constant false: whichever way is taken into it, its own
// branch then leaves it for good, and the switch takes its default.
// CHECK-LABEL: llvm.func @g(%arg0: i64) -> i64 {
// CHECK-NEXT:    %[[ONE:.*]] = llvm.mlir.constant(1 : i64) : i64
// CHECK-NEXT:    llvm.br ^bb1(%[[ONE]] : i64)
// CHECK-NEXT:  ^bb1(%{{.*}}: i64):
// CHECK-NEXT:    llvm.br ^bb2
// CHECK-NEXT:  ^bb2:
// CHECK-NEXT:    llvm.br ^bb3
// CHECK-NEXT:  ^bb3:
// CHECK-NEXT:    %[[M:.*]] = llvm.mul %arg0, %arg0 : i64
// CHECK-NEXT:    llvm.return %[[M]] : i64
// CHECK-NEXT:  }
llvm.func @g(%n: i64) -> i64 {
  %false = llvm.mlir.constant(false) : i1
  %one = llvm.mlir.constant(1 : i64) : i64
  llvm.cond_br %false, ^loop(%one : i64), ^exit
^loop(%i: i64):
  %next = llvm.add %i, %one : i64
  %done = llvm.icmp "sge" %next, %n : i64
  llvm.cond_br %done, ^exit, ^loop(%next : i64)
^exit:
  llvm.switch %n : i64, ^ret [
    7: ^other
  ]
^other:
  llvm.return %one : i64
^ret:
  %m = llvm.mul %n, %n : i64
  llvm.return %m : i64
}
