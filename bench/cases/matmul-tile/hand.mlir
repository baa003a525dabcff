func.func @f(%a: memref<1x1xf32>) {
  linalg.matmul ins(%a, %a : memref<1x1xf32>, memref<1x1xf32>) outs(%a : memref<1x1xf32>)
  return
}
