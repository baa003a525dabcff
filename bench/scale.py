#!/usr/bin/env python3
# ===- scale.py - kelvo-reduce on large modules and with slow tests --------===#
#
# Usage: bench/scale.py [--groups "sizes shared slow hierarchy"]
#            [--sizes 1e3,1e4,...]
#            [--dialects func,hw] [--jobs 1,15] [--baseline KELVO_REDUCE]
#            [--time-limit SECONDS] [--peer-limit SECONDS] [--no-peer]
#            [--out DIR] [--no-build]
#
# Generates modules with bench/scale/generate.py and reduces each with
# kelvo-reduce, printing one Markdown table. Groups:
#
#   sizes      call trees ("func") and hw hierarchies of 10^3 to 10^6
#              operations, a fast test (marker present, module verifies)
#   shared     layered call graphs ("func") and hw hierarchies of the same
#              sizes whose callees are shared by several callers
#              (generate.py --shape layers), the marker in the middle layer,
#              the same test
#   slow       a call tree and a layered call graph of 10^4 operations, the
#              same test after sleeping 0.5 s, as a synthesis run would take
#              minutes
#   hierarchy  a call tree of 1000 functions and a hierarchy of 1000 hw
#              modules, small bodies, the marker in one leaf; the fast test,
#              and with "reach" the leaf must stay reachable from the root
#
# Each input is first parsed, verified and printed by the test's mlir-opt
# (three times, the fastest counts), which gives a row "mlir-opt" and the
# "x opt" columns: the reducer's own time and peak memory over one such
# run's.
#
# Every configuration runs with each -j of --jobs, kelvo-reduce with a time
# limit (--time-limit, default 600 s), after which it is interrupted and
# keeps its best result. Upstream mlir-reduce (reduction-tree mode) runs
# beside kelvo-reduce on the func cases of
# "sizes" and "slow" with its own time limit (--peer-limit, default 120 s);
# it cannot parse hw. With --baseline, a second kelvo-reduce (say, a build
# of an earlier commit) runs every kelvo row too, and the "x" columns give
# this build's figure over the baseline's. --no-peer skips mlir-reduce;
# --dialects limits "sizes" to func or hw. Builds kelvo-reduce and
# kelvo-bench-opt in build-bench/ first unless --no-build is given;
# KELVO_REDUCE, KELVO_BENCH_OPT, MLIR_OPT and MLIR_REDUCE override the
# programs.
#
# Columns: wall seconds; script runs; "in a row" is the longest chain of
# script runs each started after the one before it ended, the test times a
# run waited for one after another, which is what the wall of a slow test
# follows with -j; "outside" is the wall time during which
# no script ran (the reducer's own time); "mean running" is script time over
# wall time; "peak MB" is the reducer's own peak resident memory (VmHWM,
# sampled every 50 ms; the scripts are not counted); "first smaller" is the
# time until the output file first shrank below its first version; "ops" is
# the result's operation count. Results and logs stay in --out (default
# build-bench/scale).
#
# ===-----------------------------------------------------------------------===#
import argparse
import os
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MARKER = "987654321"


def parse_args():
    parser = argparse.ArgumentParser(
        description="kelvo-reduce on large modules and with slow tests")
    parser.add_argument("--groups", default="sizes shared slow hierarchy")
    parser.add_argument("--sizes", default="1e3,1e4,1e5,1e6")
    parser.add_argument("--dialects", default="func,hw")
    parser.add_argument("--jobs", default=f"1,{os.cpu_count()}")
    parser.add_argument("--baseline")
    parser.add_argument("--time-limit", type=float, default=600)
    parser.add_argument("--peer-limit", type=float, default=120)
    parser.add_argument("--no-peer", action="store_true")
    parser.add_argument("--out", default=os.path.join(ROOT, "build-bench",
                                                      "scale"))
    parser.add_argument("--no-build", action="store_true")
    return parser.parse_args()


def build(build_dir):
    print(f"building kelvo-reduce and kelvo-bench-opt in {build_dir} ...",
          file=sys.stderr)
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja",
                    "-DKELVO_BUILD_TESTS=OFF"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["ninja", "-C", build_dir, "-j4", "kelvo-reduce",
                    "kelvo-bench-opt"], check=True, stdout=subprocess.DEVNULL)


