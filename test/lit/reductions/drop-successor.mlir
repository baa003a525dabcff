// The successors of an unknown dialect's branch go, one or several at once,
// with the blocks only they reached; the operands stay, since MLIR ties none
// of them to a successor. A block that another way still reaches stays, and
// so do the branches of known dialects, which other reductions take.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --allow-unregistered-dialect --include drop-successor \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt --allow-unregistered-dialect %t.mlir > /dev/null

// KEEP: "x.work"
// KEEP: "x.shared"
// KEEP: cf.cond_br

// CHECK-LABEL: "x.design"() ({
// CHECK-NEXT:    %[[C:.*]] = "x.cond"() : () -> i1
// CHECK-NEXT:    "x.br"(%[[C]])[^bb1] : (i1) -> ()
// CHECK-NEXT:  ^bb1:  // pred: ^bb0
// CHECK-NEXT:    "x.work"() : () -> ()
// CHECK-NEXT:    "x.jump"()[^bb2] : () -> ()
// CHECK-NEXT:  ^bb2:  // pred: ^bb1
// CHECK-NEXT:    "x.shared"() : () -> ()
// CHECK-NEXT:    "x.end"() : () -> ()
// CHECK-NEXT:  }) : () -> ()
// CHECK-LABEL: func.func @f(%arg0: i1) {
// CHECK-NEXT:    cf.cond_br %arg0, ^bb1, ^bb2
"x.design"() ({
^entry:
  %c = "x.cond"() : () -> i1
  "x.br"(%c)[^work, ^other, ^shared] : (i1) -> ()
^work:
  "x.work"() : () -> ()
  "x.jump"()[^shared] : () -> ()
^other:
  "x.other"() : () -> ()
  "x.end"() : () -> ()
^shared:
  "x.shared"() : () -> ()
  "x.end"() : () -> ()
}) : () -> ()
func.func @f(%c: i1) {
  cf.cond_br %c, ^a, ^b
^a:
  return
^b:
  return
}
