// Rewrites stay clear of what would break the IR: arith has no constant of a
// signed or unsigned integer (poison stands in), a call that ends its block
// cannot go, a constant cannot open an unwind destination, whose landing pad
// comes first, and a variadic call holds its callee's type, which a pruned
// argument would leave stale.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 \
// RUN:   --include erase-symbol-with-uses --include replace-with-zero \
// RUN:   --include replace-with-poison --include prune-function-arguments \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: func.func @signed
// KEEP: llvm.func @unwinds
// KEEP: llvm.invoke @thrower
// KEEP: llvm.call @sink(%
// KEEP: llvm.call @variadic

// CHECK-LABEL: func.func @signed() -> si8 {
// CHECK-NEXT:    %[[POISON:.*]] = ub.poison : si8
// CHECK-NEXT:    return %[[POISON]] : si8

// CHECK-LABEL: llvm.func @unwinds(
// CHECK-NEXT:    llvm.mlir.constant
// CHECK-NEXT:    llvm.invoke @thrower()
// CHECK:       ^bb2:
// CHECK-NEXT:    llvm.landingpad

// CHECK-LABEL: llvm.func @callsVariadic(
// CHECK:         llvm.call @variadic(%{{.*}}, %{{.*}}) vararg(!llvm.func<i32 (i32, i32, ...)>)
module {
  func.func private @signedSource() -> si8
  func.func @signed() -> si8 {
    %0 = func.call @signedSource() : () -> si8
    return %0 : si8
  }

  llvm.func @__gxx_personality_v0(...) -> i32
  llvm.func @thrower() -> i32
  llvm.func @sink(i32)
  llvm.func @unwinds(%x: i32) -> i32 attributes {personality = @__gxx_personality_v0} {
    %0 = llvm.invoke @thrower() to ^bb1 unwind ^bb2 : () -> i32
  ^bb1:
    llvm.return %0 : i32
  ^bb2:
    %1 = llvm.landingpad cleanup : !llvm.struct<(ptr, i32)>
    %2 = llvm.mul %x, %x : i32
    %3 = llvm.add %2, %x : i32
    llvm.call @sink(%3) : (i32) -> ()
    llvm.return %x : i32
  }

  llvm.func @variadic(%a: i32, %b: i32, ...) -> i32 {
    %0 = llvm.mlir.constant(0 : i32) : i32
    llvm.return %0 : i32
  }
  llvm.func @callsVariadic(%x: i32) -> i32 {
    %0 = llvm.mlir.constant(1 : i32) : i32
    %1 = llvm.call @variadic(%x, %0) vararg(!llvm.func<i32 (i32, i32, ...)>) : (i32, i32) -> i32
    llvm.return %1 : i32
  }
}
