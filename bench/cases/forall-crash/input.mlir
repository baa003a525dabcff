// Parallel loops on tensors and buffers, in the style of the upstream tests
// of the forall lowerings: host functions at the top, tiled kernels and
// helpers in nested modules, device code in GPU modules.

module attributes {gpu.container_module} {
  func.func private @use(index, index)

  func.func @two_dims(%ub1: index, %ub2: index) {
    scf.forall (%i, %j) in (%ub1, %ub2) {
      func.call @use(%i, %j) : (index, index) -> ()
    }
    return
  }

  func.func @mixed_bounds(%lb: index, %ub: index, %step: index) {
    scf.forall (%i, %j) = (%lb, 0) to (%ub, 64) step (%step, 8) {
      func.call @use(%i, %j) : (index, index) -> ()
    }
    return
  }

  func.func @tile_copy(%in: memref<128xf32>, %out: memref<128xf32>) {
    scf.forall (%i) in (4) {
      %off = affine.apply affine_map<(d0) -> (d0 * 32)>(%i)
      %src = memref.subview %in[%off] [32] [1] : memref<128xf32> to memref<32xf32, strided<[1], offset: ?>>
      %dst = memref.subview %out[%off] [32] [1] : memref<128xf32> to memref<32xf32, strided<[1], offset: ?>>
      memref.copy %src, %dst : memref<32xf32, strided<[1], offset: ?>> to memref<32xf32, strided<[1], offset: ?>>
    }
    return
  }

  func.func @scale_rows(%m: tensor<64xf32>, %w: f32, %rows: i64) -> (tensor<64xf32>, index) {
    %c0 = arith.constant 0 : index
    %count = arith.trunci %rows : i64 to i32
    %wide = arith.extui %count : i32 to i64
    %n = arith.index_cast %wide : i64 to index
    %init = tensor.empty() : tensor<64xf32>
    %filled = linalg.fill ins(%w : f32) outs(%init : tensor<64xf32>) -> tensor<64xf32>
    %0 = scf.forall (%i) in (64) shared_outs(%o = %filled) -> (tensor<64xf32>) {
      %acc = tensor.extract_slice %o[%i] [1] [1] : tensor<64xf32> to tensor<1xf32>
      %src = tensor.extract_slice %m[%i] [1] [1] : tensor<64xf32> to tensor<1xf32>
      %prod = linalg.mul ins(%acc, %src : tensor<1xf32>, tensor<1xf32>) outs(%acc : tensor<1xf32>) -> tensor<1xf32>
      scf.forall.in_parallel {
        tensor.parallel_insert_slice %prod into %o[%i] [1] [1] : tensor<1xf32> into tensor<64xf32>
      }
    }
    %d = tensor.dim %0, %c0 : tensor<64xf32>
    %r = arith.minui %d, %n : index
    return %0, %r : tensor<64xf32>, index
  }

  func.func @accumulate(%buf: memref<64xf32>, %n: index) -> f32 {
    %c0 = arith.constant 0 : index
    %c1 = arith.constant 1 : index
    %zero = arith.constant 0.0 : f32
    %sum = scf.for %i = %c0 to %n step %c1 iter_args(%acc = %zero) -> (f32) {
      %v = memref.load %buf[%i] : memref<64xf32>
      %s = arith.addf %acc, %v : f32
      scf.yield %s : f32
    }
    return %sum : f32
  }

  func.func @select_tile(%c: i1, %a: tensor<32xf32>, %b: tensor<32xf32>) -> tensor<32xf32> {
    %0 = scf.if %c -> (tensor<32xf32>) {
      scf.yield %a : tensor<32xf32>
    } else {
      scf.yield %b : tensor<32xf32>
    }
    return %0 : tensor<32xf32>
  }

  func.func @launch(%buf: memref<64xf32>) {
    %c1 = arith.constant 1 : index
    %c64 = arith.constant 64 : index
    gpu.launch_func @kernels::@double blocks in (%c1, %c1, %c1) threads in (%c64, %c1, %c1) args(%buf : memref<64xf32>)
    return
  }

  gpu.module @kernels {
    gpu.func @double(%buf: memref<64xf32>) kernel {
      %tid = gpu.thread_id x
      %v = memref.load %buf[%tid] : memref<64xf32>
      %s = arith.addf %v, %v : f32
      memref.store %s, %buf[%tid] : memref<64xf32>
      gpu.return
    }
  }

  gpu.module @reserved_kernels {
  }

  module attributes {transform.with_named_sequence} {
    func.func @tiled_matmul(%a: tensor<8x16xf32>, %b: tensor<16x4xf32>, %c: tensor<8x4xf32>) -> tensor<8x4xf32> {
      %0 = linalg.matmul ins(%a, %b : tensor<8x16xf32>, tensor<16x4xf32>) outs(%c : tensor<8x4xf32>) -> tensor<8x4xf32>
      return %0 : tensor<8x4xf32>
    }
    module {
      func.func @relu(%t: tensor<64xf32>) -> tensor<64xf32> {
        %zero = arith.constant 0.0 : f32
        %e = tensor.empty() : tensor<64xf32>
        %0 = linalg.generic {indexing_maps = [affine_map<(d0) -> (d0)>, affine_map<(d0) -> (d0)>], iterator_types = ["parallel"]} ins(%t : tensor<64xf32>) outs(%e : tensor<64xf32>) {
        ^bb0(%x: f32, %y: f32):
          %m = arith.maximumf %x, %zero : f32
          linalg.yield %m : f32
        } -> tensor<64xf32>
        return %0 : tensor<64xf32>
      }
    }
  }

  module {
    module {
      func.func @strided(%m: memref<?xf32, strided<[2], offset: ?>>, %n: index) {
        %c0 = arith.constant 0 : index
        %c1 = arith.constant 1 : index
        %zero = arith.constant 0.0 : f32
        scf.parallel (%i) = (%c0) to (%n) step (%c1) {
          memref.store %zero, %m[%i] : memref<?xf32, strided<[2], offset: ?>>
          scf.reduce
        }
        return
      }
    }
    gpu.module @nested_kernels {
      gpu.func @nop() kernel {
        gpu.return
      }
    }
  }
}
