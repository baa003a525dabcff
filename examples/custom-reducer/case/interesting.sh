#!/bin/sh
# Interesting while a toy.add adds a value to itself and something is
# printed.
grep -Eq 'toy\.add (%[[:alnum:]_]+), \1$' "$1" && grep -q 'toy\.print' "$1"
