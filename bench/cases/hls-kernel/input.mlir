func.func @gemm0(%A: memref<64x64xf32>, %B: memref<64x64xf32>, %C: memref<64x64xf32>) {
  affine.for %i0_0 = 0 to 64 {
    affine.for %i0_1 = 0 to 64 {
      affine.for %i0_2 = 0 to 64 {
        %v1 = affine.load %A[%i0_0, %i0_2] : memref<64x64xf32>
        %v2 = affine.load %B[%i0_2, %i0_1] : memref<64x64xf32>
        %v3 = affine.load %C[%i0_0, %i0_1] : memref<64x64xf32>
        %v4 = arith.mulf %v1, %v2 : f32
        %v5 = arith.addf %v3, %v4 : f32
        affine.store %v5, %C[%i0_0, %i0_1] : memref<64x64xf32>
      }
    }
  }
  return
}

func.func @stencil1(%In: memref<64x64xf32>, %Out: memref<64x64xf32>) {
  affine.for %i0_0 = 1 to 63 {
    affine.for %i0_1 = 1 to 63 {
      %v1 = affine.load %In[%i0_0 + -1, %i0_1 + 0] : memref<64x64xf32>
      %v2 = affine.load %In[%i0_0 + 1, %i0_1 + 0] : memref<64x64xf32>
      %v3 = arith.addf %v1, %v2 : f32
      %v4 = affine.load %In[%i0_0 + 0, %i0_1 + -1] : memref<64x64xf32>
      %v5 = arith.addf %v3, %v4 : f32
      %v6 = affine.load %In[%i0_0 + 0, %i0_1 + 1] : memref<64x64xf32>
      %v7 = arith.addf %v5, %v6 : f32
      %v8 = affine.load %In[%i0_0 + 0, %i0_1 + 0] : memref<64x64xf32>
      %v9 = arith.addf %v7, %v8 : f32
      %v10 = arith.constant 0.2 : f32
      %v11 = arith.mulf %v9, %v10 : f32
      affine.store %v11, %Out[%i0_0, %i0_1] : memref<64x64xf32>
    }
  }
  affine.for %i11_0 = 0 to 64 {
    affine.for %i11_1 = 0 to 64 {
      %v12 = affine.load %Out[%i11_0, %i11_1] : memref<64x64xf32>
      %v13 = arith.constant 2.1 : f32
      %v14 = arith.mulf %v12, %v13 : f32
      %v15 = arith.constant 3.4 : f32
      %v16 = arith.mulf %v14, %v15 : f32
      affine.store %v16, %Out[%i11_0, %i11_1] : memref<64x64xf32>
    }
  }
  affine.for %i16_0 = 0 to 64 {
    affine.for %i16_1 = 0 to 64 {
      %v17 = affine.load %Out[%i16_0, %i16_1] : memref<64x64xf32>
      %v18 = arith.constant 1.9 : f32
      %v19 = arith.subf %v17, %v18 : f32
      %v20 = arith.constant 3.6 : f32
      %v21 = arith.subf %v19, %v20 : f32
      %v22 = arith.constant 7.8 : f32
      %v23 = arith.mulf %v21, %v22 : f32
      affine.store %v23, %Out[%i16_0, %i16_1] : memref<64x64xf32>
    }
  }
  return
}

