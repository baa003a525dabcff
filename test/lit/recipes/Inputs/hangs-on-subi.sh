#!/bin/sh
# Stands in for a compiler that loops forever on every subtraction.
if grep -q arith.subi "$1"; then
  exec sleep 60
fi
