#!/bin/sh
#===- test.sh - Interesting while the scheduler would fail on a state -----===#
#
# Usage: test.sh CANDIDATE
#
# The design is in "hdl", a dialect of our own that upstream MLIR does not
# know. This script stands in for the dialect's own tools: mlir-opt
# --allow-unregistered-dialect parses and verifies the candidate and prints
# it in generic form; the dialect's rules are then checked on that print (a
# "hdl.design" holds the design; every block of a region of a "hdl"
# operation ends in one of the dialect's terminators), and so is the hunted
# behaviour, a fault of the dialect's state scheduler: an "hdl.mul" of an
# argument of its own state (block), in a state that an "hdl.switch"
# enters. Set MLIR_OPT to use another mlir-opt.
#
#===------------------------------------------------------------------------===#
candidate=$1
opt=${MLIR_OPT:-/usr/lib/llvm-22/bin/mlir-opt}

"$opt" --allow-unregistered-dialect --mlir-print-op-generic "$candidate" \
  2>/dev/null | python3 -c '
import re, sys

TERMINATORS = {"hdl.jump", "hdl.br", "hdl.switch", "hdl.halt", "hdl.end",
               "hdl.yield", "hdl.output"}
OP = re.compile(r"^\s*(?:[%\w#:, ]+ = )?\"([\w.]+)\"\((.*?)\)(\[(.*?)\])?")
LABEL = re.compile(r"^\s*\^(\w+)(?:\((.*?)\))?:")

class Region:
    def __init__(self, owner):
        self.owner = owner
        self.block = "entry"
        self.args = {"entry": set()}
        self.last = {}
        self.muls = set()
        self.switched = set()

lines = sys.stdin.read().splitlines()
if not lines:
    sys.exit(1)
stack, design, found = [], False, False
for line in lines:
    if stack and line.strip().startswith("})"):
        region = stack.pop()
        if region.owner.startswith("hdl.") and any(
                last not in TERMINATORS for last in region.last.values()):
            sys.exit(1)
        found |= bool(region.muls & region.switched)
    label = LABEL.match(line)
    if label and stack:
        region = stack[-1]
        region.block = label.group(1)
        region.args[region.block] = set(
            re.findall(r"(%\w+):", label.group(2) or ""))
        continue
    op = OP.match(line)
    if not op:
        continue
    name, operands, successors = op.group(1), op.group(2), op.group(4)
    design |= name == "hdl.design"
    if stack:
        region = stack[-1]
        region.last[region.block] = name
        if name == "hdl.mul" and set(re.findall(r"%\w+", operands)) & \
                region.args[region.block]:
            region.muls.add(region.block)
        if name == "hdl.switch" and successors:
            region.switched.update(re.findall(r"\^(\w+)", successors))
    if line.rstrip().endswith("({"):
        stack.append(Region(name))
sys.exit(0 if design and found else 1)
'
