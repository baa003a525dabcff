func.func @gemm_relu_0(%A: memref<64x64xf32>, %B: memref<64x64xf32>, %C: memref<64x64xf32>, %alpha: f32) {
  affine.for %i = 0 to 64 {
    affine.for %j = 0 to 64 {
      %acc0 = affine.load %C[%i, %j] : memref<64x64xf32>
      %sum = affine.for %k = 0 to 64 iter_args(%acc = %acc0) -> (f32) {
        %a = affine.load %A[%i, %k] : memref<64x64xf32>
        %b = affine.load %B[%k, %j] : memref<64x64xf32>
        %p = arith.mulf %a, %b : f32
        %t0 = arith.subf %p, %alpha : f32
        %t1 = arith.mulf %t0, %alpha : f32
        %t2 = arith.maximumf %t1, %alpha : f32
        %t3 = arith.addf %t2, %alpha : f32
        %t4 = arith.addf %t3, %alpha : f32
        %t5 = arith.addf %t4, %alpha : f32
        %next = arith.addf %acc, %t5 : f32
        affine.yield %next : f32
      }
      %scaled = arith.mulf %sum, %alpha : f32
      %zero = arith.constant 0.0 : f32
      %relu = arith.maximumf %scaled, %zero : f32
      affine.store %relu, %C[%i, %j] : memref<64x64xf32>
    }
  }
  return
}
func.func @gemm_relu_1(%A: memref<64x64xf32>, %B: memref<64x64xf32>, %C: memref<64x64xf32>, %alpha: f32) {
  affine.for %i = 0 to 64 {
    affine.for %j = 0 to 64 {
      %acc0 = affine.load %C[%i, %j] : memref<64x64xf32>
      %sum = affine.for %k = 0 to 64 iter_args(%acc = %acc0) -> (f32) {
        %a = affine.load %A[%i, %k] : memref<64x64xf32>
        %b = affine.load %B[%k, %j] : memref<64x64xf32>
        %p = arith.mulf %a, %b : f32
        %t0 = arith.subf %p, %alpha : f32
        %t1 = arith.addf %t0, %alpha : f32
        %t2 = arith.mulf %t1, %alpha : f32
        %t3 = arith.addf %t2, %alpha : f32
        %t4 = arith.addf %t3, %alpha : f32
        %t5 = arith.maximumf %t4, %alpha : f32
        %t6 = arith.maximumf %t5, %alpha : f32
        %next = arith.addf %acc, %t6 : f32
        affine.yield %next : f32
      }
      %scaled = arith.mulf %sum, %alpha : f32
      %zero = arith.constant 0.0 : f32
      %relu = arith.maximumf %scaled, %zero : f32
      affine.store %relu, %C[%i, %j] : memref<64x64xf32>
    }
  }
  return
}
func.func @gemm_relu_2(%A: memref<64x64xf32>, %B: memref<64x64xf32>, %C: memref<64x64xf32>, %alpha: f32) {
  affine.for %i = 0 to 64 {
    affine.for %j = 0 to 64 {
      %acc0 = affine.load %C[%i, %j] : memref<64x64xf32>
      %sum = affine.for %k = 0 to 64 iter_args(%acc = %acc0) -> (f32) {
        %a = affine.load %A[%i, %k] : memref<64x64xf32>
        %b = affine.load %B[%k, %j] : memref<64x64xf32>
        %p = arith.mulf %a, %b : f32
        %t0 = arith.addf %p, %alpha : f32
        %t1 = arith.mulf %t0, %alpha : f32
        %t2 = arith.addf %t1, %alpha : f32
        %t3 = arith.maximumf %t2, %alpha : f32
        %t4 = arith.addf %t3, %alpha : f32
        %t5 = arith.addf %t4, %alpha : f32
        %t6 = arith.mulf %t5, %alpha : f32
        %t7 = arith.addf %t6, %alpha : f32
        %next = arith.addf %acc, %t7 : f32
        affine.yield %next : f32
      }
      %scaled = arith.mulf %sum, %alpha : f32
      %zero = arith.constant 0.0 : f32
      %relu = arith.maximumf %scaled, %zero : f32
      affine.store %relu, %C[%i, %j] : memref<64x64xf32>
    }
  }
  return
}
func.func @gemm_relu_3(%A: memref<64x64xf32>, %B: memref<64x64xf32>, %C: memref<64x64xf32>, %alpha: f32) {
  affine.for %i = 0 to 64 {
    affine.for %j = 0 to 64 {
      %acc0 = affine.load %C[%i, %j] : memref<64x64xf32>
      %sum = affine.for %k = 0 to 64 iter_args(%acc = %acc0) -> (f32) {
        %a = affine.load %A[%i, %k] : memref<64x64xf32>
        %b = affine.load %B[%k, %j] : memref<64x64xf32>
        %p = arith.mulf %a, %b : f32
        %t0 = arith.maximumf %p, %alpha : f32
        %t1 = arith.addf %t0, %alpha : f32
        %t2 = arith.mulf %t1, %alpha : f32
        %t3 = arith.addf %t2, %alpha : f32
        %t4 = arith.mulf %t3, %alpha : f32
        %t5 = arith.subf %t4, %alpha : f32
        %t6 = arith.maximumf %t5, %alpha : f32
        %t7 = arith.mulf %t6, %alpha : f32
        %t8 = arith.addf %t7, %alpha : f32
        %next = arith.addf %acc, %t8 : f32
        affine.yield %next : f32
      }
      %scaled = arith.mulf %sum, %alpha : f32
      %zero = arith.constant 0.0 : f32
      %relu = arith.maximumf %scaled, %zero : f32
      affine.store %relu, %C[%i, %j] : memref<64x64xf32>
    }
  }
  return
}
func.func @blur_row(%in: memref<256xf32>, %out: memref<256xf32>) {
  %c3 = arith.constant 3.0 : f32
  affine.for %i = 1 to 255 {
    %l = affine.load %in[%i - 1] : memref<256xf32>
    %c = affine.load %in[%i] : memref<256xf32>
    %r = affine.load %in[%i + 1] : memref<256xf32>
    %s0 = arith.addf %l, %c : f32
    %s1 = arith.addf %s0, %r : f32
    %avg = arith.divf %s1, %c3 : f32
    affine.store %avg, %out[%i] : memref<256xf32>
  }
  return
}
func.func @gemm_tiled_variant(%A: memref<32x32xf32>, %B: memref<32x32xf32>, %C: memref<32x32xf32>, %alpha: f32) {
  affine.for %i = 0 to 32 {
    affine.for %j = 0 to 32 {
      %acc0 = affine.load %C[%i, %j] : memref<32x32xf32>
      %sum = affine.for %k = 0 to 32 iter_args(%acc = %acc0) -> (f32) {
        %a = affine.load %A[%i, (%k + %j) mod 4] : memref<32x32xf32>
        %b = affine.load %B[%k, %j] : memref<32x32xf32>
        %p = arith.mulf %a, %b : f32
        %t0 = arith.subf %p, %alpha : f32
        %t1 = arith.mulf %t0, %alpha : f32
        %t2 = arith.addf %t1, %alpha : f32
        %t3 = arith.mulf %t2, %alpha : f32
        %t4 = arith.subf %t3, %alpha : f32
        %t5 = arith.addf %t4, %alpha : f32
        %t6 = arith.addf %t5, %alpha : f32
        %t7 = arith.addf %t6, %alpha : f32
        %next = arith.addf %acc, %t7 : f32
        affine.yield %next : f32
      }
      %scaled = arith.mulf %sum, %alpha : f32
      %zero = arith.constant 0.0 : f32
      %relu = arith.maximumf %scaled, %zero : f32
      affine.store %relu, %C[%i, %j] : memref<32x32xf32>
    }
  }
  return
}
func.func @blur_col(%in: memref<128xf32>, %out: memref<128xf32>) {
  %c3 = arith.constant 3.0 : f32
  affine.for %i = 1 to 127 {
    %l = affine.load %in[%i - 1] : memref<128xf32>
    %c = affine.load %in[%i] : memref<128xf32>
    %r = affine.load %in[%i + 1] : memref<128xf32>
    %s0 = arith.addf %l, %c : f32
    %s1 = arith.addf %s0, %r : f32
    %avg = arith.divf %s1, %c3 : f32
    affine.store %avg, %out[%i] : memref<128xf32>
  }
  return
}
func.func @gemm_tail_0(%A: memref<16x16xf32>, %B: memref<16x16xf32>, %C: memref<16x16xf32>, %alpha: f32) {
  affine.for %i = 0 to 16 {
    affine.for %j = 0 to 16 {
      %acc0 = affine.load %C[%i, %j] : memref<16x16xf32>
      %sum = affine.for %k = 0 to 16 iter_args(%acc = %acc0) -> (f32) {
        %a = affine.load %A[%i, %k] : memref<16x16xf32>
        %b = affine.load %B[%k, %j] : memref<16x16xf32>
        %p = arith.mulf %a, %b : f32
        %t0 = arith.mulf %p, %alpha : f32
        %t1 = arith.maximumf %t0, %alpha : f32
        %t2 = arith.maximumf %t1, %alpha : f32
        %t3 = arith.subf %t2, %alpha : f32
        %next = arith.addf %acc, %t3 : f32
        affine.yield %next : f32
      }
      %scaled = arith.mulf %sum, %alpha : f32
      %zero = arith.constant 0.0 : f32
      %relu = arith.maximumf %scaled, %zero : f32
      affine.store %relu, %C[%i, %j] : memref<16x16xf32>
    }
  }
  return
}
func.func @gemm_tail_1(%A: memref<16x16xf32>, %B: memref<16x16xf32>, %C: memref<16x16xf32>, %alpha: f32) {
  affine.for %i = 0 to 16 {
    affine.for %j = 0 to 16 {
      %acc0 = affine.load %C[%i, %j] : memref<16x16xf32>
      %sum = affine.for %k = 0 to 16 iter_args(%acc = %acc0) -> (f32) {
        %a = affine.load %A[%i, %k] : memref<16x16xf32>
        %b = affine.load %B[%k, %j] : memref<16x16xf32>
        %p = arith.mulf %a, %b : f32
        %t0 = arith.maximumf %p, %alpha : f32
        %t1 = arith.maximumf %t0, %alpha : f32
        %t2 = arith.subf %t1, %alpha : f32
        %t3 = arith.subf %t2, %alpha : f32
        %next = arith.addf %acc, %t3 : f32
        affine.yield %next : f32
      }
      %scaled = arith.mulf %sum, %alpha : f32
      %zero = arith.constant 0.0 : f32
      %relu = arith.maximumf %scaled, %zero : f32
      affine.store %relu, %C[%i, %j] : memref<16x16xf32>
    }
  }
  return
}
func.func @gemm_tail_2(%A: memref<16x16xf32>, %B: memref<16x16xf32>, %C: memref<16x16xf32>, %alpha: f32) {
  affine.for %i = 0 to 16 {
    affine.for %j = 0 to 16 {
      %acc0 = affine.load %C[%i, %j] : memref<16x16xf32>
      %sum = affine.for %k = 0 to 16 iter_args(%acc = %acc0) -> (f32) {
        %a = affine.load %A[%i, %k] : memref<16x16xf32>
        %b = affine.load %B[%k, %j] : memref<16x16xf32>
        %p = arith.mulf %a, %b : f32
        %t0 = arith.mulf %p, %alpha : f32
        %t1 = arith.mulf %t0, %alpha : f32
        %t2 = arith.mulf %t1, %alpha : f32
        %t3 = arith.addf %t2, %alpha : f32
        %next = arith.addf %acc, %t3 : f32
        affine.yield %next : f32
      }
      %scaled = arith.mulf %sum, %alpha : f32
      %zero = arith.constant 0.0 : f32
      %relu = arith.maximumf %scaled, %zero : f32
      affine.store %relu, %C[%i, %j] : memref<16x16xf32>
    }
  }
  return
}
func.func @top(%A: memref<64x64xf32>, %B: memref<64x64xf32>, %C: memref<64x64xf32>, %a: f32) {
  func.call @gemm_relu_0(%A, %B, %C, %a) : (memref<64x64xf32>, memref<64x64xf32>, memref<64x64xf32>, f32) -> ()
  func.call @gemm_relu_1(%A, %B, %C, %a) : (memref<64x64xf32>, memref<64x64xf32>, memref<64x64xf32>, f32) -> ()
  func.call @gemm_relu_2(%A, %B, %C, %a) : (memref<64x64xf32>, memref<64x64xf32>, memref<64x64xf32>, f32) -> ()
  func.call @gemm_relu_3(%A, %B, %C, %a) : (memref<64x64xf32>, memref<64x64xf32>, memref<64x64xf32>, f32) -> ()
  return
}
