#!/bin/sh
#===- help-for-man.sh - kelvo-reduce's help in help2man's layout ----------===#
#
# Usage: help-for-man.sh KELVO_REDUCE --help
#
# help2man reads a program's --help; LLVM's layout ("--opt - text" under
# "OPTIONS:") is turned into the GNU one it expects ("--opt  text" under
# "Options:"), so that every option, the generic ones first, becomes an entry
# of the manual's OPTIONS section.
#
#===------------------------------------------------------------------------===#
set -e
tool=$1
shift
"$tool" "$@" | sed -E \
  -e '/^OVERVIEW:/d' -e '/^OPTIONS:$/d' -e '/^kelvo-reduce options:$/d' \
  -e 's/^USAGE:/Usage:/' \
  -e 's/^Generic Options:$/Options:/' \
  -e 's/^(  -[^ ]+( <[^>]*>)?) +- /\1  /'
