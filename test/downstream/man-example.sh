#!/usr/bin/env bash
#===- man-example.sh - The first example of kelvo-reduce's manual page -----===#
#
# Usage: man-example.sh MAN_PAGE
#
# Prints the first example of the EXAMPLES section of the manual page
# MAN_PAGE (roff, as help2man writes it, or that compressed with gzip) as
# one shell command, the way the
# page shows it to a reader: escapes undone, continued lines joined.
#
#===------------------------------------------------------------------------===#
set -euo pipefail
awk '
  /^\.SH EXAMPLES/ { examples = 1; next }
  /^\.SH/ { examples = 0 }
  examples && /^\.nf/ { inside = 1; next }
  inside && /^\.fi/ { exit }
  inside && !/^\./ { print }' <(gzip -dcf "$1") |
  sed -e 's/\\-/-/g' -e 's/\\e$/\\/' |
  sed -e ':a' -e '/\\$/N; s/\\\n//; ta'
