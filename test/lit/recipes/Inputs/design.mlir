func.func @main(%a: i32, %b: i32) -> i32 {
  %0 = arith.addi %a, %b : i32
  %1 = func.call @helper(%0) : (i32) -> i32
  %2 = arith.muli %1, %b : i32
  %3 = arith.subi %2, %a : i32
  %4 = arith.xori %3, %b : i32
  return %4 : i32
}
func.func @helper(%x: i32) -> i32 {
  %0 = arith.muli %x, %x : i32
  return %0 : i32
}
func.func @tensors(%t: tensor<4xi32>) -> tensor<4xi32> {
  %0 = arith.addi %t, %t : tensor<4xi32>
  %1 = arith.muli %0, %t : tensor<4xi32>
  return %1 : tensor<4xi32>
}
func.func @other(%x: f32) -> f32 {
  %0 = arith.addf %x, %x : f32
  %1 = arith.mulf %0, %0 : f32
  return %1 : f32
}
