// A design of a dialect of our own, "hdl", read with
// --allow-unregistered-dialect: a controller whose states are blocks, with
// the dialect's own branches ("hdl.jump" to one state, "hdl.switch" to one of
// several by a selector, "hdl.br" on a condition) and terminators
// ("hdl.halt", "hdl.end", "hdl.yield"), a datapath, a memory and the modules
// that instantiate them.

"hdl.design"() ({
  "hdl.module"() ({
  ^bb0(%clk: i1, %rst: i1, %a: i8, %b: i8):
    %zero = "hdl.const"() {value = 0 : i8} : () -> i8
    %sum = "hdl.add"(%a, %b) : (i8, i8) -> i8
    %carry = "hdl.carry"(%a, %b) : (i8, i8) -> i1
    %reg = "hdl.reg"(%clk, %rst, %sum, %zero) : (i1, i1, i8, i8) -> i8
    "hdl.output"(%reg, %carry) : (i8, i1) -> ()
  }) {sym_name = "adder", ports = ["clk", "rst", "a", "b"]} : () -> ()

  "hdl.module"() ({
  ^bb0(%clk: i1, %addr: i4, %wdata: i8, %we: i1):
    %mem = "hdl.memory"() {depth = 16 : i64} : () -> !hdl.mem<16 x i8>
    "hdl.write"(%mem, %addr, %wdata, %we, %clk) : (!hdl.mem<16 x i8>, i4, i8, i1, i1) -> ()
    %rdata = "hdl.read"(%mem, %addr) : (!hdl.mem<16 x i8>, i4) -> i8
    "hdl.output"(%rdata) : (i8) -> ()
  }) {sym_name = "scratchpad"} : () -> ()

  "hdl.module"() ({
  ^bb0(%clk: i1, %rst: i1, %start: i1, %opcode: i2, %x: i8, %y: i8):
    "hdl.jump"()[^idle] : () -> ()
  ^idle:
    %busy = "hdl.const"() {value = false} : () -> i1
    "hdl.drive"(%busy) {port = "busy"} : (i1) -> ()
    "hdl.br"(%start)[^decode, ^idle] : (i1) -> ()
  ^decode:
    %lo = "hdl.slice"(%x) {low = 0 : i64, width = 4 : i64} : (i8) -> i4
    %hi = "hdl.slice"(%y) {low = 4 : i64, width = 4 : i64} : (i8) -> i4
    "hdl.switch"(%opcode)[^load, ^add, ^mul, ^done] {cases = [0, 1, 2]} : (i2) -> ()
  ^load:
    %v = "hdl.instance"(%clk, %lo, %x, %start) {module = @scratchpad, name = "pad"} : (i1, i4, i8, i1) -> i8
    "hdl.jump"()[^writeback] : () -> ()
  ^add:
    %s:2 = "hdl.instance"(%clk, %rst, %x, %y) {module = @adder, name = "add0"} : (i1, i1, i8, i8) -> (i8, i1)
    "hdl.drive"(%s#1) {port = "overflow"} : (i1) -> ()
    "hdl.jump"()[^writeback] : () -> ()
  ^mul(%m0: i8, %m1: i8, %scale: i4):
    %p = "hdl.mul"(%m0, %m1) : (i8, i8) -> i8
    %q = "hdl.shl"(%p, %scale) : (i8, i4) -> i8
    "hdl.drive"(%q) {port = "product"} : (i8) -> ()
    "hdl.jump"()[^writeback] : () -> ()
  ^writeback:
    %ready = "hdl.const"() {value = true} : () -> i1
    "hdl.drive"(%ready) {port = "busy"} : (i1) -> ()
    "hdl.jump"()[^done] : () -> ()
  ^done:
    "hdl.halt"() : () -> ()
  ^trap:
    "hdl.assert"() {message = "unreachable state"} : () -> ()
    "hdl.halt"() : () -> ()
  }) {sym_name = "controller"} : () -> ()

  "hdl.module"() ({
  ^bb0(%clk: i1, %rst: i1):
    "hdl.end"() : () -> ()
  }) {sym_name = "reserved_slot"} : () -> ()

  "hdl.module"() ({
  ^bb0(%clk: i1, %rst: i1, %go: i1, %op: i2, %a: i8, %b: i8):
    "hdl.instance"(%clk, %rst, %go, %op, %a, %b) {module = @controller, name = "ctrl"} : (i1, i1, i1, i2, i8, i8) -> ()
    "hdl.probe"(%a) {name = "a_in"} : (i8) -> ()
    "hdl.region"() ({
      "hdl.yield"() : () -> ()
    }) {name = "debug"} : () -> ()
    "hdl.output"() : () -> ()
  }) {sym_name = "top", top} : () -> ()

  "hdl.region"() ({
    "hdl.region"() ({
      "hdl.yield"() : () -> ()
    }) : () -> ()
    "hdl.yield"() : () -> ()
  }) {name = "testbench"} : () -> ()
  "hdl.end"() : () -> ()
}) {version = "1.2"} : () -> ()
