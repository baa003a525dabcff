#!/usr/bin/env python3
# ===- generate.py - Writes the bundled cases of the peer comparison -------===#
#
# Usage: bench/cases/generate.py
#
# Rewrites <case>/input.mlir for every case from a fixed seed, so the inputs
# are reproducible and can be regenerated at another size. The inputs are
# committed; this script only documents how they were made.
#
#   hw-netlist   a four-level hardware hierarchy on the hw dialect with arith
#                logic, wires, instances and inner-reference probes
#   hls-kernel   an HLS-style image pipeline in func/affine/scf/arith/memref
#   call-graph   a layered call graph of a few hundred functions with globals
#                and one recursive cycle
#
# The other cases (cf-switch-loop, llvm-loop, linalg-lowering, affine-fusion,
# tiled-range-crash) are written by hand in the style of upstream dialect
# tests, a few small functions each; this script leaves them alone.
# tiled-range-crash also has the pass pipeline its script runs
# (pipeline.txt), and the smallest module and pipeline that still crash
# (minimal.mlir, minimal.pipeline).
#
# ===-----------------------------------------------------------------------===#
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))


class Body:
    """Collects the lines of one region body and hands out SSA names."""

    def __init__(self, indent="  "):
        self.lines = []
        self.count = 0
        self.indent = indent

    def fresh(self):
        self.count += 1
        return f"%v{self.count}"

    def op(self, text):
        name = self.fresh()
        self.lines.append(f"{self.indent}{name} = {text}")
        return name

    def raw(self, text):
        self.lines.append(f"{self.indent}{text}")


# ===-----------------------------------------------------------------------===#
# hw-netlist
# ===-----------------------------------------------------------------------===#

BINARY = ["addi", "subi", "muli", "andi", "ori", "xori"]
PREDICATES = ["eq", "ne", "slt", "sgt", "ugt"]  # never ult or uge


def leaf_module(rng, index, with_pattern):
    """A combinational leaf: three i8 inputs, two i8 outputs."""
    body = Body()
    values = ["%a", "%b", "%c"]
    wires = []
    for step in range(rng.randint(60, 90)):
        kind = rng.random()
        x, y = rng.choice(values[-12:]), rng.choice(values)
        if kind < 0.55:
            values.append(body.op(f"arith.{rng.choice(BINARY)} {x}, {y} : i8"))
        elif kind < 0.7:
            amount = body.op(f"arith.constant {rng.randint(1, 7)} : i8")
            shift = rng.choice(["shli", "shrui", "shrsi"])
            values.append(body.op(f"arith.{shift} {x}, {amount} : i8"))
        elif kind < 0.85:
            cond = body.op(f"arith.cmpi {rng.choice(PREDICATES)}, {x}, {y} : i8")
            values.append(body.op(f"arith.select {cond}, {x}, {y} : i8"))
        elif kind < 0.93:
            wide = body.op(f"arith.extui {x} : i8 to i16")
            prod = body.op(f"arith.muli {wide}, {wide} : i16")
            values.append(body.op(f"arith.trunci {prod} : i16 to i8"))
        else:
            name = f"w{step}"
            wires.append(name)
            values.append(body.op(f'hw.wire {x} {{inner_sym = "{name}"}} : i8'))
    outputs = [values[-1], values[-2]]
    if with_pattern:
        # The construct the hunted canonicalisation rewrites: an inverted
        # select of a ult compare becomes a uge compare.
        lhs, rhs = values[-3], values[-4]
        cond = body.op(f"arith.cmpi ult, {lhs}, {rhs} : i8")
        true = body.op("arith.constant true")
        false = body.op("arith.constant false")
        flag = body.op(f"arith.select {cond}, {false}, {true} : i1")
        wide = body.op(f"arith.extui {flag} : i1 to i8")
        outputs[0] = body.op(f"arith.xori {outputs[0]}, {wide} : i8")
    body.raw(f"hw.output {outputs[0]}, {outputs[1]} : i8, i8")
    head = f"hw.module @Leaf{index}(%a: i8, %b: i8, %c: i8) -> (i8, i8) {{"
    return [head] + body.lines + ["}"], wires