func.func @separable2(%X: memref<64x64xf32>, %Y: memref<64x64xf32>) -> f32 {
  affine.for %i0_0 = 0 to 64 {
    affine.for %i0_1 = 0 to 64 {
      %v1 = affine.load %X[%i0_0, %i0_1] : memref<64x64xf32>
      %v2 = arith.constant 9.4 : f32
      %v3 = arith.addf %v1, %v2 : f32
      %v4 = arith.constant 1.5 : f32
      %v5 = arith.mulf %v3, %v4 : f32
      %v6 = arith.constant 6.6 : f32
      %v7 = arith.mulf %v5, %v6 : f32
      %v8 = arith.constant 9.2 : f32
      %v9 = arith.subf %v7, %v8 : f32
      %v10 = arith.constant 3.3 : f32
      %v11 = arith.addf %v9, %v10 : f32
      affine.store %v11, %Y[%i0_0, %i0_1] : memref<64x64xf32>
    }
  }
  affine.for %i11_0 = 0 to 64 {
    affine.for %i11_1 = 0 to 64 {
      %v12 = affine.load %Y[%i11_0, %i11_1] : memref<64x64xf32>
      %v13 = arith.constant 3.5 : f32
      %v14 = arith.addf %v12, %v13 : f32
      %v15 = arith.constant 3.8 : f32
      %v16 = arith.subf %v14, %v15 : f32
      affine.store %v16, %X[%i11_0, %i11_1] : memref<64x64xf32>
    }
  }
  affine.for %i16_0 = 0 to 64 {
    affine.for %i16_1 = 0 to 64 {
      %v17 = affine.load %X[%i16_0, %i16_1] : memref<64x64xf32>
      %v18 = arith.constant 9.8 : f32
      %v19 = arith.addf %v17, %v18 : f32
      %v20 = arith.constant 8.6 : f32
      %v21 = arith.subf %v19, %v20 : f32
      %v22 = arith.constant 9.5 : f32
      %v23 = arith.subf %v21, %v22 : f32
      %v24 = arith.constant 6.5 : f32
      %v25 = arith.mulf %v23, %v24 : f32
      affine.store %v25, %Y[%i16_0, %i16_1] : memref<64x64xf32>
    }
  }
  affine.for %i25_0 = 0 to 64 {
    affine.for %i25_1 = 0 to 64 {
      %v26 = affine.load %Y[%i25_0, %i25_1] : memref<64x64xf32>
      %v27 = arith.constant 7.7 : f32
      %v28 = arith.subf %v26, %v27 : f32
      %v29 = arith.constant 9.3 : f32
      %v30 = arith.mulf %v28, %v29 : f32
      %v31 = arith.constant 5.7 : f32
      %v32 = arith.subf %v30, %v31 : f32
      affine.store %v32, %X[%i25_0, %i25_1] : memref<64x64xf32>
    }
  }
  affine.for %i32_0 = 0 to 64 {
    affine.for %i32_1 = 0 to 64 {
      %v33 = affine.load %X[%i32_0, %i32_1] : memref<64x64xf32>
      %v34 = arith.constant 8.7 : f32
      %v35 = arith.mulf %v33, %v34 : f32
      %v36 = arith.constant 9.7 : f32
      %v37 = arith.mulf %v35, %v36 : f32
      %v38 = arith.constant 4.5 : f32
      %v39 = arith.subf %v37, %v38 : f32
      %v40 = arith.constant 3.9 : f32
      %v41 = arith.mulf %v39, %v40 : f32
      affine.store %v41, %Y[%i32_0, %i32_1] : memref<64x64xf32>
    }
  }
  affine.for %i41_0 = 0 to 64 {
    affine.for %i41_1 = 0 to 64 {
      %v42 = affine.load %Y[%i41_0, %i41_1] : memref<64x64xf32>
      %v43 = arith.constant 5.4 : f32
      %v44 = arith.subf %v42, %v43 : f32
      %v45 = arith.constant 9.8 : f32
      %v46 = arith.subf %v44, %v45 : f32
      %v47 = arith.constant 9.9 : f32
      %v48 = arith.subf %v46, %v47 : f32
      %v49 = arith.constant 7.4 : f32
      %v50 = arith.subf %v48, %v49 : f32
      %v51 = arith.constant 4.7 : f32
      %v52 = arith.subf %v50, %v51 : f32
      affine.store %v52, %X[%i41_0, %i41_1] : memref<64x64xf32>
    }
  }
  affine.for %i52_0 = 0 to 64 {
    affine.for %i52_1 = 0 to 64 {
      %v53 = affine.load %X[%i52_0, %i52_1] : memref<64x64xf32>
      %v54 = arith.constant 2.5 : f32
      %v55 = arith.subf %v53, %v54 : f32
      %v56 = arith.constant 1.3 : f32
      %v57 = arith.subf %v55, %v56 : f32
      %v58 = arith.constant 2.0 : f32
      %v59 = arith.subf %v57, %v58 : f32
      %v60 = arith.constant 1.4 : f32
      %v61 = arith.subf %v59, %v60 : f32
      affine.store %v61, %Y[%i52_0, %i52_1] : memref<64x64xf32>
    }
  }
  affine.for %i61_0 = 0 to 64 {
    affine.for %i61_1 = 0 to 64 {
      %v62 = affine.load %Y[%i61_0, %i61_1] : memref<64x64xf32>
      %v63 = arith.constant 2.8 : f32
      %v64 = arith.addf %v62, %v63 : f32
      %v65 = arith.constant 5.3 : f32
      %v66 = arith.addf %v64, %v65 : f32
      %v67 = arith.constant 1.6 : f32
      %v68 = arith.subf %v66, %v67 : f32
      affine.store %v68, %X[%i61_0, %i61_1] : memref<64x64xf32>
    }
  }
  %v69 = arith.constant 0.0 : f32
  %v70 = affine.for %r = 0 to 64 iter_args(%acc = %v69) -> (f32) {
  %v71 = affine.load %X[%r, %r] : memref<64x64xf32>
  %v72 = arith.addf %acc, %v71 : f32
    affine.yield %v72 : f32
  }
  return %v70 : f32
}

