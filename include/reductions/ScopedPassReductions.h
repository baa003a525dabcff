//===- ScopedPassReductions.h - Clean-up passes on one function -*- C++ -*-===//
//
// The scoped pass family: the clean-ups that the library runs over the whole
// module (canonicalization, CSE), run on one function-like operation at a
// time. A clean-up that makes one function uninteresting then blocks only
// itself, and the others still shrink. Each reduction lives in a file of its
// own and registers itself, with its benefit and description, through one of
// these functions.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCTIONS_SCOPEDPASSREDUCTIONS_H
#define KELVO_REDUCTIONS_SCOPEDPASSREDUCTIONS_H

#include "reduce/Reduction.h"
#include "reducer/ReductionCatalog.h"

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

/// Adds "canonicalize-function": applies the canonicalization patterns of the
/// loaded dialects and registered operations to one scope.
void addCanonicalizeFunction(mlir::MLIRContext *context,
                             ReducePatternSet &patterns,
                             reducer::ReductionCatalog &catalog);

/// Adds "cse-function": merges common subexpressions in one scope.
void addCSEFunction(mlir::MLIRContext *context, ReducePatternSet &patterns,
                    reducer::ReductionCatalog &catalog);

} // namespace kelvo::reductions

#endif // KELVO_REDUCTIONS_SCOPEDPASSREDUCTIONS_H
