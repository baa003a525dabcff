#!/bin/sh
# Usage: diagnostic.sh MESSAGE TOOL [ARG]... FILE
#
# Interesting while TOOL, run with its arguments on FILE, still prints
# MESSAGE (an error, a warning, a remark), whatever its exit status.
message=$1
shift
"$@" 2>&1 | grep -qF -- "$message"