func.func @histogram3(%Data: memref<64xi32>, %Hist: memref<64xi32>) {
  %c0 = arith.constant 0 : index
  %cN = arith.constant 64 : index
  %c1 = arith.constant 1 : index
  %one = arith.constant 1 : i32
  %mask = arith.constant 63 : i32
  scf.for %i = %c0 to %cN step %c1 {
    %v1 = memref.load %Data[%i] : memref<64xi32>
    %v2 = arith.andi %v1, %mask : i32
    %v3 = arith.index_cast %v2 : i32 to index
    %v4 = memref.load %Hist[%v3] : memref<64xi32>
    %v5 = arith.cmpi slt, %v4, %mask : i32
    scf.if %v5 {
    %v6 = arith.addi %v4, %one : i32
      memref.store %v6, %Hist[%v3] : memref<64xi32>
    }
  }
  return
}

func.func @stencil4(%In: memref<64x64xf32>, %Out: memref<64x64xf32>) {
  affine.for %i0_0 = 1 to 63 {
    affine.for %i0_1 = 1 to 63 {
      %v1 = affine.load %In[%i0_0 + -1, %i0_1 + 0] : memref<64x64xf32>
      %v2 = affine.load %In[%i0_0 + 1, %i0_1 + 0] : memref<64x64xf32>
      %v3 = arith.addf %v1, %v2 : f32
      %v4 = affine.load %In[%i0_0 + 0, %i0_1 + -1] : memref<64x64xf32>
      %v5 = arith.addf %v3, %v4 : f32
      %v6 = affine.load %In[%i0_0 + 0, %i0_1 + 1] : memref<64x64xf32>
      %v7 = arith.addf %v5, %v6 : f32
      %v8 = affine.load %In[%i0_0 + 0, %i0_1 + 0] : memref<64x64xf32>
      %v9 = arith.addf %v7, %v8 : f32
      %v10 = arith.constant 0.2 : f32
      %v11 = arith.mulf %v9, %v10 : f32
      affine.store %v11, %Out[%i0_0, %i0_1] : memref<64x64xf32>
    }
  }
  affine.for %i11_0 = 0 to 64 {
    affine.for %i11_1 = 0 to 64 {
      %v12 = affine.load %Out[%i11_0, %i11_1] : memref<64x64xf32>
      %v13 = arith.constant 1.5 : f32
      %v14 = arith.mulf %v12, %v13 : f32
      %v15 = arith.constant 3.3 : f32
      %v16 = arith.subf %v14, %v15 : f32
      affine.store %v16, %Out[%i11_0, %i11_1] : memref<64x64xf32>
    }
  }
  affine.for %i16_0 = 0 to 64 {
    affine.for %i16_1 = 0 to 64 {
      %v17 = affine.load %Out[%i16_0, %i16_1] : memref<64x64xf32>
      %v18 = arith.constant 2.1 : f32
      %v19 = arith.addf %v17, %v18 : f32
      %v20 = arith.constant 1.0 : f32
      %v21 = arith.subf %v19, %v20 : f32
      affine.store %v21, %Out[%i16_0, %i16_1] : memref<64x64xf32>
    }
  }
  return
}

