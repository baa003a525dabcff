//===- Matches.h - Collecting and applying matches --------------*- C++ -*-===//
//
// A match is named by the position of its operation in a pre-order walk of
// the module and by its match id, so that it can be found again in a clone of
// that module, where candidates are built.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_MATCHES_H
#define KELVO_REDUCER_MATCHES_H

#include "reduce/Reduction.h"

#include <cstdint>
#include <vector>

namespace kelvo::reducer {

/// One match of a reduction: its operation's index in the pre-order walk of
/// the module (the module itself is 0) and the match id.
struct Match {
  size_t opIndex;
  uint64_t id;
};

/// Returns the matches of `reduction` in `module`, in walk order; matches
/// with benefit 0, and those on operations for which `declined` is given and
/// returns true, are left out. `beforeReduction` must have been called.
std::vector<Match>
collectMatches(Reduction &reduction, mlir::ModuleOp module,
               bool (*declined)(mlir::Operation *) = nullptr);

/// Applies `chosen`, matches collected on a module that `clone` is an exact
/// copy of, to `clone`. Each operation gets one `rewriteMatches` call with all
/// its chosen ids; operations are visited in reverse walk order, so nested
/// operations come before those that contain them, and operations that an
/// earlier rewrite erased (as reported through the reduction's
/// `opErasedHook`, or nested in such an operation) are skipped. Fails as soon
/// as a rewrite fails. `chosen` must be in walk order.
mlir::LogicalResult applyMatches(Reduction &reduction, mlir::ModuleOp clone,
                                 llvm::ArrayRef<Match> chosen);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_MATCHES_H
