module {
  func.func @Foo() {
    %c0_i64 = arith.constant 0 : i64
    %0 = toy.add %c0_i64, %c0_i64
    toy.print %0
    return
  }
}
