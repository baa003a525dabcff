#!/usr/bin/env bash
#===- compare-peers.sh - kelvo-reduce against other reducers, one table ---===#
#
# Usage: bench/compare-peers.sh [--time-limit SECONDS] [--cases "A B ..."]
#                               [--reducers "R ..."] [--out DIR] [--no-build]
#
# For every case under bench/cases/<name>/ (input.mlir and its test.sh, and
# an optional file "options" whose words every program that reads the case
# is given, such as --allow-unregistered-dialect) runs
#   kelvo-j1            kelvo-reduce -j 1
#   kelvo-jN            kelvo-reduce -j <all cores>
#   mlir-reduce-tree    upstream mlir-reduce, --reduction-tree (single path)
#   mlir-reduce-opt     upstream mlir-reduce, --opt-reduction-pass with
#                       canonicalize, cse and symbol-dce, one after the other
#   text                bench/text-reduce.py, ddmin over lines then tokens
#   cvise               C-Vise --not-c with 4 jobs, where it is installed
#                       (apt-get install cvise); skipped otherwise
# each under the same time limit (default 300 s), counts the script runs of
# every reducer through bench/lib/counting-test.sh, checks with the case's
# script that every result is still interesting, and prints one Markdown
# table. Ratios are the reducer's figure over kelvo-j1's on the same case; a
# case with a hand.mlir, the smallest form made by hand, gets a row "hand"
# with its sizes.
#
# Sizes: "bytes" is the result file as the reducer wrote it; "norm. bytes" is
# the same module printed again by kelvo-bench-opt (generic locations off,
# one printer for all), which is what the ratios use, so that formatting and
# SSA names do not count. "ops" counts every operation, the module included,
# with kelvo-bench-opt --print-op-stats. mlir-reduce writes its result only
# when it finishes, so a timed-out mlir-reduce has none.
#
# Builds kelvo-reduce and kelvo-bench-opt in build-bench/ first (tests off)
# unless --no-build is given; KELVO_REDUCE, KELVO_BENCH_OPT, MLIR_REDUCE and
# MLIR_OPT override the programs. Results and logs stay in --out (default
# build-bench/compare-peers). KELVO_JOBS sets the -j of kelvo-jN (default:
# all cores).
#
#===------------------------------------------------------------------------===#
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
build=$root/build-bench
limit=300
cases="hw-netlist hls-kernel call-graph cf-switch-loop llvm-loop linalg-lowering affine-fusion forall-crash hdl-fsm matmul-tile"
reducers="kelvo-j1 kelvo-jN mlir-reduce-tree mlir-reduce-opt text cvise"
out=$build/compare-peers
do_build=1

while [ $# -gt 0 ]; do
  case $1 in
  --time-limit) limit=$2; shift 2 ;;
  --cases) cases=$2; shift 2 ;;
  --reducers) reducers=$2; shift 2 ;;
  --out) out=$2; shift 2 ;;
  --no-build) do_build=0; shift ;;
  -h | --help) sed -n '2,36p' "$0"; exit 0 ;;
  *) echo "compare-peers.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done

if [ "$do_build" = 1 ]; then
  echo "building kelvo-reduce and kelvo-bench-opt in $build ..." >&2
  cmake -S "$root" -B "$build" -G Ninja -DKELVO_BUILD_TESTS=OFF >/dev/null &&
    ninja -C "$build" -j4 kelvo-reduce kelvo-bench-opt >/dev/null ||
    { echo "compare-peers.sh: the build failed" >&2; exit 1; }
fi

