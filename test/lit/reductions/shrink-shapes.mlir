// Buffers, empty tensors, poison and splat constants get smaller static shapes
// where their uses verify: no dimensions first, then all sizes 1, then
// every size halved. A buffer indexed twice keeps two dimensions, one passed
// to a call keeps the callee's type, and a shape that prints no shorter
// ("4x2" for "8x4", "1x1" for "8x4") is not kept.
// RUN: kelvo-reduce %s --abort-on-invalid --quiet -j 1 --include shrink-shapes \
// RUN:   --test FileCheck --test-arg %s --test-arg --check-prefix=KEEP \
// RUN:   --test-arg --input-file -o %t.mlir
// RUN: FileCheck %s --input-file %t.mlir
// RUN: mlir-opt %t.mlir > /dev/null

// The test needs the first buffer at least two elements long.
// KEEP: memref.alloc() : memref<{{[2-9]|[1-9][0-9]+}}x

// CHECK-LABEL: func.func @f(
// CHECK:         memref.alloc() : memref<8x4xf32>
// CHECK:         memref.alloca() : memref<16xf32>
// CHECK:         tensor.empty() : tensor<1x1xf32>
// CHECK:         arith.constant dense<1.000000e+00> : vector<1xf32>
// CHECK:         memref.alloca() : memref<f32>
// CHECK:         ub.poison : tensor<i1>
func.func private @g(memref<16xf32>)
func.func @f(%i: index, %x: f32) -> (index, f32) {
  %c0 = arith.constant 0 : index
  %a = memref.alloc() : memref<16x8xf32>
  memref.store %x, %a[%i, %i] : memref<16x8xf32>
  %b = memref.alloca() : memref<16xf32>
  call @g(%b) : (memref<16xf32>) -> ()
  %t = tensor.empty() : tensor<40x60xf32>
  %d = tensor.dim %t, %c0 : tensor<40x60xf32>
  %v = arith.constant dense<1.0> : vector<16xf32>
  %e = vector.extract %v[0] : f32 from vector<16xf32>
  %s = memref.alloca() : memref<4x4xf32>
  %p = ub.poison : tensor<16x16xi1>
  return %d, %e : index, f32
}
