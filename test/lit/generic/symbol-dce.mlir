// Private symbols that nothing references go; public ones stay.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include symbol-dce \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir

// KEEP: func.func @kept

// CHECK:     func.func @kept
// CHECK:     func.func private @used
// CHECK-NOT: @dead
func.func @kept() {
  func.call @used() : () -> ()
  return
}
func.func private @used() {
  return
}
func.func private @dead() {
  return
}
