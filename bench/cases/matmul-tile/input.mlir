// Tile kernels of a blocked matrix product on buffers, in the style of the
// upstream tests of the linalg lowerings: a square tile product with its
// accumulator, the elementwise and reduction kernels around it, and the
// driver that calls them.

#id2 = affine_map<(d0, d1) -> (d0, d1)>
#row = affine_map<(d0, d1) -> (d0)>

func.func @tile_product(%a: memref<32x32xf32>, %b: memref<32x32xf32>, %c: memref<32x32xf32>, %beta: f32) {
  %zero = arith.constant 0.0 : f32
  %acc = memref.alloc() {alignment = 64 : i64} : memref<32x32xf32>
  linalg.fill ins(%zero : f32) outs(%acc : memref<32x32xf32>)
  linalg.matmul ins(%a, %b : memref<32x32xf32>, memref<32x32xf32>) outs(%acc : memref<32x32xf32>)
  linalg.generic {indexing_maps = [#id2, #id2], iterator_types = ["parallel", "parallel"]} ins(%acc : memref<32x32xf32>) outs(%c : memref<32x32xf32>) {
  ^bb0(%x: f32, %y: f32):
    %s = arith.mulf %y, %beta : f32
    %t = arith.addf %x, %s : f32
    linalg.yield %t : f32
  }
  memref.dealloc %acc : memref<32x32xf32>
  return
}

func.func @tile_add(%a: memref<32x32xf32>, %b: memref<32x32xf32>, %out: memref<32x32xf32>) {
  linalg.add ins(%a, %b : memref<32x32xf32>, memref<32x32xf32>) outs(%out : memref<32x32xf32>)
  return
}

func.func @tile_transpose(%in: memref<32x32xf32>, %out: memref<32x32xf32>) {
  linalg.transpose ins(%in : memref<32x32xf32>) outs(%out : memref<32x32xf32>) permutation = [1, 0]
  return
}

func.func @row_sums(%in: memref<32x32xf32>, %out: memref<32xf32>) {
  %zero = arith.constant 0.0 : f32
  linalg.fill ins(%zero : f32) outs(%out : memref<32xf32>)
  linalg.generic {indexing_maps = [#id2, #row], iterator_types = ["parallel", "reduction"]} ins(%in : memref<32x32xf32>) outs(%out : memref<32xf32>) {
  ^bb0(%x: f32, %acc: f32):
    %s = arith.addf %acc, %x : f32
    linalg.yield %s : f32
  }
  return
}

func.func @tile_matvec(%m: memref<32x32xf32>, %v: memref<32xf32>, %out: memref<32xf32>) {
  linalg.matvec ins(%m, %v : memref<32x32xf32>, memref<32xf32>) outs(%out : memref<32xf32>)
  return
}

func.func @tile_dot(%x: memref<32xf32>, %y: memref<32xf32>, %out: memref<f32>) {
  linalg.dot ins(%x, %y : memref<32xf32>, memref<32xf32>) outs(%out : memref<f32>)
  return
}

func.func @scale(%buf: memref<32x32xf32>, %factor: f32) {
  linalg.generic {indexing_maps = [#id2], iterator_types = ["parallel", "parallel"]} outs(%buf : memref<32x32xf32>) {
  ^bb0(%x: f32):
    %s = arith.mulf %x, %factor : f32
    linalg.yield %s : f32
  }
  return
}

func.func @driver(%a: memref<64x64xf32>, %b: memref<64x64xf32>, %c: memref<64x64xf32>) {
  %c0 = arith.constant 0 : index
  %c32 = arith.constant 32 : index
  %c64 = arith.constant 64 : index
  %one = arith.constant 1.0 : f32
  scf.for %i = %c0 to %c64 step %c32 {
    scf.for %j = %c0 to %c64 step %c32 {
      %ta = memref.alloc() : memref<32x32xf32>
      %tb = memref.alloc() : memref<32x32xf32>
      %tc = memref.alloc() : memref<32x32xf32>
      %sa = memref.subview %a[%i, 0] [32, 32] [1, 1] : memref<64x64xf32> to memref<32x32xf32, strided<[64, 1], offset: ?>>
      %sb = memref.subview %b[0, %j] [32, 32] [1, 1] : memref<64x64xf32> to memref<32x32xf32, strided<[64, 1], offset: ?>>
      memref.copy %sa, %ta : memref<32x32xf32, strided<[64, 1], offset: ?>> to memref<32x32xf32>
      memref.copy %sb, %tb : memref<32x32xf32, strided<[64, 1], offset: ?>> to memref<32x32xf32>
      func.call @tile_product(%ta, %tb, %tc, %one) : (memref<32x32xf32>, memref<32x32xf32>, memref<32x32xf32>, f32) -> ()
      func.call @scale(%tc, %one) : (memref<32x32xf32>, f32) -> ()
      %sc = memref.subview %c[%i, %j] [32, 32] [1, 1] : memref<64x64xf32> to memref<32x32xf32, strided<[64, 1], offset: ?>>
      memref.copy %tc, %sc : memref<32x32xf32> to memref<32x32xf32, strided<[64, 1], offset: ?>>
      memref.dealloc %ta : memref<32x32xf32>
      memref.dealloc %tb : memref<32x32xf32>
      memref.dealloc %tc : memref<32x32xf32>
    }
  }
  return
}