def instance_module(rng, name, children, counter):
    """Instantiates `children` (module names with three inputs, two outputs)
    in a chain, with some glue logic between them."""
    body = Body()
    values = ["%a", "%b", "%c"]
    for i, child in enumerate(children):
        x, y, z = rng.choice(values), rng.choice(values), rng.choice(values)
        r0, r1 = body.fresh(), body.fresh()
        counter[0] += 1
        body.raw(f'{r0}, {r1} = hw.instance "u{i}" @{child}({x}, {y}, {z}) '
                 f'{{inner_sym = "u{i}"}} : (i8, i8, i8) -> (i8, i8)')
        values += [r0, r1]
        for _ in range(rng.randint(2, 5)):
            p, q = rng.choice(values[-6:]), rng.choice(values)
            values.append(body.op(f"arith.{rng.choice(BINARY)} {p}, {q} : i8"))
    body.raw(f"hw.output {values[-1]}, {values[-2]} : i8, i8")
    head = f"hw.module @{name}(%a: i8, %b: i8, %c: i8) -> (i8, i8) {{"
    return [head] + body.lines + ["}"]


def hw_netlist():
    rng = random.Random(1)
    lines, probes, counter = [], [], [0]
    leaves = 16
    for i in range(leaves):
        text, wires = leaf_module(rng, i, with_pattern=(i == 11))
        lines += text + [""]
        if wires and i % 4 == 1:
            probes.append(f"#hw.innerNameRef<@Leaf{i}::@{wires[0]}>")
    # Leaf11 (the pattern) is instantiated by Core3 alone.
    plain = [f"Leaf{i}" for i in range(leaves) if i != 11]
    cores = []
    for i in range(8):
        kids = rng.sample(plain, 5) + (["Leaf11"] if i == 3 else [])
        rng.shuffle(kids)
        lines += instance_module(rng, f"Core{i}", kids, counter) + [""]
        cores.append(f"Core{i}")
    clusters = []
    for i in range(3):
        kids = [c for c in rng.sample(cores, 4) if c != "Core3"]
        if i == 1:
            kids.append("Core3")
        lines += instance_module(rng, f"Cluster{i}", kids, counter) + [""]
        clusters.append(f"Cluster{i}")
    probes.append("#hw.innerNameRef<@Cluster1::@u0>")
    top = instance_module(rng, "Top", clusters, counter)
    top[0] = top[0][:-1] + f"attributes {{probes = [{', '.join(probes)}]}} {{"
    lines += top
    return "\n".join(lines) + "\n"


# ===-----------------------------------------------------------------------===#
# hls-kernel
# ===-----------------------------------------------------------------------===#

N = 64


def pointwise(body, rng, src, dst, indent, ivs):
    idx = ", ".join(ivs)
    ty = f"memref<{'x'.join([str(N)] * len(ivs))}xf32>"
    v = body.op(f"affine.load {src}[{idx}] : {ty}")
    for _ in range(rng.randint(2, 5)):
        c = body.op(f"arith.constant {rng.randint(1, 9)}.{rng.randint(0, 9)} : f32")
        v = body.op(f"arith.{rng.choice(['addf', 'mulf', 'subf'])} {v}, {c} : f32")
    body.raw(f"affine.store {v}, {dst}[{idx}] : {ty}")


def affine_nest(body, depth, bounds, emit):
    """Opens `depth` affine.for loops, calls `emit(ivs)` inside them."""
    ivs = []
    base = body.indent
    for d in range(depth):
        iv = f"%i{body.count}_{d}"
        body.raw(f"affine.for {iv} = {bounds[d][0]} to {bounds[d][1]} {{")
        ivs.append(iv)
        body.indent += "  "
    emit(ivs)
    for d in range(depth):
        body.indent = body.indent[:-2]
        body.raw("}")
    body.indent = base


def kernel_gemm(rng, name):
    body = Body()
    ty = f"memref<{N}x{N}xf32>"

    def inner(ivs):
        i, j, k = ivs
        a = body.op(f"affine.load %A[{i}, {k}] : {ty}")
        b = body.op(f"affine.load %B[{k}, {j}] : {ty}")
        c = body.op(f"affine.load %C[{i}, {j}] : {ty}")
        p = body.op(f"arith.mulf {a}, {b} : f32")
        s = body.op(f"arith.addf {c}, {p} : f32")
        body.raw(f"affine.store {s}, %C[{i}, {j}] : {ty}")

    affine_nest(body, 3, [(0, N)] * 3, inner)
    body.raw("return")
    return [f"func.func @{name}(%A: {ty}, %B: {ty}, %C: {ty}) {{"] + body.lines + ["}"]


