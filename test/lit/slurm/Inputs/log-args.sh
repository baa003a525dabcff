#!/bin/sh
# Usage: log-args.sh LOG WORDS... -- COMMAND...
# A launcher that runs COMMAND here, after appending every argument it got,
# one a line, to LOG.
log=$1
shift
printf '%s\n' "$@" >> "$log"
while [ "$1" != "--" ]; do
  shift
done
shift
exec "$@"
