#!/bin/sh
# Usage: reduce-case.sh CASES-DIR NAME BYTES OPS SCRATCH [OPTION...]
#
# Reduces the bundled case NAME with the whole reducer, given the OPTIONs,
# and checks that the result is still interesting, at most BYTES long as the
# summary counts them (the output file adds a final newline) and OPS
# operations.
set -e
cases=$1 name=$2 bytes=$3 ops=$4 scratch=$5
shift 5
mkdir -p "$scratch"
kelvo-reduce "$cases/$name/input.mlir" --test "$cases/$name/test.sh" \
  --abort-on-invalid -j 2 -o "$scratch/$name.mlir" "$@" 2>"$scratch/$name.log"
"$cases/$name/test.sh" "$scratch/$name.mlir" ||
  { echo "$name: the result is not interesting"; exit 1; }
size=$(wc -c <"$scratch/$name.mlir")
[ "$size" -le $((bytes + 1)) ] ||
  { echo "$name: $size bytes, more than $bytes"; exit 1; }
grep -q "operations: [0-9]* -> $ops\$" "$scratch/$name.log" ||
  { echo "$name: not $ops operations:"; grep operations: "$scratch/$name.log"; exit 1; }
