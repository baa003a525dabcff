#!/bin/sh
# Stands in for running a design the trusted way: its "result" is the number
# of arithmetic operations.
grep -c 'arith\.' "$1"
