#!/usr/bin/env bash
#===- test.sh - Install what is missing, build, and run every test --------===#
#
# Usage: scripts/test.sh
#
# Builds the project twice: a sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer) whose unit tests run first, then the normal
# build, whose full test suite (unit, lit, the installed tree and the Debian
# package) runs last.
# The lit suite starts a private one-node Slurm cluster on this machine for
# the launcher tests (test/cluster/slurm-cluster.sh); that needs root.
#
#===------------------------------------------------------------------------===#
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

"$root/scripts/setup.sh" test

configure() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELVO_BUILD_TESTS=ON "$@" >/dev/null
}

echo "== sanitizer build"
configure "$root/build-asan" -DKELVO_ENABLE_SANITIZERS=ON \
  -DKELVO_BUILD_BENCHMARKS=OFF
cmake --build "$root/build-asan" -j "$jobs" --target kelvo-unittests
# LLVM installs its own alternate signal stacks, which ASan must not manage;
# and memory that LLVM's allocators poison in instrumented code is handed out
# by libMLIR, which is not instrumented and never unpoisons it.
ASAN_OPTIONS=detect_leaks=0:use_sigaltstack=0:allow_user_poisoning=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -L unit

echo "== build"
configure "$root/build" -DKELVO_BUILD_BENCHMARKS=ON
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
