// A design whose printer fails on the sum of a value with itself. The
// arithmetic sits in groups, which only the toy dialect's own reduction
// takes apart, and adds constants, which its pass folds.
func.func @main(%x: i64, %y: i64) {
  %a = toy.group {
    %one = toy.constant 1
    %s = toy.add %x, %one
    toy.yield %s
  }
  %b, %c = toy.group {
    %two = toy.constant 2
    %three = toy.constant 3
    %five = toy.add %two, %three
    %t = toy.add %a, %five
    %u = toy.add %t, %t
    %v = toy.add %u, %y
    toy.yield %u, %v
  }
  toy.print %b
  %d = toy.group {
    %seven = toy.constant 7
    %w = toy.add %c, %seven
    toy.yield %w
  }
  toy.print %d
  return
}
