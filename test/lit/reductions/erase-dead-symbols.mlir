// Private symbols that nothing live refers to go in whole chains, each
// chosen one with everything that refers to it: the chain above the leaf the
// test needs in one candidate, a diamond and a cycle, and an hw module with
// the module whose inner reference names it. What a live symbol refers to,
// by call, by attribute or by inner reference, stays, and so does what that
// refers to.
// RUN: kelvo-reduce %s --abort-on-invalid -j 1 \
// RUN:   --include erase-dead-symbols \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir 2>%t.log
// RUN: FileCheck %s --input-file %t.mlir
// RUN: FileCheck %s --check-prefix=RUNS --input-file %t.log

// KEEP: @leaf
// KEEP: hw.module private @Target(

// CHECK-NOT: @top
// CHECK-NOT: @mid
// CHECK-NOT: @apex
// CHECK-NOT: @west
// CHECK-NOT: @east
// CHECK-NOT: @base
// CHECK-NOT: @ping
// CHECK-NOT: @pong
// CHECK-NOT: @Prober
// CHECK:     func.func @main() -> i32 attributes {kelvo.uses = @pinned}
// CHECK:     func.func private @used(
// CHECK:     func.func private @pinned(
// CHECK:     func.func private @belowPinned(
// CHECK:     func.func private @leaf(
// CHECK:     hw.module private @Probed(
// CHECK:     hw.module private @Target(
// CHECK-NOT: @Prober

// The dead symbols in order, referrers first and ties in module order:
// @top @mid @leaf @apex @west @east @base @ping @pong @Prober @Target. All
// of them and the first half lose the leaf; the second half takes the
// diamond (@apex and @west with the chosen @east and @base), the cycle and
// @Prober. All that are left then go untested, since that would erase all
// that the rejected first half erased; @top and @mid go in one candidate,
// and @leaf and @Target alone are needed.
// RUNS: erase-dead-symbols [[#]] 5 2 0
module attributes {kelvo.probes = [#hw.innerNameRef<@Probed::@w>]} {
  func.func @main() -> i32 attributes {kelvo.uses = @pinned} {
    %0 = func.call @used() : () -> i32
    return %0 : i32
  }
  func.func private @used() -> i32 {
    %c1 = arith.constant 1 : i32
    return %c1 : i32
  }
  func.func private @pinned() {
    func.call @belowPinned() : () -> ()
    return
  }
  func.func private @belowPinned() {
    return
  }

  // A chain whose leaf holds what the test needs.
  func.func private @top() -> i32 {
    %0 = func.call @mid() : () -> i32
    return %0 : i32
  }
  func.func private @mid() -> i32 {
    %0 = func.call @leaf() : () -> i32
    return %0 : i32
  }
  func.func private @leaf() -> i32 {
    %c = arith.constant 987654321 : i32
    return %c : i32
  }

  // A diamond and a cycle.
  func.func private @apex() {
    func.call @west() : () -> ()
    func.call @east() : () -> ()
    return
  }
  func.func private @west() {
    func.call @base() : () -> ()
    return
  }
  func.func private @east() {
    func.call @base() : () -> ()
    return
  }
  func.func private @base() {
    return
  }
  func.func private @ping() {
    func.call @pong() : () -> ()
    return
  }
  func.func private @pong() {
    func.call @ping() : () -> ()
    return
  }

  // An inner reference from the module keeps @Probed; one from a dead module
  // ties @Target to it.
  hw.module private @Probed(%a: i8) -> (i8) {
    %w = hw.wire %a {inner_sym = "w"} : i8
    hw.output %w : i8
  }
  hw.module private @Prober(%a: i8) -> (i8) {
    %w = hw.wire %a {kelvo.probe = #hw.innerNameRef<@Target::@w>} : i8
    hw.output %w : i8
  }
  hw.module private @Target(%a: i8) -> (i8) {
    %w = hw.wire %a {inner_sym = "w"} : i8
    hw.output %w : i8
  }
}
