#!/bin/sh
# Usage: boring-slow-input.sh DIR CANDIDATE
# The input's test takes a second and finds it boring; each other test
# records its candidate in DIR/runs and takes half a minute. The input's
# file is the oldest candidate file in its folder: it is written before the
# tests beside it start, and stays until its own test ends. (Which test
# starts first is no sign: the tests race to start.)
dir=$1
oldest=$(ls -tr "$(dirname "$2")"/kelvo-reduce-*.mlir | head -n 1)
if [ "$oldest" = "$2" ]; then
  sleep 1
  exit 1
fi
echo "$2" >> "$dir/runs"
sleep 30
