#!/bin/sh
# Interesting while the candidate still has a multiplication and a
# subtraction.
grep -q "arith.muli" "$1" && grep -q "arith.subi" "$1"
