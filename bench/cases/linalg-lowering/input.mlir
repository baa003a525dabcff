// Kernels in linalg on buffers: named operations and generic ones with
// their indexing maps, local buffers from memref.alloc, fills and copies.

#id1 = affine_map<(d0) -> (d0)>
#id2 = affine_map<(d0, d1) -> (d0, d1)>
#row = affine_map<(d0, d1) -> (d0)>
#tr = affine_map<(d0, d1) -> (d1, d0)>

func.func @relu(%in: memref<256xf32>, %out: memref<256xf32>) {
  %zero = arith.constant 0.0 : f32
  linalg.generic {indexing_maps = [#id1, #id1], iterator_types = ["parallel"]}
      ins(%in : memref<256xf32>) outs(%out : memref<256xf32>) {
  ^bb0(%x: f32, %y: f32):
    %m = arith.maximumf %x, %zero : f32
    linalg.yield %m : f32
  }
  return
}

func.func @gemm(%a: memref<64x32xf32>, %b: memref<32x48xf32>) -> memref<64x48xf32> {
  %zero = arith.constant 0.0 : f32
  %c = memref.alloc() : memref<64x48xf32>
  linalg.fill ins(%zero : f32) outs(%c : memref<64x48xf32>)
  linalg.matmul ins(%a, %b : memref<64x32xf32>, memref<32x48xf32>)
                outs(%c : memref<64x48xf32>)
  return %c : memref<64x48xf32>
}

func.func @bias_add(%x: memref<64x48xf32>, %bias: memref<64xf32>) {
  linalg.generic {indexing_maps = [#row, #id2], iterator_types = ["parallel", "parallel"]}
      ins(%bias : memref<64xf32>) outs(%x : memref<64x48xf32>) {
  ^bb0(%b: f32, %v: f32):
    %s = arith.addf %v, %b : f32
    linalg.yield %s : f32
  }
  return
}

func.func @row_max(%x: memref<64x48xf32>) -> memref<64xf32> {
  %lowest = arith.constant -3.40282347E+38 : f32
  %out = memref.alloc() : memref<64xf32>
  linalg.fill ins(%lowest : f32) outs(%out : memref<64xf32>)
  linalg.generic {indexing_maps = [#id2, #row], iterator_types = ["parallel", "reduction"]}
      ins(%x : memref<64x48xf32>) outs(%out : memref<64xf32>) {
  ^bb0(%v: f32, %acc: f32):
    %m = arith.maximumf %acc, %v : f32
    linalg.yield %m : f32
  }
  return %out : memref<64xf32>
}

func.func @softmax_denominator(%x: memref<64x48xf32>, %max: memref<64xf32>) -> memref<64xf32> {
  %zero = arith.constant 0.0 : f32
  %sum = memref.alloc() : memref<64xf32>
  linalg.fill ins(%zero : f32) outs(%sum : memref<64xf32>)
  linalg.generic {indexing_maps = [#id2, #row, #row], iterator_types = ["parallel", "reduction"]}
      ins(%x, %max : memref<64x48xf32>, memref<64xf32>) outs(%sum : memref<64xf32>) {
  ^bb0(%v: f32, %m: f32, %acc: f32):
    %d = arith.subf %v, %m : f32
    %e = math.exp %d : f32
    %s = arith.addf %acc, %e : f32
    linalg.yield %s : f32
  }
  return %sum : memref<64xf32>
}

func.func @transpose(%x: memref<64x48xf32>) -> memref<48x64xf32> {
  %t = memref.alloc() : memref<48x64xf32>
  linalg.generic {indexing_maps = [#tr, #id2], iterator_types = ["parallel", "parallel"]}
      ins(%x : memref<64x48xf32>) outs(%t : memref<48x64xf32>) {
  ^bb0(%v: f32, %o: f32):
    linalg.yield %v : f32
  }
  return %t : memref<48x64xf32>
}

func.func @clip(%x: memref<48x64xf32>, %lo: f32, %hi: f32) {
  linalg.generic {indexing_maps = [#id2], iterator_types = ["parallel", "parallel"]}
      outs(%x : memref<48x64xf32>) {
  ^bb0(%v: f32):
    %a = arith.maximumf %v, %lo : f32
    %b = arith.minimumf %a, %hi : f32
    linalg.yield %b : f32
  }
  return
}

func.func @copy_scaled(%src: memref<48x64xf32>, %factor: f32) -> memref<48x64xf32> {
  %dst = memref.alloc() : memref<48x64xf32>
  linalg.copy ins(%src : memref<48x64xf32>) outs(%dst : memref<48x64xf32>)
  linalg.generic {indexing_maps = [#id2], iterator_types = ["parallel", "parallel"]}
      outs(%dst : memref<48x64xf32>) {
  ^bb0(%v: f32):
    %s = arith.mulf %v, %factor : f32
    linalg.yield %s : f32
  }
  return %dst : memref<48x64xf32>
}

func.func @dot(%a: memref<256xf32>, %b: memref<256xf32>) -> f32 {
  %zero = arith.constant 0.0 : f32
  %acc = memref.alloc() : memref<f32>
  linalg.fill ins(%zero : f32) outs(%acc : memref<f32>)
  linalg.dot ins(%a, %b : memref<256xf32>, memref<256xf32>) outs(%acc : memref<f32>)
  %r = memref.load %acc[] : memref<f32>
  memref.dealloc %acc : memref<f32>
  return %r : f32
}

func.func @layer(%a: memref<64x32xf32>, %b: memref<32x48xf32>, %bias: memref<64xf32>,
                 %lo: f32, %hi: f32) -> memref<48x64xf32> {
  %c = call @gemm(%a, %b) : (memref<64x32xf32>, memref<32x48xf32>) -> memref<64x48xf32>
  call @bias_add(%c, %bias) : (memref<64x48xf32>, memref<64xf32>) -> ()
  %m = call @row_max(%c) : (memref<64x48xf32>) -> memref<64xf32>
  %s = call @softmax_denominator(%c, %m) : (memref<64x48xf32>, memref<64xf32>) -> memref<64xf32>
  %t = call @transpose(%c) : (memref<64x48xf32>) -> memref<48x64xf32>
  call @clip(%t, %lo, %hi) : (memref<48x64xf32>, f32, f32) -> ()
  memref.dealloc %m : memref<64xf32>
  memref.dealloc %s : memref<64xf32>
  memref.dealloc %c : memref<64x48xf32>
  return %t : memref<48x64xf32>
}
