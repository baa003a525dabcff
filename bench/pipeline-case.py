#!/usr/bin/env python3
# ===- pipeline-case.py - The pipeline and the module of a crash, reduced ---===#
#
# Usage: bench/pipeline-case.py [--jobs 1,4,15] [--repeat 3] [--slow SECONDS]
#            [--out DIR]
#
# Reduces bench/cases/tiled-range-crash, a crash of mlir-opt 22 that needs
# a pass before the crashing one in a pipeline of thirteen passes, three
# ways, interleaved and repeated for each -j:
#
#   pipeline   with --pipeline: the pipeline and the module reduced together
#   long       without it: the module reduced under the whole pipeline
#   short      without it, the script given the hand-minimal pipeline from
#              the start, as a user who had cut the pipeline by hand
#
# and prints one Markdown table: wall seconds and script runs (all of them,
# and those of the pipeline's steps), medians over the repeats, and the
# passes and the bytes of the result.
# Checks that every run of a way and -j gives the same bytes and pipeline,
# that the pipeline comes out as minimal.pipeline, each of its passes
# needed, with the module no larger than the short way's, and that the
# pipeline's script runs with one job stay within 4 log2 n plus the passes
# kept. --slow makes each test sleep that long first, as a compiler's run
# would take. KELVO_REDUCE overrides the program (default
# build/.../kelvo-reduce).
#
# ===-----------------------------------------------------------------------===#
import argparse
import json
import math
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CASE = os.path.join(HERE, "cases", "tiled-range-crash")


def read(path):
    with open(path) as f:
        return f.read()


def write_slow_test(out, seconds):
    """Returns a test that sleeps `seconds`, then runs the case's."""
    path = os.path.join(out, "slow-test.sh")
    with open(path, "w") as f:
        f.write(f"#!/bin/sh\nsleep {seconds}\nexec {CASE}/test.sh \"$@\"\n")
    os.chmod(path, 0o755)
    return path


def run(way, jobs, out, test):
    """Runs one reduction; returns its figures."""
    reducer = os.environ.get(
        "KELVO_REDUCE", os.path.join(ROOT, "build", "tools", "kelvo-reduce",
                                     "kelvo-reduce"))
    long_pipeline = read(os.path.join(CASE, "pipeline.txt")).strip()
    result = os.path.join(out, f"{way}-j{jobs}.mlir")
    report = os.path.join(out, f"{way}-j{jobs}.json")
    command = [reducer, os.path.join(CASE, "input.mlir"), "--quiet",
               f"-j{jobs}", "--test", test,
               "-o", result, "--report-json", report]
    env = dict(os.environ)
    env.pop("KELVO_PIPELINE", None)
    if way == "pipeline":
        command += ["--pipeline", long_pipeline, "--pipeline-output",
                    result + ".pipeline"]
    elif way == "short":
        env["KELVO_PIPELINE"] = read(os.path.join(CASE,
                                                  "minimal.pipeline")).strip()
    start = time.monotonic()
    subprocess.run(command, env=env, check=True)
    seconds = time.monotonic() - start
    figures = json.loads(read(report))
    pipeline_tests = sum(row["tests"] for row in figures["reductions"]
                         if row["name"].startswith("pipeline-"))
    output = figures["output"]
    return {
        "seconds": seconds,
        "tests": figures["tests"],
        "pipeline tests": pipeline_tests,
        "passes": output.get("passes", 13 if way == "long" else 2),
        "pipeline": output.get("pipeline"),
        "bytes": read(result),
    }


def still_crashes(pipeline, module):
    env = dict(os.environ, KELVO_PIPELINE=pipeline)
    return subprocess.run([os.path.join(CASE, "test.sh"), module], env=env,
                          stderr=subprocess.DEVNULL).returncode == 0


def check_minimal(figures, out):
    """Checks that each pass of the result is needed."""
    pipeline = figures["pipeline"]
    module = os.path.join(out, "check.mlir")
    with open(module, "w") as f:
        f.write(figures["bytes"])
    problems = []
    if pipeline != read(os.path.join(CASE, "minimal.pipeline")).strip():
        problems.append(f"the pipeline {pipeline} is not minimal.pipeline")
    if not still_crashes(pipeline, module):
        problems.append("the result does not crash")
    for dropped in ("builtin.module(int-range-optimizations)",
                    "builtin.module(func.func(affine-loop-tile))"):
        if still_crashes(dropped, module):
            problems.append(f"{dropped} crashes as well")
    return problems


def main():
    parser = argparse.ArgumentParser(
        description="The pipeline and the module of a crash, reduced")
    parser.add_argument("--jobs", default="1,4,15")
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--slow", type=float, default=0)
    parser.add_argument("--out", default=os.path.join(ROOT, "build-bench",
                                                      "pipeline-case"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    test = os.path.join(CASE, "test.sh")
    if args.slow:
        test = write_slow_test(args.out, args.slow)
    ways = ["pipeline", "long", "short"]
    jobs = [int(j) for j in args.jobs.split(",")]
    runs = {}
    for _ in range(args.repeat):
        for j in jobs:
            for way in ways:
                runs.setdefault((way, j), []).append(
                    run(way, j, args.out, test))

    problems = []
    results = {}
    for (way, j), figures in runs.items():
        for other in figures[1:]:
            if (other["bytes"], other["pipeline"]) != (figures[0]["bytes"],
                                                       figures[0]["pipeline"]):
                problems.append(f"{way} -j {j} differs between runs")
        results.setdefault(way, set()).add(
            (figures[0]["bytes"], figures[0]["pipeline"]))
    for way, seen in results.items():
        if len(seen) > 1:
            problems.append(f"{way} gives other results with other -j")
    reduced = runs[("pipeline", jobs[0])][0]
    problems += check_minimal(reduced, args.out)
    short = runs[("short", jobs[0])][0]
    if len(reduced["bytes"]) > len(short["bytes"]):
        problems.append("the module is larger than with the short pipeline")
    if 1 in jobs:
        one = runs[("pipeline", 1)][0]
        bound = 4 * math.log2(13) + one["passes"]
        if one["pipeline tests"] > bound:
            problems.append(f"{one['pipeline tests']} pipeline tests, more "
                            f"than {bound:.1f}")

    print("| way | -j | wall s | script runs | of the pipeline | passes | "
          "bytes |")
    print("|---|---|---|---|---|---|---|")
    for (way, j), figures in sorted(runs.items(),
                                    key=lambda item: (ways.index(item[0][0]),
                                                      item[0][1])):
        def median(name):
            return sorted(f[name] for f in figures)[len(figures) // 2]
        first = figures[0]
        pipeline_tests = median("pipeline tests") if way == "pipeline" else "-"
        print(f"| {way} | {j} | {median('seconds'):.1f} | {median('tests')} | "
              f"{pipeline_tests} | {first['passes']} | "
              f"{len(first['bytes'])} |")
    for problem in problems:
        print("problem: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
