// Region-holding operations give way to one of their regions: the branch of
// an scf.if that the test needs, the body of an scf.execute_region, a case
// of an scf.index_switch. Conditions that only they used go too.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include inline-region \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: arith.subi
// KEEP: arith.muli
// KEEP: arith.xori

// CHECK-LABEL: func.func @f(
// CHECK-NEXT:    %[[S:.*]] = arith.subi %arg0, %arg1 : i32
// CHECK-NEXT:    %[[M:.*]] = arith.muli %[[S]], %arg1 : i32
// CHECK-NEXT:    %[[X:.*]] = arith.xori %[[M]], %arg0 : i32
// CHECK-NEXT:    return %[[X]] : i32
// CHECK-NEXT:  }
func.func @f(%a: i32, %b: i32, %i: index) -> i32 {
  %c = arith.cmpi slt, %a, %b : i32
  %0 = scf.if %c -> i32 {
    %s = arith.addi %a, %b : i32
    scf.yield %s : i32
  } else {
    %s = arith.subi %a, %b : i32
    scf.yield %s : i32
  }
  %1 = scf.execute_region -> i32 {
    %m = arith.muli %0, %b : i32
    scf.yield %m : i32
  }
  %2 = scf.index_switch %i -> i32
  case 0 {
    %x = arith.xori %1, %a : i32
    scf.yield %x : i32
  }
  default {
    scf.yield %b : i32
  }
  return %2 : i32
}
