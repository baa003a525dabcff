#!/bin/sh
#===- check-includes.sh - Each layer includes only the layers below it ----===#
#
# Usage: check-includes.sh SOURCE_ROOT
#
# The search (reducer/) sits on the reductions (reductions/), and both on the
# helpers they share (common/). Lists every file that includes a header of a
# layer above its own and fails if there is one.
#
#===------------------------------------------------------------------------===#
root=$1
upward=$(
  grep -rl '#include "reducer/' "$root/src/reductions" "$root/include/reductions" \
    "$root/src/common" "$root/include/common"
  grep -rl '#include "reductions/' "$root/src/common" "$root/include/common"
)
if [ -n "$upward" ]; then
  echo "these files include a header of a layer above their own:"
  echo "$upward"
  exit 1
fi
