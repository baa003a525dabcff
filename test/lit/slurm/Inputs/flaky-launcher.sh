#!/bin/sh
# Usage: flaky-launcher.sh STATE MODE COMMAND...
# A launcher that runs COMMAND here, unless it fails as MODE says:
#   first-try  fails on the first call for each candidate (the last argument);
#   after-N    runs COMMAND for the first N calls, then always fails.
# Calls are logged in STATE. A failure is reported on standard error, as a
# launcher would, and added to STATE.failures.
state=$1
mode=$2
shift 2
for candidate; do :; done
case "$mode" in
  first-try) grep -qxF "$candidate" "$state" 2>/dev/null ;;
  after-*) [ "$(cat "$state" 2>/dev/null | wc -l)" -lt "${mode#after-}" ] ;;
esac
ok=$?
echo "$candidate" >> "$state"
if [ $ok -ne 0 ]; then
  echo "$candidate" >> "$state.failures"
  echo "flaky-launcher: lost the node" >&2
  exit 1
fi
exec "$@"