func.func @separable5(%X: memref<64x64xf32>, %Y: memref<64x64xf32>) -> f32 {
  affine.for %i0_0 = 0 to 64 {
    affine.for %i0_1 = 0 to 64 {
      %v1 = affine.load %X[%i0_0, %i0_1] : memref<64x64xf32>
      %v2 = arith.constant 5.2 : f32
      %v3 = arith.addf %v1, %v2 : f32
      %v4 = arith.constant 3.8 : f32
      %v5 = arith.subf %v3, %v4 : f32
      %v6 = arith.constant 1.6 : f32
      %v7 = arith.subf %v5, %v6 : f32
      %v8 = arith.constant 1.3 : f32
      %v9 = arith.addf %v7, %v8 : f32
      affine.store %v9, %Y[%i0_0, %i0_1] : memref<64x64xf32>
    }
  }
  affine.for %i9_0 = 0 to 64 {
    affine.for %i9_1 = 0 to 64 {
      %v10 = affine.load %Y[%i9_0, %i9_1] : memref<64x64xf32>
      %v11 = arith.constant 1.5 : f32
      %v12 = arith.subf %v10, %v11 : f32
      %v13 = arith.constant 2.4 : f32
      %v14 = arith.mulf %v12, %v13 : f32
      affine.store %v14, %X[%i9_0, %i9_1] : memref<64x64xf32>
    }
  }
  affine.for %i14_0 = 0 to 64 {
    affine.for %i14_1 = 0 to 64 {
      %v15 = affine.load %X[%i14_0, %i14_1] : memref<64x64xf32>
      %v16 = arith.constant 1.4 : f32
      %v17 = arith.mulf %v15, %v16 : f32
      %v18 = arith.constant 9.9 : f32
      %v19 = arith.subf %v17, %v18 : f32
      %v20 = arith.constant 1.4 : f32
      %v21 = arith.mulf %v19, %v20 : f32
      %v22 = arith.constant 3.7 : f32
      %v23 = arith.addf %v21, %v22 : f32
      %v24 = arith.constant 2.5 : f32
      %v25 = arith.addf %v23, %v24 : f32
      affine.store %v25, %Y[%i14_0, %i14_1] : memref<64x64xf32>
    }
  }
  affine.for %i25_0 = 0 to 64 {
    affine.for %i25_1 = 0 to 64 {
      %v26 = affine.load %Y[%i25_0, %i25_1] : memref<64x64xf32>
      %v27 = arith.constant 8.2 : f32
      %v28 = arith.subf %v26, %v27 : f32
      %v29 = arith.constant 7.7 : f32
      %v30 = arith.subf %v28, %v29 : f32
      affine.store %v30, %X[%i25_0, %i25_1] : memref<64x64xf32>
    }
  }
  %v31 = arith.constant 0.0 : f32
  %v32 = affine.for %r = 0 to 64 iter_args(%acc = %v31) -> (f32) {
  %v33 = affine.load %X[%r, %r] : memref<64x64xf32>
  %v34 = arith.addf %acc, %v33 : f32
    affine.yield %v34 : f32
  }
  return %v32 : f32
}

func.func @gemm6(%A: memref<64x64xf32>, %B: memref<64x64xf32>, %C: memref<64x64xf32>) {
  affine.for %i0_0 = 0 to 64 {
    affine.for %i0_1 = 0 to 64 {
      affine.for %i0_2 = 0 to 64 {
        %v1 = affine.load %A[%i0_0, %i0_2] : memref<64x64xf32>
        %v2 = affine.load %B[%i0_2, %i0_1] : memref<64x64xf32>
        %v3 = affine.load %C[%i0_0, %i0_1] : memref<64x64xf32>
        %v4 = arith.mulf %v1, %v2 : f32
        %v5 = arith.addf %v3, %v4 : f32
        affine.store %v5, %C[%i0_0, %i0_1] : memref<64x64xf32>
      }
    }
  }
  return
}

