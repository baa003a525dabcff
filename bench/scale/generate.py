#!/usr/bin/env python3
# ===- generate.py - Large call graphs and hw hierarchies with one marker ---===#
#
# Usage: bench/scale/generate.py --dialect func|hw --shape tree|dag
#            (--nodes N | --ops N) [--body K] [--seed S] [-o FILE]
#
# Writes a module of N functions ("func") or N hardware modules ("hw") in
# which each node calls or instantiates up to three others, below one public
# root ("@main" or "@Top"); every other node is private.
#
#   tree   every node but the root has exactly one caller: a call tree or
#          instance hierarchy, filled breadth first with one to three
#          children per node
#   dag    node i calls up to three nodes after it, so callees are shared
#          and the graph stays acyclic; every node has at least one caller
#
# Each node has a body of about K (default 20) "arith" operations on i32
# values that feeds its result, with the results of its calls mixed in.
# One leaf holds the marker, the constant 987654321, which the benchmark's
# scripts look for. With --ops, N is chosen so that the module has about
# that many operations. The same arguments give the same module.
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


class Writer:
    """Emits the nodes of one dialect."""

    def __init__(self, dialect, body, rng):
        self.dialect = dialect
        self.body = body
        self.rng = rng

    def name(self, node):
        if node == 0:
            return "main" if self.dialect == "func" else "Top"
        return f"f{node}" if self.dialect == "func" else f"m{node}"

    def call(self, node, callee, index, args):
        if self.dialect == "func":
            return (f"func.call @{self.name(callee)}({args[0]}, {args[1]}) : "
                    f"(i32, i32) -> i32")
        return (f'hw.instance "u{index}" @{self.name(callee)}({args[0]}, '
                f'{args[1]}) : (i32, i32) -> (i32)')

    def node(self, node, callees, marked):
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
        visibility = "" if node == 0 else "private "
        if self.dialect == "func":
            head = (f"func.func {visibility}@{self.name(node)}(%a: i32, "
                    f"%b: i32) -> i32 {{")
            tail = f"  return {result} : i32"
        else:
            head = (f"hw.module {visibility}@{self.name(node)}(%a: i32, "
                    f"%b: i32) -> (i32) {{")
            tail = f"  hw.output {result} : i32"
        return "\n".join([head] + lines + [tail, "}"])


def main():
    parser = argparse.ArgumentParser(
        description="Writes a large call graph or hw hierarchy with one marker.")
    parser.add_argument("--dialect", choices=["func", "hw"], default="func")
    parser.add_argument("--shape", choices=["tree", "dag"], default="tree")
    parser.add_argument("--nodes", type=int)
    parser.add_argument("--ops", type=int)
    parser.add_argument("--body", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("-o", "--output")
    args = parser.parse_args()
    if (args.nodes is None) == (args.ops is None):
        parser.error("give exactly one of --nodes and --ops")
    # A node has its body, about 15% constants, its calls, a terminator and
    # itself.
    per_node = int(args.body * 1.15) + 3
    nodes = args.nodes or max(2, args.ops // per_node)

    rng = random.Random(args.seed)
    callees = (build_tree if args.shape == "tree" else build_dag)(nodes, rng)
    leaves = [n for n in range(nodes) if not callees[n]]
    marked = rng.choice(leaves)
    writer = Writer(args.dialect, args.body, rng)
    out = open(args.output, "w") if args.output else sys.stdout
    out.write("module {\n")
    for node in range(nodes):
        out.write(writer.node(node, callees[node], node == marked) + "\n")
    out.write("}\n")


if __name__ == "__main__":
    main()
