# Usage: complete.sh COMPLETION < CASES
# Each line of CASES is the words after "kelvo-reduce", the last one being
# completed; prints "[WORDS] -> COMPLETIONS" per line.
source "$1"
while read -r line; do
  read -ra words <<<"$line"
  COMP_WORDS=(kelvo-reduce "${words[@]}")
  COMP_CWORD=${#words[@]}
  _kelvo_reduce
  echo "[$line] -> ${COMPREPLY[*]}"
done