kelvo=${KELVO_REDUCE:-$build/tools/kelvo-reduce/kelvo-reduce}
export KELVO_BENCH_OPT=${KELVO_BENCH_OPT:-$build/bench/kelvo-bench-opt}
export MLIR_OPT=${MLIR_OPT:-/usr/lib/llvm-22/bin/mlir-opt}
mlir_reduce=${MLIR_REDUCE:-/usr/lib/llvm-22/bin/mlir-reduce}
wrapper=$here/lib/counting-test.sh
cores=$(nproc)
kelvo_jobs=${KELVO_JOBS:-$cores}
cvise=$(command -v cvise || true)
for program in "$kelvo" "$KELVO_BENCH_OPT" "$MLIR_OPT" "$mlir_reduce"; do
  [ -x "$program" ] || { echo "compare-peers.sh: '$program' not found" >&2; exit 1; }
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The options of the case being run (see above), one word each.
options=()

# Reads the options of case $1 into `options`.
read_options() {
  options=()
  local file=$here/cases/$1/options
  [ -f "$file" ] && read -r -a options <"$file"
  return 0
}

# Prints the operation count of a module, or "-".
count_ops() {
  # The statistics go to the error stream.
  "$KELVO_BENCH_OPT" "${options[@]}" --print-op-stats=json "$1" -o /dev/null 2>&1 |
    python3 -c 'import json,sys; print(sum(json.load(sys.stdin).values()))' 2>/dev/null ||
    echo "-"
}

# Prints the size in bytes of the module printed by one printer, or "-".
normalized_bytes() {
  local text
  text=$("$KELVO_BENCH_OPT" "${options[@]}" "$1" 2>/dev/null) &&
    printf '%s\n' "$text" | wc -c ||
    echo "-"
}

# Runs reducer $2 on case $1; leaves its result in $out/$1.$2.mlir and
# appends a tab-separated line of figures to $out/results.tsv.
run_one() {
  local name=$1 reducer=$2
  local input=$here/cases/$name/input.mlir script=$here/cases/$name/test.sh
  local result=$out/$name.$reducer.mlir log=$out/$name.$reducer.log
  local counter=$out/$name.$reducer.count
  rm -f "$result"
  : >"$counter"
  local start status
  start=$(date +%s.%N)
  case $reducer in
  kelvo-j1 | kelvo-jN)
    local jobs=1
    [ "$reducer" = kelvo-jN ] && jobs=$kelvo_jobs
    # SIGINT makes kelvo-reduce stop and keep the best result so far.
    timeout -s INT -k 30 "$limit" "$kelvo" "$input" "${options[@]}" --test "$wrapper" \
      --test-arg "$counter" --test-arg zero --test-arg "$script" \
      -o "$result" -j "$jobs" >"$log" 2>&1
    status=$? ;;
  mlir-reduce-tree)
    timeout -k 10 "$limit" "$mlir_reduce" "$input" \
      --reduction-tree="traversal-mode=0 test=$wrapper test-arg=$counter,one,$script" \
      -o "$result" >"$log" 2>&1
    status=$? ;;
  mlir-reduce-opt)
    local passes=() pass
    for pass in canonicalize cse symbol-dce; do
      passes+=(--opt-reduction-pass="opt-pass=$pass test=$wrapper test-arg=$counter,one,$script")
    done
    timeout -k 10 "$limit" "$mlir_reduce" "$input" "${passes[@]}" -o "$result" >"$log" 2>&1
    status=$? ;;
  text)
    timeout -k 10 "$((limit + 60))" python3 "$here/text-reduce.py" "$input" \
      --test "$wrapper" --test-arg "$counter" --test-arg zero --test-arg "$script" \
      -o "$result" --time-limit "$limit" >"$log" 2>&1
    status=$? ;;
  cvise)
    # C-Vise reduces a copy of the file in place and runs a script without
    # arguments in a scratch folder that holds the copy under its name.
    local work=$out/$name.cvise.d
    rm -rf "$work" && mkdir -p "$work"
    cp "$input" "$work/input.mlir"
    printf '#!/bin/sh\nexec %s %s zero %s input.mlir\n' "$wrapper" "$counter" \
      "$script" >"$work/check.sh"
    chmod +x "$work/check.sh"
    (cd "$work" && timeout -s TERM -k 10 "$limit" "$cvise" --not-c --n 4 --tidy \
      "$work/check.sh" input.mlir >"$log" 2>&1)
    status=$?
    cp "$work/input.mlir" "$result" ;;
  esac
  local wall
  wall=$(echo "$(date +%s.%N) - $start" | bc)
  local state=done
  if grep -q "out of time\|^interrupted" "$log" || [ "$status" = 124 ] ||
    [ "$status" = 130 ]; then
    state=timeout
  elif [ "$status" != 0 ] && grep -q "is unknown\|not found\|unregistered" "$log"; then
    state="cannot parse input"
  elif [ "$status" != 0 ]; then
    state="failed ($status)"
  fi
  local bytes=- norm=- ops=- interesting=-
  if [ -s "$result" ]; then
    bytes=$(wc -c <"$result")
    norm=$(normalized_bytes "$result")
    ops=$(count_ops "$result")
    if "$script" "$result" >/dev/null 2>&1; then interesting=yes; else interesting=NO; fi
  else
    state="$state, no result"
  fi
  local runs
  runs=$(wc -c <"$counter")
  printf '%s\t%s\t%s\t%.1f\t%s\t%s\t%s\t%s\t%s\n' "$name" "$reducer" "$state" \
    "$wall" "$bytes" "$norm" "$ops" "$runs" "$interesting" >>"$out/results.tsv"
  printf '  %-17s %-22s %7.1f s  %8s bytes  %6s ops  %6s runs  interesting: %s\n' \
    "$reducer" "$state" "$wall" "$norm" "$ops" "$runs" "$interesting" >&2
}