func.func @separable7(%X: memref<64x64xf32>, %Y: memref<64x64xf32>) -> f32 {
  affine.for %i0_0 = 0 to 64 {
    affine.for %i0_1 = 0 to 64 {
      %v1 = affine.load %X[%i0_0, %i0_1] : memref<64x64xf32>
      %v2 = arith.constant 6.4 : f32
      %v3 = arith.mulf %v1, %v2 : f32
      %v4 = arith.constant 7.0 : f32
      %v5 = arith.subf %v3, %v4 : f32
      %v6 = arith.constant 9.2 : f32
      %v7 = arith.subf %v5, %v6 : f32
      affine.store %v7, %Y[%i0_0, %i0_1] : memref<64x64xf32>
    }
  }
  affine.for %i7_0 = 0 to 64 {
    affine.for %i7_1 = 0 to 64 {
      %v8 = affine.load %Y[%i7_0, %i7_1] : memref<64x64xf32>
      %v9 = arith.constant 5.0 : f32
      %v10 = arith.addf %v8, %v9 : f32
      %v11 = arith.constant 3.2 : f32
      %v12 = arith.addf %v10, %v11 : f32
      affine.store %v12, %X[%i7_0, %i7_1] : memref<64x64xf32>
    }
  }
  affine.for %i12_0 = 0 to 64 {
    affine.for %i12_1 = 0 to 64 {
      %v13 = affine.load %X[%i12_0, %i12_1] : memref<64x64xf32>
      %v14 = arith.constant 4.8 : f32
      %v15 = arith.subf %v13, %v14 : f32
      %v16 = arith.constant 1.3 : f32
      %v17 = arith.addf %v15, %v16 : f32
      %v18 = arith.constant 8.1 : f32
      %v19 = arith.mulf %v17, %v18 : f32
      %v20 = arith.constant 2.9 : f32
      %v21 = arith.addf %v19, %v20 : f32
      %v22 = arith.constant 6.4 : f32
      %v23 = arith.subf %v21, %v22 : f32
      affine.store %v23, %Y[%i12_0, %i12_1] : memref<64x64xf32>
    }
  }
  affine.for %i23_0 = 0 to 64 {
    affine.for %i23_1 = 0 to 64 {
      %v24 = affine.load %Y[%i23_0, %i23_1] : memref<64x64xf32>
      %v25 = arith.constant 5.8 : f32
      %v26 = arith.addf %v24, %v25 : f32
      %v27 = arith.constant 3.0 : f32
      %v28 = arith.mulf %v26, %v27 : f32
      %v29 = arith.constant 7.2 : f32
      %v30 = arith.addf %v28, %v29 : f32
      %v31 = arith.constant 9.1 : f32
      %v32 = arith.addf %v30, %v31 : f32
      %v33 = arith.constant 2.1 : f32
      %v34 = arith.addf %v32, %v33 : f32
      affine.store %v34, %X[%i23_0, %i23_1] : memref<64x64xf32>
    }
  }
  affine.for %i34_0 = 0 to 64 {
    affine.for %i34_1 = 0 to 64 {
      %v35 = affine.load %X[%i34_0, %i34_1] : memref<64x64xf32>
      %v36 = arith.constant 4.1 : f32
      %v37 = arith.addf %v35, %v36 : f32
      %v38 = arith.constant 1.8 : f32
      %v39 = arith.subf %v37, %v38 : f32
      %v40 = arith.constant 8.7 : f32
      %v41 = arith.mulf %v39, %v40 : f32
      affine.store %v41, %Y[%i34_0, %i34_1] : memref<64x64xf32>
    }
  }
  affine.for %i41_0 = 0 to 64 {
    affine.for %i41_1 = 0 to 64 {
      %v42 = affine.load %Y[%i41_0, %i41_1] : memref<64x64xf32>
      %v43 = arith.constant 4.3 : f32
      %v44 = arith.subf %v42, %v43 : f32
      %v45 = arith.constant 7.6 : f32
      %v46 = arith.subf %v44, %v45 : f32
      %v47 = arith.constant 1.9 : f32
      %v48 = arith.subf %v46, %v47 : f32
      %v49 = arith.constant 1.6 : f32
      %v50 = arith.subf %v48, %v49 : f32
      %v51 = arith.constant 3.1 : f32
      %v52 = arith.subf %v50, %v51 : f32
      affine.store %v52, %X[%i41_0, %i41_1] : memref<64x64xf32>
    }
  }
  %v53 = arith.constant 0.0 : f32
  %v54 = affine.for %r = 0 to 64 iter_args(%acc = %v53) -> (f32) {
  %v55 = affine.load %X[%r, %r] : memref<64x64xf32>
  %v56 = arith.addf %acc, %v55 : f32
    affine.yield %v56 : f32
  }
  return %v54 : f32
}

