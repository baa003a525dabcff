// Results that no call uses go, from the function's type, its returns and its
// calls. Each result goes alone first, leaving what computed it to the
// pruners: a producer the test needs (a loop that is the behaviour) stays
// while its result goes. Where that is rejected, the result goes with the
// producers only it used. An llvm.func returns void instead.
// RUN: split-file %s %t
// RUN: kelvo-reduce %t/calls.mlir --abort-on-invalid --quiet -j 1 \
// RUN:   --include prune-function-results --test FileCheck \
// RUN:   --test-arg %t/calls.mlir --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t/calls.out
// RUN: FileCheck %t/calls.mlir --input-file %t/calls.out
// RUN: mlir-opt %t/calls.out > /dev/null
// RUN: kelvo-reduce %t/second-try.mlir --abort-on-invalid --quiet -j 1 \
// RUN:   --include prune-function-results --test sh \
// RUN:   --test-arg %t/no-dead-muli.sh -o %t/second-try.out
// RUN: FileCheck %t/second-try.mlir --input-file %t/second-try.out
// RUN: kelvo-reduce %t/llvm.mlir --abort-on-invalid --quiet -j 1 \
// RUN:   --include prune-function-results --test FileCheck \
// RUN:   --test-arg %t/llvm.mlir --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t/llvm.out
// RUN: FileCheck %t/llvm.mlir --input-file %t/llvm.out
// RUN: mlir-opt %t/llvm.out > /dev/null

//--- calls.mlir
// KEEP: arith.addi
// KEEP: scf.if

// The entry point's result goes first, since nothing calls it; its calls
// stay, but nothing uses what they return, so the results of the functions
// they called go too. The branch that computed a result stays without it.
// CHECK-LABEL: func.func @main(%arg0: i32) {
// CHECK-NEXT:    call @pair(%arg0) : (i32) -> ()
// CHECK-NEXT:    call @public(%arg0) : (i32) -> ()
// CHECK-NEXT:    return
// CHECK-NEXT:  }
// CHECK-NEXT:  func.func private @pair(%arg0: i32) {
// CHECK-NEXT:    %{{.*}} = arith.muli %arg0, %arg0 : i32
// CHECK-NEXT:    %{{.*}} = arith.addi %arg0, %arg0 : i32
// CHECK-NEXT:    return
// CHECK-NEXT:  }
// CHECK-NEXT:  func.func @public(%arg0: i32) {
// CHECK-NEXT:    return
// CHECK-NEXT:  }
// CHECK-NEXT:  func.func @branch(%arg0: i1, %arg1: i32) {
// CHECK-NEXT:    %{{.*}} = scf.if %arg0 -> (i32) {
// CHECK:         return
// CHECK-NEXT:  }
func.func @main(%a: i32) -> i32 {
  %0:2 = func.call @pair(%a) : (i32) -> (i32, i32)
  %1:2 = func.call @public(%a) : (i32) -> (i32, i32)
  return %1#0 : i32
}
func.func private @pair(%x: i32) -> (i32, i32) {
  %m = arith.muli %x, %x : i32
  %s = arith.addi %x, %x : i32
  return %m, %s : i32, i32
}
func.func @public(%x: i32) -> (i32, i32) {
  return %x, %x : i32, i32
}
func.func @branch(%c: i1, %x: i32) -> i32 {
  %0 = scf.if %c -> i32 {
    scf.yield %x : i32
  } else {
    scf.yield %x : i32
  }
  return %0 : i32
}

//--- no-dead-muli.sh
# Interesting while the addition stays and a multiplication, if any, is
# still returned: a result that goes alone leaves its producer dead.
grep -q "arith.addi" "$1" || exit 1
grep -q "arith.muli" "$1" || exit 0
grep -q "return %0, " "$1"

//--- second-try.mlir
// The product goes with its result, the sum's result alone.
// CHECK-LABEL: func.func @f(%arg0: i32) {
// CHECK-NEXT:    %{{.*}} = arith.addi %arg0, %arg0 : i32
// CHECK-NEXT:    return
// CHECK-NEXT:  }
func.func @f(%x: i32) -> (i32, i32) {
  %m = arith.muli %x, %x : i32
  %s = arith.addi %x, %x : i32
  return %m, %s : i32, i32
}

//--- llvm.mlir
// KEEP: llvm.add

// CHECK-LABEL: llvm.func @f(%arg0: i32) {
// CHECK-NEXT:    %{{.*}} = llvm.add %arg0, %arg0 : i32
// CHECK-NEXT:    llvm.return
// CHECK-NEXT:  }
// CHECK-NEXT:  llvm.func @g(%arg0: i32) {
// CHECK-NEXT:    llvm.call @f(%arg0) : (i32) -> ()
// CHECK-NEXT:    llvm.return
// CHECK-NEXT:  }
llvm.func @f(%a: i32) -> i32 {
  %0 = llvm.add %a, %a : i32
  llvm.return %0 : i32
}
llvm.func @g(%a: i32) {
  %0 = llvm.call @f(%a) : (i32) -> i32
  llvm.return
}
