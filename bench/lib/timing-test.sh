#!/bin/sh
#===- timing-test.sh - Records when each script run starts and ends -------===#
#
# Usage: timing-test.sh LOG CONVENTION SCRIPT [ARGS...] CANDIDATE
#
# Like counting-test.sh, but appends one line "START END" (seconds since the
# epoch) to LOG per run, so that a benchmark can tell the time spent in
# scripts from the reducer's own and how many scripts ran at once. Lines are
# short, and appends of that size are atomic, so parallel runs log correctly.
# CONVENTION is "zero" (interesting = exit 0) or "one" (mlir-reduce's exit 1).
#
#===------------------------------------------------------------------------===#
log=$1
convention=$2
script=$3
shift 3
start=$(date +%s.%N)
"$script" "$@" >/dev/null 2>&1
status=$?
echo "$start $(date +%s.%N)" >>"$log"
case $convention in
one) [ "$status" -eq 0 ] && exit 1 || exit 0 ;;
*) [ "$status" -eq 0 ] && exit 0 || exit 1 ;;
esac
