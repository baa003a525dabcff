#!/usr/bin/env python3
# ===- generate.py - Large call graphs and hw hierarchies with one marker ---===#
#
# Usage: bench/scale/generate.py --dialect func|hw --shape tree|dag|layers
#            (--nodes N | --ops N) [--body K] [--seed S] [-o FILE]
#
# Writes a module of N functions ("func") or N hardware modules ("hw") in
# which nodes call or instantiate others; the roots are public, every other
# node is private.
#
#   tree    below one root ("@main" or "@Top"), every node but the root has
#           exactly one caller: a call tree or instance hierarchy, filled
#           breadth first with one to three children per node
#   dag     below the same root, node i calls up to three nodes after it, so
#           callees are shared and the graph stays acyclic; every node has
#           at least one caller
#   layers  five layers of about equal width, the first one public (the
#           entry points or top modules); each node calls three to five
#           nodes of the next layer, each of which has a first caller drawn
#           at random, so that most nodes are shared by several callers (a
#           helper used from many places, a module instantiated by several
#           parents)
#
# In a tree or a dag each node has a body of about K (default 20) "arith"
# operations on i32 values that feeds its result, with the results of its
# calls mixed in, and one leaf holds the marker, the constant 987654321,
# which the benchmark's scripts look for. In layers of "func" a body of
# about K operations (default 40) mixes arith logic, loads and stores of a
# memref argument, an "scf.for" and an "scf.if", with the calls spread over
# them; layers of "hw" have arith bodies, as in a tree. There the marker is
# in one node of the middle layer. With --ops, N is chosen so that the
# module has about that many operations. The same arguments give the same
# module.
#
# ===-----------------------------------------------------------------------===#
import argparse
import random
import sys

MARKER = 987654321
BINARY = ["addi", "subi", "muli", "andi", "ori", "xori"]


def build_tree(nodes, rng):
    """Returns the callee lists of a tree of `nodes` nodes, root 0."""
    callees = [[] for _ in range(nodes)]
    queue, next_node, head = [0], 1, 0
    while next_node < nodes:
        parent = queue[head]
        head += 1
        for _ in range(rng.randint(1, 3)):
            if next_node >= nodes:
                break
            callees[parent].append(next_node)
            queue.append(next_node)
            next_node += 1
    return callees


def build_dag(nodes, rng):
    """Returns the callee lists of an acyclic graph where node i calls only
    nodes after it and every node but 0 has a caller before it."""
    callees = [[] for _ in range(nodes)]
    for node in range(1, nodes):
        callees[rng.randrange(max(0, node - 50), node)].append(node)
    for node in range(nodes - 1):
        for _ in range(rng.randint(0, 2)):
            if len(callees[node]) < 3:
                target = rng.randrange(node + 1, min(nodes, node + 200))
                if target not in callees[node]:
                    callees[node].append(target)
    return callees


LAYERS = 5


