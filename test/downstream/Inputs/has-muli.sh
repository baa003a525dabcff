#!/bin/sh
# Interesting while the candidate still multiplies.
grep -q 'arith.muli' "$1"
