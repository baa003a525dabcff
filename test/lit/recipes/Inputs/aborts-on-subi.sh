#!/bin/sh
# Stands in for a compiler that fails an assertion on every subtraction.
if grep -q arith.subi "$1"; then
  echo 'Assertion `isSigned()'"'"' failed.' >&2
  kill -ABRT $$
fi