func.func @pipeline(%In: memref<64xf32>, %Out: memref<64xf32>) {
  %tmp = memref.alloc() : memref<64xf32>
  affine.for %i0_0 = 0 to 64 {
    %v1 = affine.load %In[%i0_0] : memref<64xf32>
    %v2 = arith.constant 3.0 : f32
    %v3 = arith.mulf %v1, %v2 : f32
    affine.store %v3, %tmp[%i0_0] : memref<64xf32>
  }
  affine.for %i3_0 = 0 to 64 {
    %v4 = affine.load %tmp[%i3_0] : memref<64xf32>
    %v5 = arith.constant 1.0 : f32
    %v6 = arith.addf %v4, %v5 : f32
    affine.store %v6, %Out[%i3_0] : memref<64xf32>
  }
  return
}

func.func @stencil8(%In: memref<64x64xf32>, %Out: memref<64x64xf32>) {
  affine.for %i0_0 = 1 to 63 {
    affine.for %i0_1 = 1 to 63 {
      %v1 = affine.load %In[%i0_0 + -1, %i0_1 + 0] : memref<64x64xf32>
      %v2 = affine.load %In[%i0_0 + 1, %i0_1 + 0] : memref<64x64xf32>
      %v3 = arith.addf %v1, %v2 : f32
      %v4 = affine.load %In[%i0_0 + 0, %i0_1 + -1] : memref<64x64xf32>
      %v5 = arith.addf %v3, %v4 : f32
      %v6 = affine.load %In[%i0_0 + 0, %i0_1 + 1] : memref<64x64xf32>
      %v7 = arith.addf %v5, %v6 : f32
      %v8 = affine.load %In[%i0_0 + 0, %i0_1 + 0] : memref<64x64xf32>
      %v9 = arith.addf %v7, %v8 : f32
      %v10 = arith.constant 0.2 : f32
      %v11 = arith.mulf %v9, %v10 : f32
      affine.store %v11, %Out[%i0_0, %i0_1] : memref<64x64xf32>
    }
  }
  affine.for %i11_0 = 0 to 64 {
    affine.for %i11_1 = 0 to 64 {
      %v12 = affine.load %Out[%i11_0, %i11_1] : memref<64x64xf32>
      %v13 = arith.constant 6.0 : f32
      %v14 = arith.subf %v12, %v13 : f32
      %v15 = arith.constant 2.9 : f32
      %v16 = arith.mulf %v14, %v15 : f32
      %v17 = arith.constant 5.5 : f32
      %v18 = arith.mulf %v16, %v17 : f32
      %v19 = arith.constant 1.6 : f32
      %v20 = arith.addf %v18, %v19 : f32
      %v21 = arith.constant 2.4 : f32
      %v22 = arith.addf %v20, %v21 : f32
      affine.store %v22, %Out[%i11_0, %i11_1] : memref<64x64xf32>
    }
  }
  affine.for %i22_0 = 0 to 64 {
    affine.for %i22_1 = 0 to 64 {
      %v23 = affine.load %Out[%i22_0, %i22_1] : memref<64x64xf32>
      %v24 = arith.constant 8.0 : f32
      %v25 = arith.mulf %v23, %v24 : f32
      %v26 = arith.constant 8.7 : f32
      %v27 = arith.addf %v25, %v26 : f32
      affine.store %v27, %Out[%i22_0, %i22_1] : memref<64x64xf32>
    }
  }
  return
}

func.func @histogram9(%Data: memref<64xi32>, %Hist: memref<64xi32>) {
  %c0 = arith.constant 0 : index
  %cN = arith.constant 64 : index
  %c1 = arith.constant 1 : index
  %one = arith.constant 1 : i32
  %mask = arith.constant 63 : i32
  scf.for %i = %c0 to %cN step %c1 {
    %v1 = memref.load %Data[%i] : memref<64xi32>
    %v2 = arith.andi %v1, %mask : i32
    %v3 = arith.index_cast %v2 : i32 to index
    %v4 = memref.load %Hist[%v3] : memref<64xi32>
    %v5 = arith.cmpi slt, %v4, %mask : i32
    scf.if %v5 {
    %v6 = arith.addi %v4, %one : i32
      memref.store %v6, %Hist[%v3] : memref<64xi32>
    }
  }
  return
}

