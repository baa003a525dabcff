#!/usr/bin/env bash
#===- micro-ratios.sh - Library benchmarks against their baselines --------===#
#
# Usage: bench/micro-ratios.sh [kelvo-bench options...]
#
# Runs kelvo-bench once (JSON output) and prints every benchmark of the
# library next to the cheapest code that does the same work, as a ratio,
# with the target it must meet. Extra options go to kelvo-bench, e.g.
# --benchmark_repetitions=3 (the median of the repetitions is used) or
# --benchmark_filter=SymbolIndex. KELVO_BENCH overrides the binary
# (default: build-bench/bench/kelvo-bench, then build/bench/kelvo-bench).
#
#===------------------------------------------------------------------------===#
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=${KELVO_BENCH:-}
if [ -z "$bin" ]; then
  for candidate in "$root/build-bench/bench/kelvo-bench" \
                   "$root/build/bench/kelvo-bench"; do
    if [ -x "$candidate" ]; then bin=$candidate; break; fi
  done
fi
if [ -z "$bin" ] || [ ! -x "$bin" ]; then
  echo "micro-ratios.sh: kelvo-bench not found; build the target kelvo-bench" >&2
  exit 1
fi

json=$(mktemp "${TMPDIR:-/tmp}/kelvo-bench-XXXXXX.json")
trap 'rm -f "$json"' EXIT
echo "running $bin ..." >&2
"$bin" --benchmark_format=json "$@" >"$json"

python3 - "$json" <<'PYEOF'
import json
import statistics
import sys

with open(sys.argv[1]) as f:
    report = json.load(f)

scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
times = {}      # run name -> real time per iteration in ns (median)
counters = {}   # run name -> the entry, for its counters
for entry in report["benchmarks"]:
    if entry.get("run_type", "iteration") != "iteration" or entry.get("error_occurred"):
        continue
    name = entry["run_name"]
    times.setdefault(name, []).append(entry["real_time"] * scale[entry["time_unit"]])
    counters[name] = entry
times = {name: statistics.median(values) for name, values in times.items()}

def find(name):
    if name in times:
        return name
    if name + "/real_time" in times:
        return name + "/real_time"
    return None

rows = []
def row(label, subject, baseline, target=None, kind="time", per=None):
    """Adds a ratio subject/baseline of times; kind "rate" inverts it."""
    s, b = find(subject), find(baseline)
    if s is None or b is None:
        return
    ratio = times[s] / times[b]
    if kind == "rate":
        ratio = 1.0 / ratio
    verdict = ""
    if target is not None:
        op, limit = target
        ok = ratio <= limit if op == "<=" else ratio >= limit
        verdict = ("met" if ok else "MISSED") + f" ({op} {limit}x)"
    detail = ""
    if per:
        detail = f"{times[s] / per:9.1f} ns/op  vs {times[b] / per:7.1f} ns/op"
    else:
        detail = f"{times[s] / 1e6:9.3f} ms  vs {times[b] / 1e6:9.3f} ms"
    rows.append((label, detail, f"{ratio:6.2f}x", verdict))

def linearity(label, name, sizes, target=1.5):
    found = [(n, find(f"{name}/{n}")) for n in sizes]
    if any(f is None for _, f in found):
        return
    per_op = [times[f] / n for n, f in found]
    growth = per_op[-1] / per_op[0]
    text = " -> ".join(f"{p:.1f}" for p in per_op) + " ns/op"
    verdict = ("met" if growth <= target else "MISSED") + f" (<= {target}x)"
    rows.append((label, text, f"{growth:6.2f}x", verdict))

sizes = [10000, 100000, 1000000]

def ops_of(name):
    entry = counters.get(find(name))
    if entry is None or "items_per_second" not in entry:
        return None
    return entry["items_per_second"] * entry["real_time"] * scale[entry["time_unit"]] / 1e9

