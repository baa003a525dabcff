// Discardable attributes go unless the test needs them; inherent attributes
// stay, and so do attributes that another operation's verifier requires: a
// kernel launch needs its callee marked as a kernel and its module marked as
// holding kernels. The name of an unknown dialect's operation goes when
// nothing refers to it.
// RUN: split-file %s %t
// RUN: kelvo-reduce %t/func.mlir --abort-on-invalid --quiet -j 1 \
// RUN:   --include drop-attribute --test FileCheck --test-arg %t/func.mlir \
// RUN:   --test-arg --check-prefix=KEEP --test-arg --input-file -o %t/func.out
// RUN: FileCheck %t/func.mlir --input-file %t/func.out
// RUN: mlir-opt %t/func.out > /dev/null
// RUN: kelvo-reduce %t/gpu.mlir --abort-on-invalid --quiet -j 1 \
// RUN:   --include drop-attribute --test FileCheck --test-arg %t/gpu.mlir \
// RUN:   --test-arg --check-prefix=KEEP --test-arg --input-file -o %t/gpu.out
// RUN: FileCheck %t/gpu.mlir --input-file %t/gpu.out
// RUN: mlir-opt %t/gpu.out > /dev/null
// RUN: kelvo-reduce %t/unknown.mlir --abort-on-invalid --quiet -j 1 \
// RUN:   --allow-unregistered-dialect --include drop-attribute --test FileCheck \
// RUN:   --test-arg %t/unknown.mlir --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t/unknown.out
// RUN: FileCheck %t/unknown.mlir --input-file %t/unknown.out

//--- func.mlir
// KEEP: needed

// CHECK:      module {
// CHECK-NEXT:   func.func @f(%arg0: i32) -> i32 attributes {needed} {
// CHECK-NEXT:     %[[A:.*]] = arith.addi %arg0, %arg0 : i32
// CHECK-NEXT:     %[[B:.*]] = arith.addi %[[A]], %arg0 overflow<nsw> : i32
// CHECK-NEXT:     return %[[B]] : i32
// CHECK-NEXT:   }
// CHECK-NEXT: }
module attributes {test.unused = 1 : i32} {
  func.func @f(%a: i32) -> i32 attributes {llvm.emit_c_interface, needed} {
    %0 = arith.addi %a, %a {annotation = "x"} : i32
    %1 = arith.addi %0, %a overflow<nsw> : i32
    return %1 : i32
  }
}

//--- gpu.mlir
// KEEP: gpu.launch_func

// CHECK:      module attributes {gpu.container_module} {
// CHECK-NEXT:   gpu.module @kernels {
// CHECK-NEXT:     gpu.func @k() kernel {
// CHECK-NEXT:       gpu.return
// CHECK-NEXT:     }
// CHECK-NEXT:   }
// CHECK-NEXT:   func.func @main() {
// CHECK-NEXT:     %[[C:.*]] = arith.constant 1 : index
// CHECK-NEXT:     gpu.launch_func @kernels::@k blocks in (%[[C]], %[[C]], %[[C]]) threads in (%[[C]], %[[C]], %[[C]])
// CHECK-NEXT:     return
// CHECK-NEXT:   }
// CHECK-NEXT: }
module attributes {gpu.container_module, test.unused} {
  gpu.module @kernels attributes {test.note = "k"} {
    gpu.func @k() kernel attributes {test.tag} { gpu.return }
  }
  func.func @main() {
    %c1 = arith.constant 1 : index
    gpu.launch_func @kernels::@k blocks in (%c1, %c1, %c1)
        threads in (%c1, %c1, %c1) {test.launch}
    return
  }
}

//--- unknown.mlir
// KEEP: "x.unit"
// KEEP: "x.user"() {ref = @named}

// CHECK:      "x.unit"() : () -> ()
// CHECK-NEXT: "x.unit"() {sym_name = "named"} : () -> ()
// CHECK-NEXT: "x.user"() {ref = @named} : () -> ()
"x.unit"() {sym_name = "free"} : () -> ()
"x.unit"() {sym_name = "named"} : () -> ()
"x.user"() {ref = @named} : () -> ()
