#!/bin/sh
# Usage: differ.sh 'COMMAND A' 'COMMAND B' FILE
#
# Interesting while both commands succeed on FILE and print different
# results: a miscompile, when A is the trusted way to run the design and B
# the suspect one. Each command is split at blanks and gets FILE as its last
# argument. A candidate on which either fails is not interesting: it would
# hunt a crash instead.
a=$($1 "$3") || exit 1
b=$($2 "$3") || exit 1
[ "$a" != "$b" ]