for n in sizes:
    ops = ops_of(f"BM_SymbolIndexBuild/{n}")
    row(f"InnerSymbolUses build, {n} ops / bare walk",
        f"BM_SymbolIndexBuild/{n}", f"BM_SymbolIndexBareWalk/{n}", ("<=", 1.5), per=ops)
for n in sizes:
    ops = ops_of(f"BM_SymbolIndexBuild/{n}")
    row(f"  (same / walker per value, recording nothing) {n}",
        f"BM_SymbolIndexBuild/{n}", f"BM_SymbolIndexWalkerPerValue/{n}", per=ops)
linearity("InnerSymbolUses build, ns/op 1e4 -> 1e6", "BM_SymbolIndexBuild", sizes)

q = find("BM_SymbolIndexHasRef/1000000")
if q:
    ops = ops_of("BM_SymbolIndexHasRef/1000000")
    rate = ops / (times[q] / 1e9)
    rows.append(("hasRef over all ops of 1e6 module",
                 f"{rate / 1e6:9.1f} M queries/s ({times[q] / ops:.1f} ns each)", "", ""))
    row("  hasRef / one sym_name lookup per op", "BM_SymbolIndexHasRef/1000000",
        "BM_SymbolIndexSymNameLookup/1000000", per=ops)

for shape, bench in [("chain", "BM_PruneChain"), ("fan-in tree", "BM_PruneFanIn"),
                     ("shared producer", "BM_PruneSharedProducer")]:
    for n in sizes:
        ops = ops_of(f"{bench}/{n}")
        row(f"pruneUnusedOps {shape}, {n} / direct erase",
            f"{bench}/{n}", f"{bench}Direct/{n}", per=ops)
    linearity(f"pruneUnusedOps {shape}, ns/op 1e4 -> 1e6", bench, sizes)

# A match costs some 100 ns, within which a loaded machine varies by half;
# a match that walked the body would take thousands of times longer.
for n in [100, 10000, 100000]:
    row(f"unused-symbol-pruner match, {n} nested ops / 1",
        f"BM_UnusedSymbolPrunerMatch/{n}", "BM_UnusedSymbolPrunerMatch/1",
        ("<=", 2.0), per=1)

row("test case file, text / print to null stream (throughput)",
    "BM_WriteTestCaseText", "BM_WriteNullText", (">=", 0.9), kind="rate")
row("test case file, bytecode / bytecode to null stream (throughput)",
    "BM_WriteTestCaseBytecode", "BM_WriteNullBytecode", (">=", 0.9), kind="rate")
row("  plain file, stream's own buffer / print to null stream",
    "BM_WriteFileText/0", "BM_WriteNullText", kind="rate")
row("  plain file, 1 MiB buffer / print to null stream",
    f"BM_WriteFileText/{1 << 20}", "BM_WriteNullText", kind="rate")
row("Tester::isInteresting / posix_spawn+waitpid (quick script)",
    "BM_TesterRunScript", "BM_PosixSpawnScript", ("<=", 1.1))
# A candidate also applies its chunk, hashes its bytes, looks up the
# verdicts and writes its file; the clone, verify and print dominate.
for n in sizes:
    row(f"one candidate, {n} ops / clone+verify+print",
        f"BM_BuildCandidate/{n}", f"BM_CloneVerifyPrint/{n}", ("<=", 1.5))
row("clone and erase, 1000000 ops, on the context's threads / one thread",
    "BM_CloneModule/1000000", "BM_Clone/1000000")
for n in [1000, 1000000]:
    row(f"Namespace::newName popular base / distinct names, {n}",
        f"BM_NewNamePopularBase/{n}", f"BM_NewNameDistinct/{n}", per=n)

width = max(len(r[0]) for r in rows) if rows else 10
ctx = report.get("context", {})
print(f"kelvo-bench on {ctx.get('num_cpus', '?')} cpus, {ctx.get('date', '')}")
print(f"{'measurement':<{width}}  {'subject vs baseline':<40} {'ratio':>7}  target")
for label, detail, ratio, verdict in rows:
    print(f"{label:<{width}}  {detail:<40} {ratio:>7}  {verdict}")
PYEOF