func.func @separable10(%X: memref<64x64xf32>, %Y: memref<64x64xf32>) -> f32 {
  affine.for %i0_0 = 0 to 64 {
    affine.for %i0_1 = 0 to 64 {
      %v1 = affine.load %X[%i0_0, %i0_1] : memref<64x64xf32>
      %v2 = arith.constant 1.4 : f32
      %v3 = arith.addf %v1, %v2 : f32
      %v4 = arith.constant 6.4 : f32
      %v5 = arith.subf %v3, %v4 : f32
      affine.store %v5, %Y[%i0_0, %i0_1] : memref<64x64xf32>
    }
  }
  affine.for %i5_0 = 0 to 64 {
    affine.for %i5_1 = 0 to 64 {
      %v6 = affine.load %Y[%i5_0, %i5_1] : memref<64x64xf32>
      %v7 = arith.constant 4.7 : f32
      %v8 = arith.addf %v6, %v7 : f32
      %v9 = arith.constant 2.9 : f32
      %v10 = arith.mulf %v8, %v9 : f32
      affine.store %v10, %X[%i5_0, %i5_1] : memref<64x64xf32>
    }
  }
  affine.for %i10_0 = 0 to 64 {
    affine.for %i10_1 = 0 to 64 {
      %v11 = affine.load %X[%i10_0, %i10_1] : memref<64x64xf32>
      %v12 = arith.constant 8.2 : f32
      %v13 = arith.mulf %v11, %v12 : f32
      %v14 = arith.constant 7.1 : f32
      %v15 = arith.mulf %v13, %v14 : f32
      %v16 = arith.constant 2.1 : f32
      %v17 = arith.addf %v15, %v16 : f32
      %v18 = arith.constant 6.6 : f32
      %v19 = arith.addf %v17, %v18 : f32
      %v20 = arith.constant 2.0 : f32
      %v21 = arith.subf %v19, %v20 : f32
      affine.store %v21, %Y[%i10_0, %i10_1] : memref<64x64xf32>
    }
  }
  affine.for %i21_0 = 0 to 64 {
    affine.for %i21_1 = 0 to 64 {
      %v22 = affine.load %Y[%i21_0, %i21_1] : memref<64x64xf32>
      %v23 = arith.constant 1.7 : f32
      %v24 = arith.mulf %v22, %v23 : f32
      %v25 = arith.constant 6.7 : f32
      %v26 = arith.addf %v24, %v25 : f32
      %v27 = arith.constant 6.4 : f32
      %v28 = arith.mulf %v26, %v27 : f32
      %v29 = arith.constant 9.7 : f32
      %v30 = arith.subf %v28, %v29 : f32
      %v31 = arith.constant 7.7 : f32
      %v32 = arith.subf %v30, %v31 : f32
      affine.store %v32, %X[%i21_0, %i21_1] : memref<64x64xf32>
    }
  }
  affine.for %i32_0 = 0 to 64 {
    affine.for %i32_1 = 0 to 64 {
      %v33 = affine.load %X[%i32_0, %i32_1] : memref<64x64xf32>
      %v34 = arith.constant 7.3 : f32
      %v35 = arith.addf %v33, %v34 : f32
      %v36 = arith.constant 8.9 : f32
      %v37 = arith.mulf %v35, %v36 : f32
      %v38 = arith.constant 9.6 : f32
      %v39 = arith.subf %v37, %v38 : f32
      %v40 = arith.constant 2.9 : f32
      %v41 = arith.subf %v39, %v40 : f32
      affine.store %v41, %Y[%i32_0, %i32_1] : memref<64x64xf32>
    }
  }
  affine.for %i41_0 = 0 to 64 {
    affine.for %i41_1 = 0 to 64 {
      %v42 = affine.load %Y[%i41_0, %i41_1] : memref<64x64xf32>
      %v43 = arith.constant 2.5 : f32
      %v44 = arith.addf %v42, %v43 : f32
      %v45 = arith.constant 9.2 : f32
      %v46 = arith.mulf %v44, %v45 : f32
      affine.store %v46, %X[%i41_0, %i41_1] : memref<64x64xf32>
    }
  }
  affine.for %i46_0 = 0 to 64 {
    affine.for %i46_1 = 0 to 64 {
      %v47 = affine.load %X[%i46_0, %i46_1] : memref<64x64xf32>
      %v48 = arith.constant 2.0 : f32
      %v49 = arith.addf %v47, %v48 : f32
      %v50 = arith.constant 5.6 : f32
      %v51 = arith.addf %v49, %v50 : f32
      affine.store %v51, %Y[%i46_0, %i46_1] : memref<64x64xf32>
    }
  }
  affine.for %i51_0 = 0 to 64 {
    affine.for %i51_1 = 0 to 64 {
      %v52 = affine.load %Y[%i51_0, %i51_1] : memref<64x64xf32>
      %v53 = arith.constant 8.2 : f32
      %v54 = arith.subf %v52, %v53 : f32
      %v55 = arith.constant 5.1 : f32
      %v56 = arith.addf %v54, %v55 : f32
      %v57 = arith.constant 9.6 : f32
      %v58 = arith.addf %v56, %v57 : f32
      %v59 = arith.constant 6.8 : f32
      %v60 = arith.addf %v58, %v59 : f32
      affine.store %v60, %X[%i51_0, %i51_1] : memref<64x64xf32>
    }
  }
  %v61 = arith.constant 0.0 : f32
  %v62 = affine.for %r = 0 to 64 iter_args(%acc = %v61) -> (f32) {
  %v63 = affine.load %X[%r, %r] : memref<64x64xf32>
  %v64 = arith.addf %acc, %v63 : f32
    affine.yield %v64 : f32
  }
  return %v62 : f32
}

