#!/bin/sh
#===- help-for-man.sh - kelvo-reduce's help in help2man's layout ----------===#
#
# Usage: help-for-man.sh KELVO_REDUCE --help
#
# help2man reads a program's --help; LLVM's layout ("--opt - text" under
# "OPTIONS:") is turned into the GNU one it expects ("--opt  text" under
# "Options:"), so that every option, the generic ones first, becomes an entry
# of the manual's OPTIONS section. The values that LLVM lists under an option
# ("    =show - text") join that option's entry, which names them
# ("--test-output=discard|show"), instead of becoming entries of their own;
# LLVM's --color, a flag in --help, is named with the words it takes.
#
#===------------------------------------------------------------------------===#
set -e
tool=$1
shift
"$tool" "$@" | sed -E \
  -e '/^OVERVIEW:/d' -e '/^OPTIONS:$/d' -e '/^kelvo-reduce options:$/d' \
  -e 's/^USAGE:/Usage:/' \
  -e 's/^Generic Options:$/Options:/' \
  -e 's/^  --color +- /  --color=auto|always|never  /' \
  -e 's/^(  -[^ ]+( <[^>]*>)?) +- /\1  /' |
  awk '
    # An option whose values follow is held until they have been read.
    function flush() {
      if (held == "")
        return
      if (values != "") {
        sub(/=<[^>]*>/, "=" values, held)
        held = held ". " described
      }
      print held
      held = values = described = ""
    }
    /^    =[^ ]+ +- / {
      value = $1
      sub(/^=/, "", value)
      text = $0
      sub(/^ *=[^ ]+ +- +/, "", text)
      values = values (values == "" ? "" : "|") value
      described = described (described == "" ? "" : "; ") value ": " text
      next
    }
    { flush() }
    /^  -/ { held = $0; next }
    { print }
    END { flush() }'
