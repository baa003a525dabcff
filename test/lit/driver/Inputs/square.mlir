func.func @square(%x: i32, %y: i32) -> (i32, i32) {
  %c0 = arith.constant 0 : i32
  %0 = arith.addi %x, %c0 : i32
  %1 = arith.muli %0, %0 : i32
  %2 = arith.subi %y, %x : i32
  return %1, %2 : i32, i32
}
