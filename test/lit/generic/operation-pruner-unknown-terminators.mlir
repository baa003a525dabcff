// The library's pruner knows terminators by their registered trait, so
// kelvo-reduce declines its matches on an unknown operation that ends a
// block that needs a terminator: no candidate loses one, under
// --abort-on-invalid too. One that ends the top-level module, which takes no
// terminator, is pruned like any other.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --allow-unregistered-dialect --include operation-pruner \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt --allow-unregistered-dialect %t.mlir > /dev/null

// KEEP: "x.use"
// KEEP: "x.region"

// CHECK-LABEL: func.func @g
// CHECK-NEXT:    "x.use"
// CHECK-NEXT:    "x.end"() : () -> ()
// CHECK-NEXT:  }
// CHECK-NEXT:  "x.region"() ({
// CHECK-NEXT:    "x.yield"() : () -> ()
// CHECK-NEXT:  }) : () -> ()
// CHECK-NEXT: }
func.func @g(%a: i8) {
  "x.dead"() : () -> ()
  "x.use"(%a) : (i8) -> ()
  "x.end"() : () -> ()
}
"x.region"() ({
  "x.dead"() : () -> ()
  "x.yield"() : () -> ()
}) : () -> ()
"x.last"() : () -> ()
