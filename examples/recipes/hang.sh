#!/bin/sh
# Usage: hang.sh SECONDS TOOL [ARG]... FILE
#
# Interesting while TOOL, run with its arguments on FILE, is still running
# after SECONDS. Give kelvo-reduce a --timeout well above SECONDS, so that a
# candidate on which this script itself hangs is stopped and not kept.
seconds=$1
shift
timeout "$seconds" "$@" >/dev/null 2>&1
[ $? -eq 124 ]
