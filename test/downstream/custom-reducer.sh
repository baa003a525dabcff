#!/usr/bin/env bash
#===- custom-reducer.sh - Build the custom-reducer example as a user -------===#
#
# Usage: custom-reducer.sh BUILD_DIR EXAMPLE_DIR
#
# Installs BUILD_DIR into a scratch prefix, builds the example project in
# EXAMPLE_DIR against it with the compiler's default flags, and reduces the
# example's case twice: with the example's toy-reduce, and with the
# installed kelvo-reduce loading the example's dialect plugin. Both must list
# the dialect's own reduction, with its benefit and where it comes from, and
# a pass reduction running the dialect's pass, keep a change of each, and
# give the same result byte for byte: one
# that is still interesting, holds no group and is no larger than
# case/reduced.mlir, the result docs/library.md shows. A --pipeline that
# names the plugin's pass is taken and reduced too.
#
#===------------------------------------------------------------------------===#
set -euo pipefail
build=$1
example=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
clean_env=(env -u LD_LIBRARY_PATH -u CXXFLAGS -u CPPFLAGS -u LDFLAGS)

fail() {
  echo "custom-reducer: $*" >&2
  exit 1
}

# docs/library.md shows the example's files; they must be these.
python3 - "$example" "$example/../../docs/library.md" <<'CHECK' ||
import pathlib, re, sys
example, readme = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
shown = re.findall(r"^`examples/custom-reducer/([^`]+)`:\n\n```[a-z]*\n(.*?)^```$",
                   readme.read_text(), re.M | re.S)
if not shown:
    sys.exit("docs/library.md shows none of the example's files")
for name, text in shown:
    if (example / name).read_text() != text:
        sys.exit("docs/library.md's " + name + " differs from the example's")
files = {str(f.relative_to(example)) for f in example.rglob("*") if f.is_file()}
missing = files - {name for name, _ in shown}
if missing:
    sys.exit("docs/library.md does not show " + ", ".join(sorted(missing)))
CHECK
  fail "docs/library.md does not show the example as it is"

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
"${clean_env[@]}" cmake -S "$example" -B "$scratch/build" -G Ninja \
  -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
"${clean_env[@]}" cmake --build "$scratch/build" -j 2 >/dev/null

fold=--pass-reduction=toy-fold:95=toy-fold-constants
plugin=$scratch/build/libToyPlugin.so
toy_reduce=("${clean_env[@]}" "$scratch/build/toy-reduce" "$fold")
plugin_reduce=("${clean_env[@]}" "$scratch/prefix/bin/kelvo-reduce"
  "--load-dialect-plugin=$plugin" "--load-pass-plugin=$plugin" "$fold")

"${toy_reduce[@]}" --list-reductions >"$scratch/toy-reduce.list"
"${plugin_reduce[@]}" --list-reductions >"$scratch/plugin.list"
# The same reductions with the same benefits and flags, toy-ungroup from the
# dialect that toy-reduce registers, or from the plugin.
grep -Eq '^92 +toy-ungroup +- +dialect toy +-$' "$scratch/toy-reduce.list" ||
  fail "toy-reduce does not list toy-ungroup as the toy dialect's"
grep -Eq '^92 +toy-ungroup +- +plugin libToyPlugin.so +-$' "$scratch/plugin.list" ||
  fail "kelvo-reduce does not list toy-ungroup as the plugin's"
grep -Eq '^95 +toy-fold +pass +pipeline ' "$scratch/toy-reduce.list" ||
  fail "toy-reduce does not list toy-fold with its benefit"
cmp <(awk '{ print $1, $2, $3 }' "$scratch/toy-reduce.list") \
  <(awk '{ print $1, $2, $3 }' "$scratch/plugin.list") ||
  fail "toy-reduce and kelvo-reduce with the plugin list different reductions"

for tool in toy-reduce plugin; do
  if [ "$tool" = toy-reduce ]; then
    command=("${toy_reduce[@]}")
  else
    command=("${plugin_reduce[@]}")
  fi
  "${command[@]}" "$example/case/design.mlir" -j 2 \
    --test "$example/case/interesting.sh" -o "$scratch/$tool.mlir" \
    2>"$scratch/$tool.log" || fail "$tool failed: $(cat "$scratch/$tool.log")"
  # The summary's rows: name, tried, tests, kept.
  for reduction in toy-ungroup toy-fold; do
    grep -Eq "^ +$reduction +[0-9]+ +[0-9]+ +[1-9][0-9]* " "$scratch/$tool.log" ||
      fail "$tool's summary shows no change kept by $reduction"
  done
done
cmp "$scratch/toy-reduce.mlir" "$scratch/plugin.mlir" ||
  fail "toy-reduce and kelvo-reduce with the plugin give different results"
"$example/case/interesting.sh" "$scratch/plugin.mlir" ||
  fail "the result is not interesting"
if grep -q toy.group "$scratch/plugin.mlir"; then
  fail "the result keeps a toy.group"
fi
[ "$(wc -c <"$scratch/plugin.mlir")" -le "$(wc -c <"$example/case/reduced.mlir")" ] ||
  fail "the result is larger than case/reduced.mlir"
# A --pipeline may name the plugin's passes; the case's test runs none, so
# none is left.
"${plugin_reduce[@]}" "$example/case/design.mlir" --quiet -j 2 \
  --test "$example/case/interesting.sh" -o "$scratch/piped.mlir" \
  --pipeline 'builtin.module(toy-fold-constants,cse)' \
  --pipeline-output "$scratch/piped.pipeline" 2>"$scratch/piped.log" ||
  fail "kelvo-reduce with a pipeline of the plugin failed: $(cat "$scratch/piped.log")"
[ "$(cat "$scratch/piped.pipeline")" = "builtin.module()" ] ||
  fail "the pipeline was not reduced: $(cat "$scratch/piped.pipeline")"
echo "toy-reduce and kelvo-reduce with the plugin:" \
  "$(wc -c <"$example/case/design.mlir") -> $(wc -c <"$scratch/plugin.mlir") bytes"
