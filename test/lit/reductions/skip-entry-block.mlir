// An entry block that only branches hands the entry over to a successor, of
// an unknown dialect's branch or of a known one, and the blocks only the
// other ways reached go; the new entry takes the entry block's arguments. A
// successor with arguments of its own, or with other predecessors, cannot
// take over.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --allow-unregistered-dialect --include skip-entry-block \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt --allow-unregistered-dialect %t.mlir > /dev/null

// KEEP: "x.work"
// KEEP: arith.muli
// KEEP: arith.addi

// CHECK-LABEL: "x.design"() ({
// CHECK-NEXT:    "x.work"() : () -> ()
// CHECK-NEXT:    "x.end"() : () -> ()
// CHECK-NEXT:  }) : () -> ()
// CHECK-LABEL: func.func @f(%arg0: i32, %arg1: i1) -> i32 {
// CHECK-NEXT:    %[[M:.*]] = arith.muli %arg0, %arg0 : i32
// CHECK-NEXT:    return %[[M]] : i32
// CHECK-NEXT:  }
// CHECK-LABEL: func.func @loop(%arg0: i32) -> i32 {
// CHECK-NEXT:    cf.br ^bb1
"x.design"() ({
  "x.br"()[^other, ^work] : () -> ()
^other:
  "x.other"() : () -> ()
  "x.end"() : () -> ()
^work:
  "x.work"() : () -> ()
  "x.end"() : () -> ()
}) : () -> ()
func.func @f(%x: i32, %c: i1) -> i32 {
  cf.cond_br %c, ^mul, ^pass(%x : i32)
^mul:
  %m = arith.muli %x, %x : i32
  return %m : i32
^pass(%y: i32):
  return %y : i32
}
func.func @loop(%x: i32) -> i32 {
  cf.br ^head
^head:
  %s = arith.addi %x, %x : i32
  %c = arith.cmpi eq, %s, %x : i32
  cf.cond_br %c, ^head, ^exit
^exit:
  return %s : i32
}