def count_ops(opt, path):
    result = subprocess.run([opt, "--print-op-stats=json", path, "-o",
                             "/dev/null"], capture_output=True, text=True)
    try:
        import json
        return sum(json.loads(result.stderr).values())
    except ValueError:
        return None


def read_hwm(pid):
    """Returns the peak resident memory of `pid` in MB, or None."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return None


def runs_in_a_row(spans):
    """Returns the length of the longest chain of `spans` (start, end) each
    starting after the one before it ended: taking the one that ends first
    each time gives the longest."""
    chain, last_end = 0, None
    for start, end in sorted(spans, key=lambda span: span[1]):
        if last_end is None or start >= last_end:
            chain, last_end = chain + 1, end
    return chain


def script_figures(log, wall):
    """Returns (runs, seconds with no script running, mean scripts running,
    runs in a row) from the START END lines of a timing log."""
    spans = []
    if os.path.exists(log):
        for line in open(log):
            parts = line.split()
            if len(parts) == 2:
                spans.append((float(parts[0]), float(parts[1])))
    busy, covered_until = 0.0, None
    for start, end in sorted(spans):
        if covered_until is None or start > covered_until:
            busy += end - start
            covered_until = end
        elif end > covered_until:
            busy += end - covered_until
            covered_until = end
    total = sum(end - start for start, end in spans)
    return (len(spans), max(0.0, wall - busy), total / wall if wall else 0,
            runs_in_a_row(spans))


def run(command, output, log, limit=None, stop=signal.SIGTERM):
    """Runs `command`, sampling its peak memory and its output's size, and
    sends it `stop` after `limit` seconds. Returns (wall, status, peak MB,
    seconds to the first smaller output)."""
    if os.path.exists(output):
        os.remove(output)
    start = time.monotonic()
    with open(log, "w") as log_file:
        process = subprocess.Popen(command, stdout=log_file,
                                   stderr=subprocess.STDOUT)
    peak, first_size, first_smaller, timed_out = 0.0, None, None, False
    while process.poll() is None:
        peak = max(peak, read_hwm(process.pid) or 0)
        try:
            size = os.path.getsize(output)
            if first_size is None:
                first_size = size
            elif first_smaller is None and size < first_size:
                first_smaller = time.monotonic() - start
        except OSError:
            pass
        if limit and time.monotonic() - start > limit and not timed_out:
            process.send_signal(stop)
            timed_out = True
        time.sleep(0.05)
    wall = time.monotonic() - start
    status = "time limit" if timed_out else (
        "done" if process.returncode == 0 else f"failed ({process.returncode})")
    if first_smaller is None and first_size is None and os.path.exists(output):
        # Written once, at the end (mlir-reduce).
        first_smaller = wall
    return wall, status, peak, first_smaller


class Bench:
    def __init__(self, args):
        self.args = args
        self.out = args.out
        os.makedirs(self.out, exist_ok=True)
        build_dir = os.path.join(ROOT, "build-bench")
        if not args.no_build:
            build(build_dir)
        self.kelvo = os.environ.get(
            "KELVO_REDUCE",
            os.path.join(build_dir, "tools/kelvo-reduce/kelvo-reduce"))
        self.bench_opt = os.environ.get(
            "KELVO_BENCH_OPT", os.path.join(build_dir, "bench/kelvo-bench-opt"))
        self.mlir_opt = os.environ.get("MLIR_OPT",
                                       "/usr/lib/llvm-22/bin/mlir-opt")
        self.mlir_reduce = os.environ.get("MLIR_REDUCE",
                                          "/usr/lib/llvm-22/bin/mlir-reduce")
        self.rows = []
        self.opt_of = {}

    def generate(self, name, dialect, extra):
        path = os.path.join(self.out, f"{name}.mlir")
        if not os.path.exists(path):
            subprocess.run([sys.executable,
                            os.path.join(HERE, "scale/generate.py"),
                            "--dialect", dialect, "-o", path] + extra,
                           check=True)
        return path

    def test_args(self, dialect, sleep, reach):
        opt = self.bench_opt if dialect == "hw" else self.mlir_opt
        args = [os.path.join(HERE, "scale/marker-test.sh")]
        if sleep:
            args += ["--sleep", str(sleep)]
        if reach:
            args.append("--reach")
        return args + [opt]

    def kelvo_row(self, case, dialect, input_path, test, jobs, reducer,
                  label):
        tag = f"{case}.{label}.j{jobs}"
        log, output = (os.path.join(self.out, f"{tag}.{ext}")
                       for ext in ("runs", "mlir"))
        if os.path.exists(log):
            os.remove(log)
        command = [reducer, input_path, "--test",
                   os.path.join(HERE, "lib/timing-test.sh"), "--test-arg",
                   log, "--test-arg", "zero"]
        for arg in test:
            command += ["--test-arg", arg]
        command += ["-o", output, "-j", str(jobs)]
        # An interrupted kelvo-reduce stops and keeps the best result so far.
        wall, status, peak, first = run(command, output,
                                        os.path.join(self.out, f"{tag}.log"),
                                        limit=self.args.time_limit,
                                        stop=signal.SIGINT)
        self.record(case, f"{label} -j {jobs}", status, wall, log, peak, first,
                    output, dialect, test)

    def peer_row(self, case, input_path, test):
        tag = f"{case}.mlir-reduce"
        log, output = (os.path.join(self.out, f"{tag}.{ext}")
                       for ext in ("runs", "mlir"))
        if os.path.exists(log):
            os.remove(log)
        args = ",".join([log, "one"] + test)
        command = [self.mlir_reduce, input_path,
                   f"--reduction-tree=traversal-mode=0 "
                   f"test={os.path.join(HERE, 'lib/timing-test.sh')} "
                   f"test-arg={args}", "-o", output]
        wall, status, peak, first = run(command, output,
                                        os.path.join(self.out, f"{tag}.log"),
                                        limit=self.args.peer_limit)
        self.record(case, "mlir-reduce", status, wall, log, peak, first,
                    output, "func", test)

    def record(self, case, reducer, status, wall, log, peak, first, output,
               dialect, test):
        runs, outside, running, in_a_row = script_figures(log, wall)
        ops, interesting = "-", "-"
        if os.path.exists(output) and os.path.getsize(output):
            opt = self.bench_opt if dialect == "hw" else self.mlir_opt
            ops = count_ops(opt, output) or "-"
            verdict = subprocess.run(test + [output], capture_output=True)
            interesting = "yes" if verdict.returncode == 0 else "NO"
        row = dict(case=case, reducer=reducer, status=status, wall=wall,
                   runs=runs, in_a_row=in_a_row, outside=outside, running=running, peak=peak,
                   first=first, ops=ops, interesting=interesting)
        self.rows.append(row)
        print(f"  {case:<22} {reducer:<20} {status:<10} {wall:7.1f} s "
              f"{runs:5} runs ({in_a_row} in a row)  outside {outside:6.1f} s  running "
              f"{running:4.2f}  {peak:7.0f} MB  ops {ops}", file=sys.stderr)

    def reducers(self):
        result = [(self.kelvo, "kelvo")]
        if self.args.baseline:
            result.append((self.args.baseline, "baseline"))
        return result

    def opt_row(self, case, dialect, input_path):
        """Parses, verifies and prints the input with the test's mlir-opt,
        three times; the fastest run and the highest peak count."""
        opt = self.bench_opt if dialect == "hw" else self.mlir_opt
        walls, peaks, status = [], [], "done"
        for _ in range(3):
            start = time.monotonic()
            process = subprocess.Popen([opt, input_path, "-o", "/dev/null"],
                                       stderr=subprocess.DEVNULL)
            # The rusage of wait4 is exact where sampling would miss a short
            # run; mlir-opt starts no children that could add to it.
            _, code, usage = os.wait4(process.pid, 0)
            process.returncode = os.waitstatus_to_exitcode(code)
            walls.append(time.monotonic() - start)
            peaks.append(usage.ru_maxrss / 1024)
            if process.returncode:
                status = f"failed ({process.returncode})"
        row = dict(case=case, reducer="mlir-opt", status=status,
                   wall=min(walls), runs=0, in_a_row=0, outside=min(walls),
                   running=0,
                   peak=max(peaks), first=None, ops="-", interesting="-")
        self.rows.append(row)
        self.opt_of[case] = row
        print(f"  {case:<22} {'mlir-opt':<20} {status:<10} "
              f"{row['wall']:7.1f} s  {row['peak']:7.0f} MB", file=sys.stderr)

    def case(self, case, dialect, gen_args, sleep=0, reach=False, peer=True):
        input_path = self.generate(case.split("+")[0], dialect, gen_args)
        test = self.test_args(dialect, sleep, reach)
        ops = count_ops(self.bench_opt, input_path)
        print(f"{case}: {os.path.getsize(input_path)} bytes, {ops} ops",
              file=sys.stderr)
        self.opt_row(case, dialect, input_path)
        for reducer, label in self.reducers():
            for jobs in self.jobs:
                self.kelvo_row(case, dialect, input_path, test, jobs, reducer,
                               label)
        if peer and dialect == "func" and not self.args.no_peer:
            self.peer_row(case, input_path, test)

    def run_groups(self):
        self.jobs = [int(j) for j in self.args.jobs.split(",")]
        groups = self.args.groups.split()
        dialects = self.args.dialects.split(",")
        if "sizes" in groups:
            for size in self.args.sizes.split(","):
                ops = int(float(size))
                for dialect in dialects:
                    self.case(f"{dialect}-tree-{size}", dialect,
                              ["--ops", str(ops)])
        if "shared" in groups:
            for size in self.args.sizes.split(","):
                ops = int(float(size))
                for dialect in dialects:
                    self.case(f"{dialect}-layers-{size}", dialect,
                              ["--shape", "layers", "--ops", str(ops)])
        if "slow" in groups:
            self.case("func-tree-1e4+slow", "func", ["--ops", "10000"],
                      sleep=0.5)
            self.case("func-layers-1e4+slow", "func",
                      ["--shape", "layers", "--ops", "10000"], sleep=0.5)
        if "hierarchy" in groups:
            for dialect, name in (("func", "calls"), ("hw", "modules")):
                for reach in (False, True):
                    case = f"1000-{name}" + ("+reach" if reach else "")
                    self.case(case, dialect, ["--nodes", "1000", "--body", "5"],
                              reach=reach, peer=False)

    def print_table(self):
        print()
        print(f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}, "
              f"{os.cpu_count()} cores")
        print()
        header = ["case", "reducer", "status", "wall s", "script runs",
                  "in a row", "outside s", "mean running", "peak MB", "first smaller s",
                  "ops", "interesting", "outside x opt", "peak x opt"]
        with_baseline = bool(self.args.baseline)
        if with_baseline:
            header += ["wall x", "runs x", "outside x", "peak x"]
        print("| " + " | ".join(header) + " |")
        print("|" + "|".join("---" for _ in header) + "|")
        base = {(r["case"], r["reducer"].replace("baseline", "kelvo")): r
                for r in self.rows if r["reducer"].startswith("baseline")}

        def ratio(a, b):
            return f"{a / b:.2f}x" if b else "-"

        for r in self.rows:
            first = "-" if r["first"] is None else f"{r['first']:.1f}"
            # One mlir-opt run of a small input takes hundredths.
            digits = 2 if r["reducer"] == "mlir-opt" else 1
            cells = [r["case"], r["reducer"], r["status"],
                     f"{r['wall']:.{digits}f}", str(r["runs"]),
                     str(r["in_a_row"]),
                     f"{r['outside']:.{digits}f}",
                     f"{r['running']:.2f}", f"{r['peak']:.0f}", first,
                     str(r["ops"]), r["interesting"]]
            opt = self.opt_of.get(r["case"])
            if opt and r["reducer"] != "mlir-opt":
                cells += [ratio(r["outside"], opt["wall"]),
                          ratio(r["peak"], opt["peak"])]
            else:
                cells += ["", ""]
            if with_baseline:
                ref = base.get((r["case"], r["reducer"]))
                if ref and r["reducer"].startswith("kelvo"):
                    cells += [ratio(r["wall"], ref["wall"]),
                              ratio(r["runs"], ref["runs"]),
                              ratio(r["outside"], ref["outside"]),
                              ratio(r["peak"], ref["peak"])]
                else:
                    cells += ["", "", "", ""]
            print("| " + " | ".join(cells) + " |")


def main():
    args = parse_args()
    bench = Bench(args)
    bench.run_groups()
    bench.print_table()


if __name__ == "__main__":
    main()
