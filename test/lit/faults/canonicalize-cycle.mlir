// An operation that uses its own result is legal in a graph region, and
// hardware has such loops. The canonicalizer folds it in place forever, so
// "canonicalize" never returns; neither a rewrite limit nor SIGTERM stops
// it, since kelvo-reduce looks at the signal only between candidates.
// ("canonicalize-function" leaves such loops alone.) `timeout` only ends the
// hang of this three-operation module, which would otherwise take
// milliseconds.
// XFAIL: *
// RUN: rm -rf %t && mkdir -p %t/tmp
// RUN: printf '#!/bin/sh\ngrep -q hw.output "$1"\n' > %t/keep.sh
// RUN: chmod +x %t/keep.sh
// RUN: TMPDIR=%t/tmp timeout -k 2 20 kelvo-reduce %s --include canonicalize \
// RUN:   --canonicalize-rewrite-limit 100 --quiet --test %t/keep.sh \
// RUN:   -o %t/module.mlir

hw.module @Loop(%a: i8) -> (i8) {
  %x = arith.xori %x, %a : i8
  hw.output %x : i8
}
