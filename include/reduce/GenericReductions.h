//===- GenericReductions.h - Reductions for IR of any dialect ---*- C++ -*-===//
//
// The reductions that work on IR of any dialect: symbol dead-code
// elimination, canonicalization and common-subexpression elimination run as
// passes, making symbols private, removing symbols nothing refers to, and
// pruning operations whose results are unused.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCE_GENERICREDUCTIONS_H
#define KELVO_REDUCE_GENERICREDUCTIONS_H

#include "mlir/IR/MLIRContext.h"
#include "reduce/Reduction.h"

#include <optional>

namespace kelvo {

/// Appends the six generic reductions to `patterns`, after its existing
/// entries, with these benefits: the symbol-DCE pass (103), the
/// canonicalizer (102), the CSE pass (101), "make-symbols-private" (100),
/// "unused-symbol-pruner" (99) and "operation-pruner" (1). The pass
/// reductions build their pass managers on `context`. The canonicalizer
/// traverses top-down, leaves regions unsimplified, iterates at most 10
/// times and applies at most `rewriteLimit` rewrites (any value, taken as
/// given), or any number when `rewriteLimit` is empty. The set owns every
/// reduction; each call creates new ones.
void populateGenericReducePatterns(
    mlir::MLIRContext *context, ReducePatternSet &patterns,
    std::optional<long> rewriteLimit = std::nullopt);

} // namespace kelvo

#endif // KELVO_REDUCE_GENERICREDUCTIONS_H
