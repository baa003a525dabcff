// Block arguments go with the operands passed for them: a value that every
// predecessor passes takes the argument's place, a loop-carried value that
// only passes the argument back counts as agreeing, and arguments given
// different values become a zero of their type, or poison where the type
// has none. Arguments of entry blocks stay.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include drop-block-argument \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: arith.muli
// KEEP: llvm.load

// CHECK-LABEL: func.func @f(%arg0: i32, %arg1: i32, %arg2: i1) -> i32 {
// CHECK-NEXT:    %[[Z:.*]] = arith.constant 0 : i32
// CHECK-NEXT:    cf.cond_br %arg2, ^bb1, ^bb1
// CHECK-NEXT:  ^bb1:
// CHECK-NEXT:    %[[M:.*]] = arith.muli %arg0, %[[Z]] : i32
// CHECK-NEXT:    cf.cond_br %arg2, ^bb1, ^bb2
// CHECK-NEXT:  ^bb2:
// CHECK-NEXT:    return %[[M]] : i32
// CHECK-NEXT:  }
func.func @f(%a: i32, %b: i32, %c: i1) -> i32 {
  cf.cond_br %c, ^body(%a, %a : i32, i32), ^body(%a, %b : i32, i32)
^body(%same: i32, %differs: i32):
  %m = arith.muli %same, %differs : i32
  cf.cond_br %c, ^body(%same, %m : i32, i32), ^exit(%m : i32)
^exit(%r: i32):
  return %r : i32
}

// CHECK-LABEL: llvm.func @g(%arg0: !llvm.ptr, %arg1: !llvm.ptr, %arg2: i1) -> i32 {
// CHECK-NEXT:    %[[P:.*]] = {{.*}}poison : !llvm.ptr
// CHECK-NEXT:    llvm.cond_br %arg2, ^bb1, ^bb1
// CHECK-NEXT:  ^bb1:
// CHECK-NEXT:    %[[V:.*]] = llvm.load %[[P]] : !llvm.ptr -> i32
// CHECK-NEXT:    llvm.return %[[V]] : i32
// CHECK-NEXT:  }
llvm.func @g(%p: !llvm.ptr, %q: !llvm.ptr, %c: i1) -> i32 {
  llvm.cond_br %c, ^load(%p : !llvm.ptr), ^load(%q : !llvm.ptr)
^load(%ptr: !llvm.ptr):
  %v = llvm.load %ptr : !llvm.ptr -> i32
  llvm.return %v : i32
}