: >"$out/results.tsv"
for name in $cases; do
  read_options "$name"
  input=$here/cases/$name/input.mlir
  echo "$name: $(wc -c <"$input") bytes, $(count_ops "$input") ops" >&2
  printf '%s\tinput\t-\t-\t%s\t%s\t%s\t-\t-\n' "$name" "$(wc -c <"$input")" \
    "$(normalized_bytes "$input")" "$(count_ops "$input")" >>"$out/results.tsv"
  hand=$here/cases/$name/hand.mlir
  if [ -f "$hand" ]; then
    printf '%s\thand\t-\t-\t%s\t%s\t%s\t-\t-\n' "$name" "$(wc -c <"$hand")" \
      "$(normalized_bytes "$hand")" "$(count_ops "$hand")" >>"$out/results.tsv"
  fi
  for reducer in $reducers; do
    if [ "$reducer" = cvise ] && [ -z "$cvise" ]; then
      echo "  cvise: not installed, skipped" >&2
      continue
    fi
    run_one "$name" "$reducer"
  done
done

echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $cores cores, time limit $limit s," \
  "kelvo-jN runs -j $kelvo_jobs; ratios are over kelvo-j1 on the same case" \
  "(lower is better)."
echo
python3 - "$out/results.tsv" <<'PYEOF'
import sys

rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1]) if line.strip()]
base = {r[0]: r for r in rows if r[1] == "kelvo-j1"}

def ratio(row, col, ref):
    try:
        value, reference = float(row[col]), float(ref[col])
    except (ValueError, TypeError):
        return "-"
    if reference == 0:
        return "-"
    return f"{value / reference:.2f}x"

header = ["case", "reducer", "status", "wall s", "bytes", "norm. bytes", "ops",
          "script runs", "interesting", "wall ×", "norm. bytes ×", "ops ×", "runs ×"]
print("| " + " | ".join(header) + " |")
print("|" + "|".join("---" for _ in header) + "|")
for r in rows:
    ref = base.get(r[0])
    if r[1] == "hand" and ref is not None:
        extra = ["", ratio(r, 5, ref), ratio(r, 6, ref), ""]
    elif r[1] == "input" or ref is None or "no result" in r[2]:
        extra = ["", "", "", ""]
    else:
        extra = [ratio(r, 3, ref), ratio(r, 5, ref), ratio(r, 6, ref), ratio(r, 7, ref)]
    print("| " + " | ".join(r + extra) + " |")
PYEOF
