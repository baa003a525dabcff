#!/bin/sh
#===- marker-test.sh - Interesting while the marker is there --------------===#
#
# Usage: marker-test.sh [--sleep SECONDS] [--reach] OPT CANDIDATE
#
# The interestingness test of the scale benchmark: the candidate holds the
# marker constant of bench/scale/generate.py and verifies under OPT (an
# mlir-opt that knows the candidate's dialects). With --reach the marker must
# also survive OPT --symbol-dce, so the leaf that holds it must stay
# reachable from the public root through calls or instances. --sleep waits
# first, standing in for a slow tool.
#
#===------------------------------------------------------------------------===#
reach=0
while [ $# -gt 2 ]; do
  case $1 in
  --sleep) sleep "$2"; shift 2 ;;
  --reach) reach=1; shift ;;
  *) exit 2 ;;
  esac
done
opt=$1
candidate=$2
grep -q 987654321 "$candidate" || exit 1
if [ "$reach" = 1 ]; then
  "$opt" --symbol-dce "$candidate" 2>/dev/null | grep -q 987654321
else
  "$opt" "$candidate" -o /dev/null 2>/dev/null
fi
