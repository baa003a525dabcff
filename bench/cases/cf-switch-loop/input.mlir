// Functions in unstructured control flow: loops made of blocks and
// branches, switches on integers, early exits. Each function reaches its
// blocks only through `cf` terminators.

func.func @count_down(%n: i32) -> i32 {
  %c0 = arith.constant 0 : i32
  %c1 = arith.constant 1 : i32
  cf.br ^header(%n, %c0 : i32, i32)
^header(%i: i32, %acc: i32):
  %done = arith.cmpi sle, %i, %c0 : i32
  cf.cond_br %done, ^exit(%acc : i32), ^body
^body:
  %next = arith.subi %i, %c1 : i32
  %sum = arith.addi %acc, %i : i32
  cf.br ^header(%next, %sum : i32, i32)
^exit(%result: i32):
  return %result : i32
}

func.func @classify(%x: i32) -> i32 {
  %small = arith.constant 10 : i32
  %large = arith.constant 1000 : i32
  %other = arith.constant -1 : i32
  cf.switch %x : i32, [
    default: ^bb_default,
    0: ^bb_zero,
    1: ^bb_small,
    2: ^bb_small,
    42: ^bb_large
  ]
^bb_zero:
  return %x : i32
^bb_small:
  %s = arith.muli %x, %small : i32
  return %s : i32
^bb_large:
  %l = arith.addi %x, %large : i32
  return %l : i32
^bb_default:
  return %other : i32
}

func.func @gcd(%a: i64, %b: i64) -> i64 {
  %c0 = arith.constant 0 : i64
  cf.br ^loop(%a, %b : i64, i64)
^loop(%x: i64, %y: i64):
  %zero = arith.cmpi eq, %y, %c0 : i64
  cf.cond_br %zero, ^done, ^step
^step:
  %r = arith.remui %x, %y : i64
  cf.br ^loop(%y, %r : i64, i64)
^done:
  return %x : i64
}

func.func @interpret(%code: memref<64xi32>, %len: index) -> i32 {
  %c0 = arith.constant 0 : index
  %c1 = arith.constant 1 : index
  %zero = arith.constant 0 : i32
  %one = arith.constant 1 : i32
  %two = arith.constant 2 : i32
  cf.br ^fetch(%c0, %zero : index, i32)
^fetch(%pc: index, %acc: i32):
  %end = arith.cmpi uge, %pc, %len : index
  cf.cond_br %end, ^halt(%acc : i32), ^decode
^decode:
  %op = memref.load %code[%pc] : memref<64xi32>
  cf.switch %op : i32, [
    default: ^next(%acc : i32),
    0: ^inc,
    1: ^dbl,
    7: ^halt(%acc : i32)
  ]
^inc:
  %inc = arith.addi %acc, %one : i32
  cf.br ^next(%inc : i32)
^dbl:
  %dbl = arith.muli %acc, %two : i32
  cf.br ^next(%dbl : i32)
^next(%acc2: i32):
  %pc2 = arith.addi %pc, %c1 : index
  cf.br ^fetch(%pc2, %acc2 : index, i32)
^halt(%out: i32):
  return %out : i32
}

func.func @nested_sum(%rows: index, %cols: index, %m: memref<?x?xf32>) -> f32 {
  %c0 = arith.constant 0 : index
  %c1 = arith.constant 1 : index
  %f0 = arith.constant 0.0 : f32
  cf.br ^outer(%c0, %f0 : index, f32)
^outer(%i: index, %total: f32):
  %oi = arith.cmpi slt, %i, %rows : index
  cf.cond_br %oi, ^inner_entry, ^finish(%total : f32)
^inner_entry:
  cf.br ^inner(%c0, %total : index, f32)
^inner(%j: index, %partial: f32):
  %ij = arith.cmpi slt, %j, %cols : index
  cf.cond_br %ij, ^inner_body, ^outer_latch(%partial : f32)
^inner_body:
  %v = memref.load %m[%i, %j] : memref<?x?xf32>
  %p = arith.addf %partial, %v : f32
  %j2 = arith.addi %j, %c1 : index
  cf.br ^inner(%j2, %p : index, f32)
^outer_latch(%row_total: f32):
  %i2 = arith.addi %i, %c1 : index
  cf.br ^outer(%i2, %row_total : index, f32)
^finish(%sum: f32):
  return %sum : f32
}

func.func @clamp(%x: i32, %lo: i32, %hi: i32) -> i32 {
  %below = arith.cmpi slt, %x, %lo : i32
  cf.cond_br %below, ^low, ^check_high
^check_high:
  %above = arith.cmpi sgt, %x, %hi : i32
  cf.cond_br %above, ^high, ^mid
^low:
  return %lo : i32
^high:
  return %hi : i32
^mid:
  return %x : i32
}

func.func @state_machine(%input: memref<32xi8>, %n: index) -> i8 {
  %c0 = arith.constant 0 : index
  %c1 = arith.constant 1 : index
  %s0 = arith.constant 0 : i8
  %s1 = arith.constant 1 : i8
  %s2 = arith.constant 2 : i8
  cf.br ^step(%c0, %s0 : index, i8)
^step(%k: index, %state: i8):
  %more = arith.cmpi ult, %k, %n : index
  cf.cond_br %more, ^dispatch, ^out(%state : i8)
^dispatch:
  %ch = memref.load %input[%k] : memref<32xi8>
  %k2 = arith.addi %k, %c1 : index
  cf.switch %state : i8, [
    default: ^step(%k2, %s0 : index, i8),
    0: ^idle(%ch : i8),
    1: ^active(%ch : i8)
  ]
^idle(%c_idle: i8):
  %start = arith.cmpi eq, %c_idle, %s1 : i8
  %ns = arith.select %start, %s1, %s0 : i8
  cf.br ^step(%k2, %ns : index, i8)
^active(%c_act: i8):
  %stop = arith.cmpi eq, %c_act, %s2 : i8
  %ns2 = arith.select %stop, %s2, %s1 : i8
  cf.br ^step(%k2, %ns2 : index, i8)
^out(%final: i8):
  return %final : i8
}

func.func @select_table(%key: i16) -> f64 {
  %a = arith.constant 1.5 : f64
  %b = arith.constant 2.25 : f64
  %c = arith.constant 3.125 : f64
  %d = arith.constant 0.0 : f64
  cf.switch %key : i16, [
    default: ^ret(%d : f64),
    3: ^ret(%a : f64),
    5: ^ret(%b : f64),
    9: ^ret(%c : f64)
  ]
^ret(%r: f64):
  return %r : f64
}

func.func @fill_until(%buf: memref<128xf32>, %limit: index, %value: f32) {
  %c0 = arith.constant 0 : index
  %c1 = arith.constant 1 : index
  %c128 = arith.constant 128 : index
  %bound = arith.minui %limit, %c128 : index
  cf.br ^loop(%c0 : index)
^loop(%i: index):
  %go = arith.cmpi ult, %i, %bound : index
  cf.cond_br %go, ^store, ^end
^store:
  memref.store %value, %buf[%i] : memref<128xf32>
  %i2 = arith.addi %i, %c1 : index
  cf.br ^loop(%i2 : index)
^end:
  return
}
