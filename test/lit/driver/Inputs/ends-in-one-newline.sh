#!/bin/sh
# Interesting while the candidate still subtracts and its text ends in
# exactly one newline after the closing brace.
grep -q arith.subi "$1" && [ "$(tail -c 2 "$1" | od -An -tx1)" = " 7d 0a" ]
