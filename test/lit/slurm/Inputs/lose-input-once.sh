#!/bin/sh
# Usage: lose-input-once.sh STATE COMMAND...
# A launcher that runs COMMAND here, but loses the node once, a second and
# a half into the input's first test; the input's file is the oldest
# candidate file in its folder. The loss is reported on standard error.
state=$1
shift
for candidate; do :; done
oldest=$(ls -tr "$(dirname "$candidate")"/kelvo-reduce-*.mlir | head -n 1)
if [ "$oldest" = "$candidate" ] && mkdir "$state" 2> /dev/null; then
  sleep 1.5
  echo "lose-input-once: lost the node" >&2
  exit 1
fi
exec "$@"