def kernel_stencil(rng, name):
    body = Body()
    ty = f"memref<{N}x{N}xf32>"

    def inner(ivs):
        i, j = ivs
        acc = None
        for di, dj in [(-1, 0), (1, 0), (0, -1), (0, 1), (0, 0)]:
            v = body.op(f"affine.load %In[{i} + {di}, {j} + {dj}] : {ty}")
            acc = v if acc is None else body.op(f"arith.addf {acc}, {v} : f32")
        w = body.op("arith.constant 0.2 : f32")
        r = body.op(f"arith.mulf {acc}, {w} : f32")
        body.raw(f"affine.store {r}, %Out[{i}, {j}] : {ty}")

    affine_nest(body, 2, [(1, N - 1)] * 2, inner)
    for _ in range(2):
        affine_nest(body, 2, [(0, N)] * 2,
                    lambda ivs: pointwise(body, rng, "%Out", "%Out", body.indent, ivs))
    body.raw("return")
    return [f"func.func @{name}(%In: {ty}, %Out: {ty}) {{"] + body.lines + ["}"]


def kernel_fused_pipeline(rng, name):
    """Two stages that meet in a local buffer: the one place where loop
    fusion privatises a buffer to a single element."""
    body = Body()
    ty = f"memref<{N}xf32>"
    body.raw(f"%tmp = memref.alloc() : {ty}")

    def produce(ivs):
        (i,) = ivs
        v = body.op(f"affine.load %In[{i}] : {ty}")
        c = body.op("arith.constant 3.0 : f32")
        body.raw(f"affine.store {body.op(f'arith.mulf {v}, {c} : f32')}, %tmp[{i}] : {ty}")

    def consume(ivs):
        (i,) = ivs
        v = body.op(f"affine.load %tmp[{i}] : {ty}")
        c = body.op("arith.constant 1.0 : f32")
        body.raw(f"affine.store {body.op(f'arith.addf {v}, {c} : f32')}, %Out[{i}] : {ty}")

    affine_nest(body, 1, [(0, N)], produce)
    affine_nest(body, 1, [(0, N)], consume)
    body.raw("return")
    return [f"func.func @{name}(%In: {ty}, %Out: {ty}) {{"] + body.lines + ["}"]


def kernel_histogram(rng, name):
    """scf control flow: a data-dependent update, not an affine nest."""
    body = Body()
    ty = f"memref<{N}xi32>"
    body.raw("%c0 = arith.constant 0 : index")
    body.raw(f"%cN = arith.constant {N} : index")
    body.raw("%c1 = arith.constant 1 : index")
    body.raw("%one = arith.constant 1 : i32")
    body.raw("%mask = arith.constant 63 : i32")
    body.raw("scf.for %i = %c0 to %cN step %c1 {")
    body.indent += "  "
    v = body.op(f"memref.load %Data[%i] : {ty}")
    m = body.op(f"arith.andi {v}, %mask : i32")
    idx = body.op(f"arith.index_cast {m} : i32 to index")
    old = body.op(f"memref.load %Hist[{idx}] : {ty}")
    cmp = body.op(f"arith.cmpi slt, {old}, %mask : i32")
    body.raw(f"scf.if {cmp} {{")
    inc = body.op(f"arith.addi {old}, %one : i32")
    body.raw(f"  memref.store {inc}, %Hist[{idx}] : {ty}")
    body.raw("}")
    body.indent = body.indent[:-2]
    body.raw("}")
    body.raw("return")
    return [f"func.func @{name}(%Data: {ty}, %Hist: {ty}) {{"] + body.lines + ["}"]


def kernel_separable(rng, name):
    """Row then column passes over separate arguments, with a reduction."""
    body = Body()
    ty = f"memref<{N}x{N}xf32>"
    for _ in range(rng.randint(2, 4)):
        affine_nest(body, 2, [(0, N)] * 2,
                    lambda ivs: pointwise(body, rng, "%X", "%Y", body.indent, ivs))
        affine_nest(body, 2, [(0, N)] * 2,
                    lambda ivs: pointwise(body, rng, "%Y", "%X", body.indent, ivs))
    zero = body.op("arith.constant 0.0 : f32")
    sum_ = body.fresh()
    body.raw(f"{sum_} = affine.for %r = 0 to {N} iter_args(%acc = {zero}) -> (f32) {{")
    v = body.op(f"affine.load %X[%r, %r] : {ty}")
    s = body.op(f"arith.addf %acc, {v} : f32")
    body.raw(f"  affine.yield {s} : f32")
    body.raw("}")
    body.raw(f"return {sum_} : f32")
    return [f"func.func @{name}(%X: {ty}, %Y: {ty}) -> f32 {{"] + body.lines + ["}"]


