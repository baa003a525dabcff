// Symbols get short placeholder names, once, after the other reductions;
// their references follow, those held by the top-level module included, and
// names that are placeholders or short stay.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include rename-symbols \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// KEEP: call

// CHECK:       module attributes {x.refs = [@Baz, @Qux::@Foo]} {
// CHECK-LABEL: func.func @Bar(
// CHECK-NEXT:    %[[A:.*]] = call @Baz(%arg0) : (i32) -> i32
// CHECK-NEXT:    %[[B:.*]] = call @Foo(%[[A]]) : (i32) -> i32
// CHECK-NEXT:    %[[C:.*]] = call @f(%[[B]]) : (i32) -> i32
// CHECK-NEXT:    return %[[C]] : i32
// CHECK-NEXT:  }
// CHECK-NEXT:  func.func private @Baz(
// CHECK:       func.func private @Foo(
// CHECK:       func.func private @f(
// CHECK:       module @Qux {
// CHECK-NEXT:    func.func @Foo()
module attributes {x.refs = [@someLongHelperName, @nestedModule::@nestedFunction]} {
func.func @entryPoint(%a: i32) -> i32 {
  %0 = func.call @someLongHelperName(%a) : (i32) -> i32
  %1 = func.call @Foo(%0) : (i32) -> i32
  %2 = func.call @f(%1) : (i32) -> i32
  return %2 : i32
}
func.func private @someLongHelperName(%x: i32) -> i32 {
  return %x : i32
}
func.func private @Foo(%x: i32) -> i32 {
  return %x : i32
}
func.func private @f(%x: i32) -> i32 {
  return %x : i32
}
module @nestedModule {
  func.func @nestedFunction() {
    return
  }
}
}
