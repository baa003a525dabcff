#!/bin/sh
# Interesting while the candidate has a multiplication and a subtraction;
# takes a moment to say no, so that scripts of candidates that went stale are
# still running when the search moves on.
if grep -q "arith.muli" "$1" && grep -q "arith.subi" "$1"; then
  exit 0
fi
sleep 0.15
exit 1
