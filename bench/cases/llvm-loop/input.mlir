// Functions in the LLVM dialect as a front end would emit them: loops of
// blocks with block arguments, pointer arithmetic, loads and stores,
// intrinsics and calls between functions.

llvm.mlir.global internal constant @table(dense<[3, 1, 4, 1, 5, 9, 2, 6]> : tensor<8xi32>) {addr_space = 0 : i32} : !llvm.array<8 x i32>
llvm.mlir.global internal @counter(0 : i64) {addr_space = 0 : i32} : i64

llvm.func @abs_diff(%a: i32, %b: i32) -> i32 {
  %d = llvm.sub %a, %b : i32
  %t = llvm.mlir.constant(true) : i1
  %r = "llvm.intr.abs"(%d) <{is_int_min_poison = true}> : (i32) -> i32
  llvm.return %r : i32
}

llvm.func @sum_array(%p: !llvm.ptr, %n: i64) -> i64 {
  %c0 = llvm.mlir.constant(0 : i64) : i64
  %c1 = llvm.mlir.constant(1 : i64) : i64
  llvm.br ^header(%c0, %c0 : i64, i64)
^header(%i: i64, %acc: i64):
  %cond = llvm.icmp "slt" %i, %n : i64
  llvm.cond_br %cond, ^body, ^exit
^body:
  %gep = llvm.getelementptr %p[%i] : (!llvm.ptr, i64) -> !llvm.ptr, i64
  %v = llvm.load %gep : !llvm.ptr -> i64
  %acc2 = llvm.add %acc, %v : i64
  %i2 = llvm.add %i, %c1 : i64
  llvm.br ^header(%i2, %acc2 : i64, i64)
^exit:
  llvm.return %acc : i64
}

llvm.func @running_max(%p: !llvm.ptr, %n: i64) -> i64 {
  %c0 = llvm.mlir.constant(0 : i64) : i64
  %c1 = llvm.mlir.constant(1 : i64) : i64
  %start = llvm.mlir.constant(-1 : i64) : i64
  llvm.br ^loop(%c0, %start : i64, i64)
^loop(%i: i64, %best: i64):
  %more = llvm.icmp "ult" %i, %n : i64
  llvm.cond_br %more, ^step, ^done
^step:
  %gep = llvm.getelementptr inbounds %p[%i] : (!llvm.ptr, i64) -> !llvm.ptr, i64
  %v = llvm.load %gep {alignment = 8 : i64} : !llvm.ptr -> i64
  %m = llvm.intr.umax(%best, %v) : (i64, i64) -> i64
  %i2 = llvm.add %i, %c1 overflow<nsw, nuw> : i64
  llvm.br ^loop(%i2, %m : i64, i64)
^done:
  llvm.return %best : i64
}

llvm.func @popcount_words(%p: !llvm.ptr, %n: i32) -> i32 {
  %c0 = llvm.mlir.constant(0 : i32) : i32
  %c1 = llvm.mlir.constant(1 : i32) : i32
  llvm.br ^head(%c0, %c0 : i32, i32)
^head(%i: i32, %bits: i32):
  %go = llvm.icmp "slt" %i, %n : i32
  llvm.cond_br %go, ^work, ^out
^work:
  %gep = llvm.getelementptr %p[%i] : (!llvm.ptr, i32) -> !llvm.ptr, i32
  %w = llvm.load %gep : !llvm.ptr -> i32
  %pc = llvm.intr.ctpop(%w) : (i32) -> i32
  %bits2 = llvm.add %bits, %pc : i32
  %i2 = llvm.add %i, %c1 : i32
  llvm.br ^head(%i2, %bits2 : i32, i32)
^out:
  llvm.return %bits : i32
}

llvm.func @lookup(%k: i32) -> i32 {
  %c7 = llvm.mlir.constant(7 : i32) : i32
  %c0 = llvm.mlir.constant(0 : i32) : i32
  %idx = llvm.and %k, %c7 : i32
  %base = llvm.mlir.addressof @table : !llvm.ptr
  %gep = llvm.getelementptr %base[%c0, %idx] : (!llvm.ptr, i32, i32) -> !llvm.ptr, !llvm.array<8 x i32>
  %v = llvm.load %gep : !llvm.ptr -> i32
  llvm.return %v : i32
}

llvm.func @bump() -> i64 {
  %c1 = llvm.mlir.constant(1 : i64) : i64
  %g = llvm.mlir.addressof @counter : !llvm.ptr
  %old = llvm.load %g : !llvm.ptr -> i64
  %new = llvm.add %old, %c1 : i64
  llvm.store %new, %g : i64, !llvm.ptr
  llvm.return %old : i64
}

llvm.func @scale_in_place(%p: !llvm.ptr, %n: i64, %f: f64) {
  %c0 = llvm.mlir.constant(0 : i64) : i64
  %c1 = llvm.mlir.constant(1 : i64) : i64
  llvm.br ^cond(%c0 : i64)
^cond(%i: i64):
  %lt = llvm.icmp "slt" %i, %n : i64
  llvm.cond_br %lt, ^body, ^end
^body:
  %gep = llvm.getelementptr %p[%i] : (!llvm.ptr, i64) -> !llvm.ptr, f64
  %x = llvm.load %gep : !llvm.ptr -> f64
  %y = llvm.fmul %x, %f {fastmathFlags = #llvm.fastmath<contract>} : f64
  llvm.store %y, %gep : f64, !llvm.ptr
  %i2 = llvm.add %i, %c1 : i64
  llvm.br ^cond(%i2 : i64)
^end:
  llvm.return
}

llvm.func @driver(%p: !llvm.ptr, %q: !llvm.ptr, %n: i64) -> i64 {
  %s = llvm.call @sum_array(%p, %n) : (!llvm.ptr, i64) -> i64
  %m = llvm.call @running_max(%q, %n) : (!llvm.ptr, i64) -> i64
  %b = llvm.call @bump() : () -> i64
  %t = llvm.trunc %n : i64 to i32
  %c = llvm.call @popcount_words(%p, %t) : (!llvm.ptr, i32) -> i32
  %l = llvm.call @lookup(%c) : (i32) -> i32
  %d = llvm.call @abs_diff(%c, %l) : (i32, i32) -> i32
  %w = llvm.zext %d : i32 to i64
  %r0 = llvm.add %s, %m : i64
  %r1 = llvm.xor %r0, %b : i64
  %r2 = llvm.mul %r1, %w : i64
  llvm.return %r2 : i64
}

llvm.func @select_chain(%x: i32, %y: i32) -> i32 {
  %c100 = llvm.mlir.constant(100 : i32) : i32
  %lt = llvm.icmp "slt" %x, %c100 : i32
  %a = llvm.select %lt, %x, %c100 : i1, i32
  %gt = llvm.icmp "sgt" %y, %a : i32
  %b = llvm.select %gt, %y, %a : i1, i32
  llvm.return %b : i32
}
