// Visibilities go where the public symbol verifies: a definition may be
// public, at the top or nested; a declaration must stay private, and one
// such refusal does not keep the others. Those of symbols that something
// refers to go within the rounds, the others once the rounds are done.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include drop-visibility \
// RUN:   --include drop-unused-visibility \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: call @helper
// KEEP: call @external

// CHECK-LABEL: module {
// CHECK-NEXT:    func.func @helper() {
// CHECK:         func.func private @external()
// CHECK-NEXT:    module @inner {
// CHECK-NEXT:      func.func @nested() {
// CHECK:         func.func @main() {
module {
  func.func private @helper() {
    return
  }
  func.func private @external()
  module @inner {
    func.func nested @nested() {
      return
    }
  }
  func.func @main() {
    call @helper() : () -> ()
    call @external() : () -> ()
    return
  }
}
