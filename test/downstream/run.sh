#!/usr/bin/env bash
# Installs the build into a scratch prefix, then configures, builds and runs
# the downstream project against it.
# Usage: run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
cmake -S "$source" -B "$scratch/build" -G Ninja \
  -DKelvoReduce_DIR="$scratch/prefix/lib/cmake/KelvoReduce" >/dev/null
cmake --build "$scratch/build" >/dev/null
"$scratch/build/downstream"