func.func @stencil11(%In: memref<64x64xf32>, %Out: memref<64x64xf32>) {
  affine.for %i0_0 = 1 to 63 {
    affine.for %i0_1 = 1 to 63 {
      %v1 = affine.load %In[%i0_0 + -1, %i0_1 + 0] : memref<64x64xf32>
      %v2 = affine.load %In[%i0_0 + 1, %i0_1 + 0] : memref<64x64xf32>
      %v3 = arith.addf %v1, %v2 : f32
      %v4 = affine.load %In[%i0_0 + 0, %i0_1 + -1] : memref<64x64xf32>
      %v5 = arith.addf %v3, %v4 : f32
      %v6 = affine.load %In[%i0_0 + 0, %i0_1 + 1] : memref<64x64xf32>
      %v7 = arith.addf %v5, %v6 : f32
      %v8 = affine.load %In[%i0_0 + 0, %i0_1 + 0] : memref<64x64xf32>
      %v9 = arith.addf %v7, %v8 : f32
      %v10 = arith.constant 0.2 : f32
      %v11 = arith.mulf %v9, %v10 : f32
      affine.store %v11, %Out[%i0_0, %i0_1] : memref<64x64xf32>
    }
  }
  affine.for %i11_0 = 0 to 64 {
    affine.for %i11_1 = 0 to 64 {
      %v12 = affine.load %Out[%i11_0, %i11_1] : memref<64x64xf32>
      %v13 = arith.constant 3.2 : f32
      %v14 = arith.mulf %v12, %v13 : f32
      %v15 = arith.constant 4.6 : f32
      %v16 = arith.mulf %v14, %v15 : f32
      %v17 = arith.constant 3.7 : f32
      %v18 = arith.mulf %v16, %v17 : f32
      %v19 = arith.constant 1.9 : f32
      %v20 = arith.mulf %v18, %v19 : f32
      affine.store %v20, %Out[%i11_0, %i11_1] : memref<64x64xf32>
    }
  }
  affine.for %i20_0 = 0 to 64 {
    affine.for %i20_1 = 0 to 64 {
      %v21 = affine.load %Out[%i20_0, %i20_1] : memref<64x64xf32>
      %v22 = arith.constant 7.8 : f32
      %v23 = arith.addf %v21, %v22 : f32
      %v24 = arith.constant 8.4 : f32
      %v25 = arith.mulf %v23, %v24 : f32
      %v26 = arith.constant 5.6 : f32
      %v27 = arith.subf %v25, %v26 : f32
      affine.store %v27, %Out[%i20_0, %i20_1] : memref<64x64xf32>
    }
  }
  return
}
