#!/bin/sh
#===- counting-test.sh - Counts script runs and adapts exit conventions ---===#
#
# Usage: counting-test.sh COUNTER CONVENTION SCRIPT [ARGS...] CANDIDATE
#
# Appends one byte to COUNTER (appends of one byte are atomic, so parallel
# runs count correctly), runs SCRIPT with the remaining arguments, and exits
# with the verdict in the reducer's convention:
#   zero  interesting = exit 0 (kelvo-reduce, text-reduce.py)
#   one   interesting = exit 1 (mlir-reduce)
# It never exits with 126 or 127, which kelvo-reduce takes as "the script
# could not run".
#
#===------------------------------------------------------------------------===#
counter=$1
convention=$2
script=$3
shift 3
printf . >>"$counter"
"$script" "$@" >/dev/null 2>&1
status=$?
case $convention in
one) [ "$status" -eq 0 ] && exit 1 || exit 0 ;;
*) [ "$status" -eq 0 ] && exit 0 || exit 1 ;;
esac
