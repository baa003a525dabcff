#!/usr/bin/env bash
#===- example.sh - Reduce the bundled example ------------------------------===#
#
# Usage: scripts/example.sh [EXAMPLE]
#
# Installs what is missing, builds kelvo-reduce, and reduces
# examples/EXAMPLE/kernel.mlir (default: affine-remainder) with the example's
# interesting.sh, printing the size before and after. The result goes to
# build/example-reduced.mlir.
#
#===------------------------------------------------------------------------===#
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
example=${1:-affine-remainder}
input="$root/examples/$example/kernel.mlir"
script="$root/examples/$example/interesting.sh"
output="$root/build/example-reduced.mlir"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" --target kelvo-reduce

"$root/build/tools/kelvo-reduce/kelvo-reduce" "$input" --test "$script" \
  -o "$output"
echo "before: $(wc -c < "$input") bytes, $(wc -l < "$input") lines ($input)"
echo "after:  $(wc -c < "$output") bytes, $(wc -l < "$output") lines ($output)"
