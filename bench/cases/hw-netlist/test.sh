#!/bin/sh
#===- test.sh - Interesting while canonicalisation makes a uge compare ----===#
#
# Usage: test.sh CANDIDATE
#
# The hunted behaviour: in a netlist that still holds an instance, the
# canonicaliser rewrites an inverted select of an unsigned less-than compare
# into a `uge` compare. Only one leaf module (Leaf11, instantiated once, deep
# in the hierarchy) has that construct.
#
# Upstream mlir-opt does not know the hw dialect, and writing the netlist in
# generic form for `--allow-unregistered-dialect` would hide every hw
# verifier, so the script uses kelvo-bench-opt: mlir-opt with the hw dialect
# added, as a hardware project's own opt tool would be. It parses and
# verifies the candidate before canonicalising, so invalid IR is never
# interesting. Set KELVO_BENCH_OPT to use another build of it.
#
#===------------------------------------------------------------------------===#
candidate=$1
root=$(cd "$(dirname "$0")/../../.." && pwd)
opt=${KELVO_BENCH_OPT:-$root/build-bench/bench/kelvo-bench-opt}
[ -x "$opt" ] || opt=$root/build/bench/kelvo-bench-opt

grep -q 'cmpi uge' "$candidate" && exit 1
out=$("$opt" "$candidate" --canonicalize 2>/dev/null) || exit 1
printf '%s\n' "$out" | grep -q 'arith.cmpi uge' || exit 1
printf '%s\n' "$out" | grep -q 'hw.instance' || exit 1
exit 0
