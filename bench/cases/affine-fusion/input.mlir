// Loop nests in affine that meet in buffers: producers and consumers,
// siblings that read the same input, reductions, and nests that must not be
// fused because a store in between depends on them.

func.func @scale_then_add(%in: memref<100xf32>, %out: memref<100xf32>) {
  %tmp = memref.alloc() : memref<100xf32>
  %cst = arith.constant 2.0 : f32
  affine.for %i = 0 to 100 {
    %v = affine.load %in[%i] : memref<100xf32>
    %s = arith.mulf %v, %cst : f32
    affine.store %s, %tmp[%i] : memref<100xf32>
  }
  affine.for %i = 0 to 100 {
    %v = affine.load %tmp[%i] : memref<100xf32>
    %a = arith.addf %v, %cst : f32
    affine.store %a, %out[%i] : memref<100xf32>
  }
  memref.dealloc %tmp : memref<100xf32>
  return
}

func.func @normalize(%in: memref<64x64xf32>, %out: memref<64x64xf32>, %w: f32) {
  %tmp = memref.alloc() : memref<64x64xf32>
  affine.for %i = 0 to 64 {
    affine.for %j = 0 to 64 {
      %v = affine.load %in[%i, %j] : memref<64x64xf32>
      %s = arith.mulf %v, %w : f32
      affine.store %s, %tmp[%i, %j] : memref<64x64xf32>
    }
  }
  affine.for %i = 0 to 64 {
    affine.for %j = 0 to 64 {
      %v = affine.load %tmp[%i, %j] : memref<64x64xf32>
      %d = arith.divf %v, %w : f32
      affine.store %d, %out[%i, %j] : memref<64x64xf32>
    }
  }
  memref.dealloc %tmp : memref<64x64xf32>
  return
}

func.func @shifted_stencil(%in: memref<130xf32>, %out: memref<128xf32>) {
  %tmp = memref.alloc() : memref<130xf32>
  %half = arith.constant 0.5 : f32
  affine.for %i = 0 to 130 {
    %v = affine.load %in[%i] : memref<130xf32>
    %s = arith.mulf %v, %half : f32
    affine.store %s, %tmp[%i] : memref<130xf32>
  }
  affine.for %i = 0 to 128 {
    %a = affine.load %tmp[%i] : memref<130xf32>
    %b = affine.load %tmp[%i + 2] : memref<130xf32>
    %c = arith.addf %a, %b : f32
    affine.store %c, %out[%i] : memref<128xf32>
  }
  memref.dealloc %tmp : memref<130xf32>
  return
}

func.func @siblings(%in: memref<256xf32>, %sum: memref<256xf32>, %prod: memref<256xf32>) {
  %one = arith.constant 1.0 : f32
  affine.for %i = 0 to 256 {
    %v = affine.load %in[%i] : memref<256xf32>
    %a = arith.addf %v, %one : f32
    affine.store %a, %sum[%i] : memref<256xf32>
  }
  affine.for %i = 0 to 256 {
    %v = affine.load %in[%i] : memref<256xf32>
    %m = arith.mulf %v, %v : f32
    affine.store %m, %prod[%i] : memref<256xf32>
  }
  return
}

func.func @reduce_rows(%in: memref<32x16xf32>, %out: memref<32xf32>) {
  %zero = arith.constant 0.0 : f32
  affine.for %i = 0 to 32 {
    affine.store %zero, %out[%i] : memref<32xf32>
  }
  affine.for %i = 0 to 32 {
    affine.for %j = 0 to 16 {
      %v = affine.load %in[%i, %j] : memref<32x16xf32>
      %acc = affine.load %out[%i] : memref<32xf32>
      %s = arith.addf %acc, %v : f32
      affine.store %s, %out[%i] : memref<32xf32>
    }
  }
  return
}

func.func @blocked_by_store(%in: memref<50xf32>, %out: memref<50xf32>, %k: f32) {
  %tmp = memref.alloc() : memref<50xf32>
  affine.for %i = 0 to 50 {
    %v = affine.load %in[%i] : memref<50xf32>
    %s = arith.mulf %v, %k : f32
    affine.store %s, %tmp[%i] : memref<50xf32>
  }
  affine.store %k, %tmp[49] : memref<50xf32>
  affine.for %i = 0 to 50 {
    %v = affine.load %tmp[%i] : memref<50xf32>
    %d = arith.divf %k, %v : f32
    affine.store %d, %out[%i] : memref<50xf32>
  }
  memref.dealloc %tmp : memref<50xf32>
  return
}

func.func @already_fused(%in: memref<40xf32>, %out: memref<40xf32>, %k: f32) {
  affine.for %i = 0 to 40 {
    %v = affine.load %in[%i] : memref<40xf32>
    %s = arith.mulf %v, %k : f32
    %d = arith.subf %s, %k : f32
    affine.store %d, %out[%i] : memref<40xf32>
  }
  return
}

func.func @transpose_consumer(%in: memref<24x24xf32>, %out: memref<24x24xf32>) {
  %tmp = memref.alloc() : memref<24x24xf32>
  %two = arith.constant 2.0 : f32
  affine.for %i = 0 to 24 {
    affine.for %j = 0 to 24 {
      %v = affine.load %in[%i, %j] : memref<24x24xf32>
      %s = arith.mulf %v, %two : f32
      affine.store %s, %tmp[%i, %j] : memref<24x24xf32>
    }
  }
  affine.for %i = 0 to 24 {
    affine.for %j = 0 to 24 {
      %v = affine.load %tmp[%j, %i] : memref<24x24xf32>
      %d = arith.divf %v, %two : f32
      affine.store %d, %out[%i, %j] : memref<24x24xf32>
    }
  }
  memref.dealloc %tmp : memref<24x24xf32>
  return
}
