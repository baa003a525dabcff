#!/bin/sh
# Stands in for the suspect way: wrong when a multiplication meets a
# subtraction.
n=$(grep -c 'arith\.' "$1")
if grep -q arith.muli "$1" && grep -q arith.subi "$1"; then
  n=$((n + 1))
fi
echo "$n"
