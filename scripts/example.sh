#!/usr/bin/env bash
#===- example.sh - Reduce the bundled example ------------------------------===#
#
# Usage: scripts/example.sh [EXAMPLE]
#
# Installs what is missing (LLVM/MLIR and the build tools only), builds
# kelvo-reduce in build-example/ without the tests, and reduces
# examples/EXAMPLE/kernel.mlir (default: affine-remainder) with the example's
# interesting.sh, printing the size before and after. The result goes to
# build-example/example-reduced.mlir.
#
#===------------------------------------------------------------------------===#
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
example=${1:-affine-remainder}
input="$root/examples/$example/kernel.mlir"
script="$root/examples/$example/interesting.sh"
build="$root/build-example"
output="$build/example-reduced.mlir"

"$root/scripts/setup.sh" example
cmake -S "$root" -B "$build" -G Ninja -DKELVO_BUILD_TESTS=OFF \
  -DKELVO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target kelvo-reduce

"$build/tools/kelvo-reduce/kelvo-reduce" "$input" --test "$script" \
  -o "$output"
echo "before: $(wc -c < "$input") bytes, $(wc -l < "$input") lines ($input)"
echo "after:  $(wc -c < "$output") bytes, $(wc -l < "$output") lines ($output)"
