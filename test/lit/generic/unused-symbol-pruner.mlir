// Symbols that nothing references go, public or not, and with them what
// they contain; referenced ones stay.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include unused-symbol-pruner \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir

// KEEP: @caller

// CHECK:     func.func @caller
// CHECK:     func.func @callee
// CHECK-NOT: @unreferenced
func.func @caller() attributes {target = @callee} {
  return
}
func.func @callee() {
  return
}
func.func @unreferenced() {
  %0 = arith.constant 1 : i32
  return
}
