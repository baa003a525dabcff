#!/usr/bin/env bash
#===- check-install.sh - Use an installed tree as a user would -------------===#
#
# Usage: check-install.sh PREFIX BUILD_DIR
#
# Uses what the runtime package holds under PREFIX: runs bin/kelvo-reduce on
# a small case and the first example of its manual page, as the page writes
# it, with the recipe installed beside it; checks that the manual page has
# every option and that the completion completes. Everything installed runs
# with no LD_LIBRARY_PATH: it must find its libraries through its run path,
# which must not name BUILD_DIR, the build the tree came from.
# check-development.sh builds on the development files.
#
#===------------------------------------------------------------------------===#
set -euo pipefail
prefix=$1
build=$2
source=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
clean_env=(env -u LD_LIBRARY_PATH -u CXXFLAGS -u CPPFLAGS -u LDFLAGS)

fail() {
  echo "downstream: $*" >&2
  exit 1
}

kelvo_reduce=$prefix/bin/kelvo-reduce
for binary in "$kelvo_reduce" "$prefix"/lib/*.so.*; do
  if readelf -d "$binary" | grep -F "$build" >&2; then
    fail "the run path of $binary names the build folder"
  fi
done
version=$("${clean_env[@]}" "$kelvo_reduce" --version) ||
  fail "the installed kelvo-reduce does not start"
echo "$version"
[[ $version == "kelvo-reduce "[0-9]* ]] || fail "unexpected --version: $version"

# The manual page has an entry for every option that --help lists, and the
# installed completion completes the options and reductions of the
# installed program.
man_page=$prefix/share/man/man1/kelvo-reduce.1.gz
[ -f "$man_page" ] || fail "no manual page at $man_page"
gzip -t "$man_page" || fail "the manual page is not gzip data"
options=$("${clean_env[@]}" "$kelvo_reduce" --help |
  sed -nE 's/^  (-[^ =<]+).*/\1/p')
[ -n "$options" ] || fail "--help lists no option"
for option in $options; do
  zgrep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" "$man_page" ||
    fail "the manual page lacks $option"
done
completion=$prefix/share/bash-completion/completions/kelvo-reduce
[ -f "$completion" ] || fail "no bash completion at $completion"
completed=$(PATH=$prefix/bin:$PATH "${clean_env[@]}" bash -c '
  source "$1"
  COMP_WORDS=(kelvo-reduce --exclude=inline-c); COMP_CWORD=1
  _kelvo_reduce; printf "%s\n" "${COMPREPLY[@]}"' _ "$completion")
[ "$completed" = --exclude=inline-call ] ||
  fail "the installed completion gave '$completed' for --exclude=inline-c"
echo "manual page and completion: $(wc -w <<<"$options") options"

"${clean_env[@]}" "$kelvo_reduce" "$source/Inputs/case.mlir" \
  --test "$source/Inputs/has-muli.sh" -o "$scratch/reduced.mlir" -j 2 --quiet ||
  fail "the installed kelvo-reduce failed to reduce the case"
grep -q 'arith.muli' "$scratch/reduced.mlir" ||
  fail "the reduced case lost what the script looks for"
if grep -q '@unused' "$scratch/reduced.mlir"; then
  fail "the reduced case keeps a function nothing needs"
fi
echo "kelvo-reduce: $(wc -c < "$source/Inputs/case.mlir") -> $(wc -c < "$scratch/reduced.mlir") bytes"

# The manual page's first example, as written there, but with this tree's
# share/ where it names /usr/share, on a design that still shows its
# diagnostic.
example=$("$source/man-example.sh" "$man_page")
[[ $example == "kelvo-reduce "* ]] ||
  fail "the manual page's first example is not a kelvo-reduce command: $example"
example=${example//\/usr\/share\/kelvo-reduce\//$prefix/share/kelvo-reduce/}
mkdir "$scratch/example"
cp "$source/../lit/recipes/Inputs/design.mlir" "$scratch/example/design.mlir"
(cd "$scratch/example" && PATH=$prefix/bin:$PATH "${clean_env[@]}" \
  bash -c "$example -j 2 --quiet") ||
  fail "the manual page's example failed: $example"
grep -q 'tensor<4xi32>' "$scratch/example/reduced.mlir" ||
  fail "the manual page's example lost the diagnostic's operation"
echo "manual page's example: $(wc -c <"$scratch/example/design.mlir") -> $(wc -c <"$scratch/example/reduced.mlir") bytes"
