#!/bin/sh
# Usage: srun-until.sh STATE N COMMAND...
# A launcher that runs COMMAND through srun for its first N calls and from
# then on asks srun for a partition that does not exist, so that srun fails
# with its own message. Calls are logged in STATE.
state=$1
good=$2
shift 2
echo call >> "$state"
if [ "$(wc -l < "$state")" -le "$good" ]; then
  exec srun --quiet -N1 -n1 "$@"
fi
exec srun --quiet -N1 -n1 -p nosuch "$@"
