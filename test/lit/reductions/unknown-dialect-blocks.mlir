// The block reductions take the blocks of unknown dialects' branches as MLIR
// does: an unregistered operation that ends a block may be its terminator,
// and one with successors is a branch whose operands MLIR ties to nothing.
// Arguments nothing needs go from the blocks such branches reach and from
// the entry block of an unknown operation; a jump without operands merges
// with a block only it reaches or is bypassed; unreachable blocks go; and an
// unknown operation that ends a block is never erased as unused. What MLIR
// does not tie to a dropped argument stays: the operand of the branch. (A
// used argument stays too: the zero that would stand in for it is larger.)
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --allow-unregistered-dialect --include drop-block-argument \
// RUN:   --include merge-blocks --include bypass-block \
// RUN:   --include erase-unreachable-blocks --include erase-unused-op \
// RUN:   --include operation-pruner \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt --allow-unregistered-dialect %t.mlir > /dev/null

// KEEP: "x.use"(%arg0)
// KEEP: "x.left"
// KEEP: "x.right"
// KEEP: "x.joined"
// KEEP: func.func @f

// CHECK-LABEL: "x.design"() ({
// CHECK-NEXT:  ^bb0(%arg0: i8):
// CHECK-NEXT:    "x.use"(%arg0) : (i8) -> ()
// CHECK-NEXT:    "x.br"(%arg0)[^bb1, ^bb2] : (i8) -> ()
// CHECK-NEXT:  ^bb1(%[[L:.*]]: i8):
// CHECK-NEXT:    "x.left"(%[[L]]) : (i8) -> ()
// CHECK-NEXT:    "x.jump"()[^bb3] : () -> ()
// CHECK-NEXT:  ^bb2:
// CHECK-NEXT:    "x.right"() : () -> ()
// CHECK-NEXT:    "x.jump"()[^bb3] : () -> ()
// CHECK-NEXT:  ^bb3:
// CHECK-NEXT:    "x.joined"() : () -> ()
// CHECK-NEXT:    "x.end"() : () -> ()
// CHECK-NEXT:  }) : () -> ()
// CHECK-NEXT:  func.func @f() {
// CHECK-NEXT:    "x.end"() : () -> ()
// CHECK-NEXT:  }
"x.design"() ({
^entry(%port: i8, %unusedPort: i8):
  "x.use"(%port) : (i8) -> ()
  "x.br"(%port)[^left, ^right] : (i8) -> ()
^left(%l: i8, %unused: i8):
  "x.left"(%l) : (i8) -> ()
  "x.jump"()[^hop] : () -> ()
^right:
  "x.right"() : () -> ()
  "x.jump"()[^hop] : () -> ()
^hop:
  "x.jump"()[^join] : () -> ()
^join:
  "x.joined"() : () -> ()
  "x.jump"()[^tail] : () -> ()
^tail:
  "x.end"() : () -> ()
^unreachable:
  "x.dead"() : () -> ()
  "x.end"() : () -> ()
}) : () -> ()
func.func @f() {
  "x.end"() : () -> ()
}
