#!/usr/bin/env bash
#===- check-development.sh - Build on installed development files ----------===#
#
# Usage: check-development.sh PREFIX
#
# Builds the downstream project beside this script against the CMake package
# under PREFIX, with the compiler's default flags and nothing but
# find_package, and runs its reducer, which must find the libraries under
# their sonames with no LD_LIBRARY_PATH.
#
#===------------------------------------------------------------------------===#
set -euo pipefail
prefix=$1
source=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
clean_env=(env -u LD_LIBRARY_PATH -u CXXFLAGS -u CPPFLAGS -u LDFLAGS)

fail() {
  echo "downstream: $*" >&2
  exit 1
}

# No build type, so no flags but the compiler's defaults and what the
# package's targets carry.
"${clean_env[@]}" cmake -S "$source" -B "$scratch/build" -G Ninja \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
"${clean_env[@]}" cmake --build "$scratch/build" >/dev/null
output=$("${clean_env[@]}" "$scratch/build/downstream" \
  "$source/Inputs/has-keep.sh") || fail "the downstream reducer failed"
echo "$output"
for expected in "reduction downstream-erase-noise" "reduction hw-erase-instance" \
  "before: interesting 1" "after: interesting 1, erased 2, smaller 1"; do
  grep -qxF "$expected" <<<"$output" || fail "missing '$expected'"
done
