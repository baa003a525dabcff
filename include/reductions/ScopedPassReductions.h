//===- ScopedPassReductions.h - Clean-up passes on one function -*- C++ -*-===//
//
// The scoped pass family: the clean-ups that the library runs over the whole
// module (canonicalization, CSE), run on one function-like operation at a
// time. A clean-up that makes one function uninteresting then blocks only
// itself, and the others still shrink. Each reduction lives in a file of its
// own.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCTIONS_SCOPEDPASSREDUCTIONS_H
#define KELVO_REDUCTIONS_SCOPEDPASSREDUCTIONS_H

#include "reduce/Reduction.h"

namespace mlir {
class MLIRContext;
class Operation;
} // namespace mlir

namespace kelvo::reductions {

/// Returns whether `op` is a scope the family runs a clean-up on: an
/// operation isolated from above with a non-empty region that is a function
/// (`FunctionOpInterface`, which `hw.module` implements) or sits directly in
/// the top-level module. The top-level module itself is none. Being isolated
/// keeps every change of a clean-up inside `op`: nothing from outside is used
/// in it, and constants it folds are materialized in it.
bool isCleanUpScope(mlir::Operation *op);

} // namespace kelvo::reductions

#endif // KELVO_REDUCTIONS_SCOPEDPASSREDUCTIONS_H
