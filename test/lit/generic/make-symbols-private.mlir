// Symbols below the top level become private although that adds bytes: the
// reduction declares that it may grow the module.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include make-symbols-private \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir

// KEEP: func.func

// CHECK: func.func private @a
// CHECK: func.func private @b
func.func @a() {
  return
}
func.func nested @b() {
  return
}
