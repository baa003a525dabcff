func.func @f() {
  affine.for %i = 0 to 1 {
  }
  return
}
