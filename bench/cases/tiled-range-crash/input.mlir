// An HLS-style kernel library in affine, scf and arith: a blur, a matrix
// product, a running sum with a clamp and a histogram. Tiling the loops for
// on-chip buffers, then narrowing integer ranges, is a typical flow for a
// hardware back end.

func.func @blur(%in: memref<66x66xf32>, %out: memref<64x64xf32>) {
  %third = arith.constant 0.333333 : f32
  affine.for %i = 0 to 64 {
    affine.for %j = 0 to 64 {
      %a = affine.load %in[%i, %j + 1] : memref<66x66xf32>
      %b = affine.load %in[%i + 1, %j + 1] : memref<66x66xf32>
      %c = affine.load %in[%i + 2, %j + 1] : memref<66x66xf32>
      %ab = arith.addf %a, %b : f32
      %abc = arith.addf %ab, %c : f32
      %v = arith.mulf %abc, %third : f32
      affine.store %v, %out[%i, %j] : memref<64x64xf32>
    }
  }
  return
}

func.func @matmul(%a: memref<32x48xf32>, %b: memref<48x16xf32>, %c: memref<32x16xf32>) {
  %zero = arith.constant 0.0 : f32
  affine.for %i = 0 to 32 {
    affine.for %j = 0 to 16 {
      affine.store %zero, %c[%i, %j] : memref<32x16xf32>
    }
  }
  affine.for %i = 0 to 32 {
    affine.for %j = 0 to 16 {
      affine.for %k = 0 to 48 {
        %x = affine.load %a[%i, %k] : memref<32x48xf32>
        %y = affine.load %b[%k, %j] : memref<48x16xf32>
        %acc = affine.load %c[%i, %j] : memref<32x16xf32>
        %p = arith.mulf %x, %y : f32
        %s = arith.addf %acc, %p : f32
        affine.store %s, %c[%i, %j] : memref<32x16xf32>
      }
    }
  }
  return
}

func.func @clamped_prefix_sum(%in: memref<256xi32>, %out: memref<256xi32>, %limit: i32) -> i32 {
  %zero = arith.constant 0 : i32
  %total = affine.for %i = 0 to 256 iter_args(%acc = %zero) -> (i32) {
    %v = affine.load %in[%i] : memref<256xi32>
    %s = arith.addi %acc, %v : i32
    %over = arith.cmpi sgt, %s, %limit : i32
    %k = arith.select %over, %limit, %s : i32
    affine.store %k, %out[%i] : memref<256xi32>
    affine.yield %k : i32
  }
  return %total : i32
}

func.func @histogram(%pixels: memref<1024xi8>, %bins: memref<16xi32>) {
  %c0 = arith.constant 0 : index
  %c1 = arith.constant 1 : index
  %c16 = arith.constant 16 : index
  %zero = arith.constant 0 : i32
  %one = arith.constant 1 : i32
  %four = arith.constant 4 : i8
  scf.for %b = %c0 to %c16 step %c1 {
    memref.store %zero, %bins[%b] : memref<16xi32>
  }
  affine.for %p = 0 to 1024 {
    %v = affine.load %pixels[%p] : memref<1024xi8>
    %bin8 = arith.shrui %v, %four : i8
    %bin = arith.index_castui %bin8 : i8 to index
    %n = memref.load %bins[%bin] : memref<16xi32>
    %n1 = arith.addi %n, %one : i32
    memref.store %n1, %bins[%bin] : memref<16xi32>
  }
  return
}

func.func @scale(%v: memref<128xf32>, %w: f32) {
  call @scale_part(%v, %w) : (memref<128xf32>, f32) -> ()
  return
}

func.func private @scale_part(%v: memref<128xf32>, %w: f32) {
  affine.for %i = 0 to 128 step 2 {
    %x = affine.load %v[%i] : memref<128xf32>
    %y = arith.mulf %x, %w : f32
    affine.store %y, %v[%i] : memref<128xf32>
  }
  return
}
