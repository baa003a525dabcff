//===- LineDiff.h - Unified diffs of printed modules ------------*- C++ -*-===//
//
// `--print-diff` shows each kept change as a unified diff of the module as
// printed before and after it. The diff is a longest common subsequence of
// lines between the common head and tail; a middle too large for that is
// shown as removed and added whole.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_LINEDIFF_H
#define KELVO_REDUCER_LINEDIFF_H

#include "llvm/ADT/StringRef.h"
#include "llvm/Support/raw_ostream.h"

namespace kelvo::reducer {

/// Prints the unified diff from `before` to `after`, with `context` lines
/// around each change, under the headers `beforeName` and `afterName`.
/// Prints nothing when the texts are equal.
void printUnifiedDiff(llvm::StringRef before, llvm::StringRef after,
                      llvm::StringRef beforeName, llvm::StringRef afterName,
                      llvm::raw_ostream &os, unsigned context = 3);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_LINEDIFF_H