def hls_kernel():
    rng = random.Random(2)
    parts = []
    makers = [kernel_gemm, kernel_stencil, kernel_separable, kernel_histogram,
              kernel_stencil, kernel_separable, kernel_gemm, kernel_separable,
              kernel_stencil, kernel_histogram, kernel_separable, kernel_stencil]
    for i, make in enumerate(makers):
        parts.append("\n".join(make(rng, f"{make.__name__[7:]}{i}")))
        if i == 7:
            parts.append("\n".join(kernel_fused_pipeline(rng, "pipeline")))
    return "\n\n".join(parts) + "\n"


# ===-----------------------------------------------------------------------===#
# call-graph
# ===-----------------------------------------------------------------------===#


def call_graph():
    rng = random.Random(3)
    layers = [6, 24, 60, 100, 120]
    names = [[f"f{l}_{i}" for i in range(n)] for l, n in enumerate(layers)]
    out = []
    for g in range(8):
        out.append(f'memref.global "private" constant @table{g} : memref<8xi32> = '
                   f"dense<[{', '.join(str(rng.randint(0, 99)) for _ in range(8))}]>")
    # f3_17 -> f4_42 -> f3_17 is the one cycle, reached only through the
    # chain f0_2 -> f1_3 -> f2_5 -> f3_17.
    cycle_a, cycle_b = "f3_17", "f4_42"
    chain = {"f0_2": "f1_3", "f1_3": "f2_5", "f2_5": cycle_a, cycle_a: cycle_b}
    reserved = set(chain.values())
    for l, layer in enumerate(names):
        for i, name in enumerate(layer):
            body = Body("  ")
            vals = ["%x", "%y"]
            for _ in range(rng.randint(2, 5)):
                a, b = rng.choice(vals), rng.choice(vals)
                vals.append(body.op(f"arith.{rng.choice(BINARY)} {a}, {b} : i32"))
            if rng.random() < 0.15:
                g = rng.randrange(8)
                mem = body.op(f"memref.get_global @table{g} : memref<8xi32>")
                c = body.op(f"arith.constant {rng.randrange(8)} : index")
                vals.append(body.op(f"memref.load {mem}[{c}] : memref<8xi32>"))
            callees = []
            if l + 1 < len(names):
                pool = [n for n in names[l + 1] if n not in reserved]
                callees = rng.sample(pool, 2)
            if name in chain:
                callees.append(chain[name])
            # Every call's result reaches the return, so no call is dead.
            acc = vals[-1]
            for callee in callees:
                a, b = rng.choice(vals), rng.choice(vals)
                result = body.op(f"func.call @{callee}({a}, {b}) : (i32, i32) -> i32")
                acc = body.op(f"arith.addi {acc}, {result} : i32")
            if name == cycle_b:
                # Counts %x down, calling back into the other half of the
                # cycle and adding up on the way: nothing folds it away.
                one = body.op("arith.constant 1 : i32")
                zero = body.op("arith.constant 0 : i32")
                dec = body.op(f"arith.subi %x, {one} : i32")
                stop = body.op(f"arith.cmpi sle, {dec}, {zero} : i32")
                res = body.fresh()
                body.raw(f"{res} = scf.if {stop} -> (i32) {{")
                body.raw(f"    scf.yield %y : i32")
                body.raw("  } else {")
                back, total = body.fresh(), body.fresh()
                body.raw(f"    {back} = func.call @{cycle_a}({dec}, {acc}) : (i32, i32) -> i32")
                body.raw(f"    {total} = arith.addi {back}, %x : i32")
                body.raw(f"    scf.yield {total} : i32")
                body.raw("  }")
                acc = res
            body.raw(f"return {acc} : i32")
            vis = "" if l == 0 else "private "
            out.append(f"func.func {vis}@{name}(%x: i32, %y: i32) -> i32 {{")
            out += body.lines
            out.append("}")
    return "\n".join(out) + "\n"


def main():
    for case, make in [("hw-netlist", hw_netlist), ("hls-kernel", hls_kernel),
                       ("call-graph", call_graph)]:
        os.makedirs(os.path.join(HERE, case), exist_ok=True)
        with open(os.path.join(HERE, case, "input.mlir"), "w") as f:
            f.write(make())


if __name__ == "__main__":
    main()
