#!/bin/sh
# Usage: crash.sh MESSAGE TOOL [ARG]... FILE
#
# Interesting while TOOL, run with its arguments on FILE, still dies of a
# signal (an assertion, a segmentation fault) and its output still contains
# MESSAGE, so that the reduction keeps the crash it started with and does not
# wander off to another one.
message=$1
shift
output=$("$@" 2>&1 >/dev/null)
status=$?
case $output in
*"$message"*) [ "$status" -gt 128 ] ;;
*) exit 1 ;;
esac
