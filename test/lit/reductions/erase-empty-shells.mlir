// Operations without results that hold nothing but terminators go whole: an
// empty nested module, a nest of them, a kernel module without kernels, a
// branch on nothing with the condition only it used, an unknown dialect's
// wrapper around an empty block. A shell that something refers to stays, as
// does one the test needs, and so does the top-level module.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --allow-unregistered-dialect --include erase-empty-shells \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt --allow-unregistered-dialect %t.mlir > /dev/null

// KEEP: scf.if %arg1

// CHECK-LABEL: module attributes {kelvo.refs = [@named]} {
// CHECK-NEXT:    module @named {
// CHECK-NEXT:    }
// CHECK-NEXT:    func.func @f(%arg0: i32, %arg1: i1) {
// CHECK-NEXT:      scf.if %arg1 {
// CHECK-NEXT:      }
// CHECK-NEXT:      return
// CHECK-NEXT:    }
// CHECK-NEXT:    "x.design"() ({
// CHECK-NEXT:      "x.unit"() : () -> ()
// CHECK-NEXT:      "x.end"() : () -> ()
// CHECK-NEXT:    }) : () -> ()
// CHECK-NEXT:  }
module attributes {kelvo.refs = [@named]} {
  module {
  }
  module attributes {x.wrapper} {
    module {
      module {
      }
    }
  }
  module @named {
  }
  gpu.module @kernels {
  }
  func.func @f(%a: i32, %c: i1) {
    %0 = arith.constant 0 : i32
    %1 = arith.cmpi eq, %a, %0 : i32
    scf.if %1 {
    }
    scf.if %c {
    }
    return
  }
  "x.design"() ({
    "x.unit"() : () -> ()
    "x.shell"() ({
    ^bb0(%p: i8):
      "x.end"() : () -> ()
    }) : () -> ()
    "x.end"() : () -> ()
  }) : () -> ()
}