def build_layers(nodes, rng):
    """Returns the callee lists of `LAYERS` layers of about equal width and
    the nodes of each layer, node 0 first. Every node below the first layer
    has a caller in the layer above, and each node above the last calls
    three to five nodes of the layer below."""
    widths = [nodes // LAYERS + (k < nodes % LAYERS) for k in range(LAYERS)]
    layers, first = [], 0
    for width in widths:
        layers.append(list(range(first, first + width)))
        first += width
    callees = [[] for _ in range(nodes)]
    for upper, lower in zip(layers, layers[1:]):
        for node in lower:
            callees[rng.choice(upper)].append(node)
        for node in upper:
            want = rng.randint(3, 5)
            while len(callees[node]) < min(want, len(lower)):
                target = rng.choice(lower)
                if target not in callees[node]:
                    callees[node].append(target)
            rng.shuffle(callees[node])
    return callees, layers


class Writer:
    """Emits the nodes of one dialect."""

    def __init__(self, dialect, body, rng, named_root=True):
        self.dialect = dialect
        self.body = body
        self.rng = rng
        self.named_root = named_root

    def name(self, node):
        if node == 0 and self.named_root:
            return "main" if self.dialect == "func" else "Top"
        return f"f{node}" if self.dialect == "func" else f"m{node}"

    def call(self, node, callee, index, args):
        if self.dialect == "func":
            return (f"func.call @{self.name(callee)}({args[0]}, {args[1]}) : "
                    f"(i32, i32) -> i32")
        return (f'hw.instance "u{index}" @{self.name(callee)}({args[0]}, '
                f'{args[1]}) : (i32, i32) -> (i32)')

    def node(self, node, callees, marked, public):
        rng = self.rng
        lines, values, count = [], ["%a", "%b"], 0

        def emit(text):
            nonlocal count
            count += 1
            lines.append(f"  %v{count} = {text}")
            values.append(f"%v{count}")
            return f"%v{count}"

        # Calls are spread over the body; each result joins the chain.
        slots = sorted(rng.randrange(self.body + 1) for _ in callees)
        pending = list(zip(slots, callees))
        for step in range(self.body + 1):
            while pending and pending[0][0] == step:
                _, callee = pending.pop(0)
                index = len(callees) - len(pending) - 1
                emit(self.call(node, callee, index,
                               [values[-1], rng.choice(values)]))
            if step == self.body:
                break
            if rng.random() < 0.15:
                emit(f"arith.constant {rng.randint(1, 1000)} : i32")
            op = rng.choice(BINARY)
            emit(f"arith.{op} {values[-1]}, {rng.choice(values)} : i32")
        if marked:
            marker = emit(f"arith.constant {MARKER} : i32")
            emit(f"arith.xori {values[-2]}, {marker} : i32")
        result = values[-1]
        visibility = "" if public else "private "
        if self.dialect == "func":
            head = (f"func.func {visibility}@{self.name(node)}(%a: i32, "
                    f"%b: i32) -> i32 {{")
            tail = f"  return {result} : i32"
        else:
            head = (f"hw.module {visibility}@{self.name(node)}(%a: i32, "
                    f"%b: i32) -> (i32) {{")
            tail = f"  hw.output {result} : i32"
        return "\n".join([head] + lines + [tail, "}"])


class LayeredFunctionWriter:
    """Emits the functions of a layered call graph: arith logic, memref
    traffic, a loop and a branch, with the calls spread over them."""

    def __init__(self, body, rng):
        self.body = body
        self.rng = rng

    @staticmethod
    def name(node):
        return f"f{node}"

    def node(self, node, callees, marked, public):
        rng = self.rng
        lines, count = [], 0
        # The values in scope, innermost region last.
        scopes = [["%a", "%b"]]
        indent = ["  "]

        def emit(text, result=True, i32=True):
            nonlocal count
            if not result:
                lines.append(indent[-1] + text)
                return None
            count += 1
            lines.append(f"{indent[-1]}%v{count} = {text}")
            # Only i32 values take part in the logic.
            if i32:
                scopes[-1].append(f"%v{count}")
            return f"%v{count}"

        def pick():
            return rng.choice([v for scope in scopes for v in scope])

        def last():
            return next(scope[-1] for scope in reversed(scopes) if scope)

        def logic(steps):
            for _ in range(steps):
                if rng.random() < 0.15:
                    emit(f"arith.constant {rng.randint(1, 1000)} : i32")
                op = rng.choice(BINARY)
                emit(f"arith.{op} {last()}, {pick()} : i32")

        # Calls go to four places: before the loop, in it, after it, in the
        # branch.
        places = [[], [], [], []]
        for callee in callees:
            places[rng.randrange(4)].append(callee)

        def calls(place):
            for callee in places[place]:
                emit(f"func.call @{self.name(callee)}({last()}, {pick()}, "
                     f"%m) : (i32, i32, memref<16xi32>) -> i32")

        c0 = emit("arith.constant 0 : index", i32=False)
        c1 = emit("arith.constant 1 : index", i32=False)
        c8 = emit("arith.constant 8 : index", i32=False)
        emit(f"memref.load %m[{c1}] : memref<16xi32>")
        logic(max(1, self.body // 4))
        calls(0)
        init = last()
        count += 1
        loop, acc, i = f"%v{count}", f"%acc{count}", f"%i{count}"
        lines.append(f"  {loop} = scf.for {i} = {c0} to {c8} step {c1} "
                     f"iter_args({acc} = {init}) -> (i32) {{")
        scopes.append([acc])
        indent.append("    ")
        emit(f"memref.load %m[{i}] : memref<16xi32>")
        logic(max(1, self.body // 8))
        calls(1)
        emit(f"scf.yield {last()} : i32", result=False)
        scopes.pop()
        indent.pop()
        lines.append("  }")
        scopes[-1].append(loop)
        logic(max(1, self.body // 8))
        calls(2)
        emit(f"memref.store {last()}, %m[{c0}] : memref<16xi32>",
             result=False)
        cond = emit(f"arith.cmpi slt, {last()}, %a : i32", i32=False)
        count += 1
        branch = f"%v{count}"
        before = last()
        lines.append(f"  {branch} = scf.if {cond} -> (i32) {{")
        scopes.append([])
        indent.append("    ")
        logic(max(1, self.body // 10))
        calls(3)
        emit(f"scf.yield {last()} : i32", result=False)
        scopes.pop()
        lines.append("  } else {")
        scopes.append([])
        emit(f"arith.muli {before}, {pick()} : i32")
        emit(f"scf.yield {last()} : i32", result=False)
        scopes.pop()
        indent.pop()
        lines.append("  }")
        scopes[-1].append(branch)
        if marked:
            marker = emit(f"arith.constant {MARKER} : i32")
            emit(f"arith.xori {branch}, {marker} : i32")
        result = last()
        visibility = "" if public else "private "
        head = (f"func.func {visibility}@{self.name(node)}(%a: i32, %b: i32, "
                f"%m: memref<16xi32>) -> i32 {{")
        return "\n".join([head] + lines + [f"  return {result} : i32", "}"])


def main():
    parser = argparse.ArgumentParser(
        description="Writes a large call graph or hw hierarchy with one marker.")
    parser.add_argument("--dialect", choices=["func", "hw"], default="func")
    parser.add_argument("--shape", choices=["tree", "dag", "layers"],
                        default="tree")
    parser.add_argument("--nodes", type=int)
    parser.add_argument("--ops", type=int)
    parser.add_argument("--body", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("-o", "--output")
    args = parser.parse_args()
    if (args.nodes is None) == (args.ops is None):
        parser.error("give exactly one of --nodes and --ops")
    layered = args.shape == "layers"
    layered_functions = layered and args.dialect == "func"
    body = args.body or (40 if layered_functions else 20)
    # A node has its body, about 15% constants, its calls, a terminator and
    # itself; a layered function's body counts its loop, branch and calls.
    per_node = body + 4 if layered_functions else int(body * 1.15) + 3
    nodes = args.nodes or max(2, args.ops // per_node)

    rng = random.Random(args.seed)
    if layered:
        callees, layers = build_layers(nodes, rng)
        marked = rng.choice(layers[len(layers) // 2])
        public = set(layers[0])
    else:
        callees = (build_tree if args.shape == "tree" else build_dag)(nodes,
                                                                      rng)
        leaves = [n for n in range(nodes) if not callees[n]]
        marked = rng.choice(leaves)
        public = {0}
    if layered_functions:
        writer = LayeredFunctionWriter(body, rng)
    else:
        writer = Writer(args.dialect, body, rng, named_root=not layered)
    out = open(args.output, "w") if args.output else sys.stdout
    out.write("module {\n")
    for node in range(nodes):
        out.write(writer.node(node, callees[node], node == marked,
                              node in public) + "\n")
    out.write("}\n")


if __name__ == "__main__":
    main()
