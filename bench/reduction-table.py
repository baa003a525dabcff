#!/usr/bin/env python3
#===- reduction-table.py - What each reduction costs per percent saved ----===#
#
# Usage: bench/reduction-table.py [--kelvo-reduce PATH] [--jobs N]
#                                 [--cases "A B ..."]
#
# Reduces every bundled case under bench/cases/ with kelvo-reduce (-j 1 by
# default, so that script runs are not inflated by speculation), reads the
# per-reduction table of its summary, and prints one Markdown table over all
# cases: for each reduction the script runs, the wall time and the share of
# the initial bytes it removed, and the runs and seconds per percent saved.
# A reduction that saved nothing shows its cost with "-" per percent.
#
#===------------------------------------------------------------------------===#
import argparse
import os
import re
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

parser = argparse.ArgumentParser()
parser.add_argument("--kelvo-reduce",
                    default=os.path.join(root, "build", "tools", "kelvo-reduce",
                                         "kelvo-reduce"))
parser.add_argument("--jobs", default="1")
parser.add_argument("--cases",
                    default="hw-netlist hls-kernel call-graph cf-switch-loop "
                    "llvm-loop linalg-lowering affine-fusion forall-crash "
                    "hdl-fsm matmul-tile")
args = parser.parse_args()

env = dict(os.environ)
env.setdefault("KELVO_BENCH_OPT",
               os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
                   args.kelvo_reduce))), "bench", "kelvo-bench-opt"))

row = re.compile(r"^\s+(\S+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(-?\d+)\s+([\d.]+)$")
totals = {}  # name -> [tests, kept, bytes saved, seconds, percent saved]
order = []
for case in args.cases.split():
    case_dir = os.path.join(root, "bench", "cases", case)
    options_file = os.path.join(case_dir, "options")
    options = (open(options_file).read().split()
               if os.path.exists(options_file) else [])
    with tempfile.TemporaryDirectory() as scratch:
        result = subprocess.run(
            [args.kelvo_reduce, os.path.join(case_dir, "input.mlir"), *options,
             "--test", os.path.join(case_dir, "test.sh"), "-j", args.jobs, "-o",
             os.path.join(scratch, "out.mlir")],
            env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL,
            text=True)
    if result.returncode != 0:
        sys.exit(f"kelvo-reduce failed on {case}:\n{result.stderr}")
    initial = int(re.search(r"size:\s+(\d+) ->", result.stderr).group(1))
    for line in result.stderr.splitlines():
        match = row.match(line)
        if not match:
            continue
        name = match.group(1)
        tests, kept, saved = (int(match.group(i)) for i in (3, 4, 6))
        seconds = float(match.group(7))
        if name not in totals:
            totals[name] = [0, 0, 0, 0.0, 0.0]
            order.append(name)
        entry = totals[name]
        entry[0] += tests
        entry[1] += kept
        entry[2] += saved
        entry[3] += seconds
        entry[4] += 100.0 * saved / initial

cases = len(args.cases.split())
print(f"| reduction | script runs | kept | seconds | saved (mean % of input) "
      f"| runs per % | seconds per % |")
print("|---|---|---|---|---|---|---|")
for name in order:
    tests, kept, saved, seconds, percent = totals[name]
    percent /= cases
    if percent > 0.005:
        per_run = f"{tests / percent:.2f}"
        per_second = f"{seconds / percent:.3f}"
    else:
        per_run = per_second = "-"
    print(f"| {name} | {tests} | {kept} | {seconds:.2f} | {percent:.2f} "
          f"| {per_run} | {per_second} |")
