//===- PassReductions.h - Reductions running passes -------------*- C++ -*-===//
//
// Some reductions do not cut anything themselves but run a transformation
// pass (canonicalization, CSE, symbol DCE) over the module or one function
// and keep the result when it is still interesting. When the script checks
// the output of that very pass, the kept change is the pass's own result,
// and the reduced input no longer shows a human what the pass did. These
// functions name those reductions, so that the tool can skip them on
// request and point at them when they kept the first change of a run.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TOOLS_PASSREDUCTIONS_H
#define KELVO_TOOLS_PASSREDUCTIONS_H

#include "reduce/Reduction.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/StringRef.h"

namespace kelvo::driver {

/// Returns the names of the reductions that run a transformation pass: the
/// library's "symbol-dce", "canonicalize" and "cse" over the module, and
/// "canonicalize-function" and "cse-function" over one function.
llvm::ArrayRef<llvm::StringLiteral> getPassReductionNames();

/// Returns whether the reduction named `name` runs a transformation pass.
bool runsTransformationPass(llvm::StringRef name);

/// Returns whether a change that the reduction named `name` keeps rewrites
/// what is left the way its pass does: every pass reduction but
/// "symbol-dce", which only deletes dead private symbols, as
/// "unused-symbol-pruner" would, and so keeps the first change of most runs
/// without hiding anything.
bool rewritesAsItsPass(llvm::StringRef name);

/// Drops from `patterns` every reduction that runs a transformation pass.
void removePassReductions(ReducePatternSet &patterns);

} // namespace kelvo::driver

#endif // KELVO_TOOLS_PASSREDUCTIONS_H
