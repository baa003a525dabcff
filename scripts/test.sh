#!/usr/bin/env bash
#===- test.sh - Install what is missing, build, and run every test --------===#
#
# Usage: scripts/test.sh [full|basic]
#
# Builds the project twice: a sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer) whose unit tests run first, then the normal
# build, whose test suite (unit, lit, the installed tree and the Debian
# packages) runs last.
#
#   full   (the default, as CI runs it) every test. The lit suite starts a
#          private one-node Slurm cluster on this machine for the cluster
#          test (test/cluster/slurm-cluster.sh), which needs root, and opens
#          the HTML report in Chromium.
#   basic  every test but those two, so neither Slurm, munge nor Chromium is
#          installed, and nothing needs root once the packages are there.
#
#===------------------------------------------------------------------------===#
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
profile=${1:-full}

case $profile in
full) "$root/scripts/setup.sh" test ;;
basic)
  "$root/scripts/setup.sh" test-basic
  # lit leaves out the tests that need a cluster or a browser.
  export LIT_OPTS="${LIT_OPTS:+$LIT_OPTS }--param=kelvo-profile=basic"
  ;;
*)
  echo "usage: $0 [full|basic]" >&2
  exit 2
  ;;
esac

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
