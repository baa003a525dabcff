#!/bin/sh
# Usage: lose-script.sh WRAPPER SCRIPT ARGS...
# A launcher whose node does not have the script: it runs WRAPPER with a
# script path that does not exist there.
wrapper=$1
shift 2
exec "$wrapper" /no/such/dir/script.sh "$@"
