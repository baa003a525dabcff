//===- VerifiedEdits.h - Edits undone unless valid --------------*- C++ -*-===//
//
// Some reductions change what an operation means in place (a visibility, an
// attribute's value, a result's shape), and whether that verifies is decided
// by other operations: a public declaration is invalid, a narrower buffer
// must still fit every use. Such reductions offer their changes as edits,
// match the top-level module with one match per edit and apply a chunk of
// edits at once. When the module then fails to verify, every edit of the
// chunk is undone: the candidate equals its base, which the driver rejects
// without running the script, and the search goes on with smaller chunks.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCTIONS_VERIFIEDEDITS_H
#define KELVO_REDUCTIONS_VERIFIEDEDITS_H

#include "reduce/Reduction.h"

#include <functional>

namespace kelvo::reductions {

/// Takes back one applied edit.
using UndoEdit = std::function<void()>;

/// Applies one edit and returns how to take it back.
using ApplyEdit = std::function<UndoEdit()>;

/// Returns whether `root` verifies, with its diagnostics silenced: a failure
/// is an answer here, not a fault.
bool verifiesQuietly(mlir::Operation *root);

/// A reduction of edits; see the file comment. A match id is the position of
/// its edit in the sequence `forEachEdit` produces.
class VerifiedEditReduction : public Reduction {
public:
  void beforeReduction(mlir::ModuleOp module) override;
  void matches(mlir::Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override;
  mlir::LogicalResult rewriteMatches(mlir::Operation *op,
                                     llvm::ArrayRef<uint64_t> ids) override;

protected:
  /// Calls `visit` with every edit offered under `root`, `root` included, in
  /// an order that is the same in a module and in its clones. The edits are
  /// applied only after the walk, so `visit` must not change the IR. Chosen
  /// edits are applied from the last to the first, so that of several edits
  /// of the same value the first offered wins, and undone in reverse.
  virtual void forEachEdit(mlir::Operation *root,
                           llvm::function_ref<void(ApplyEdit)> visit) = 0;

private:
  /// The module given to the last `beforeReduction`; only it is matched.
  mlir::Operation *indexed = nullptr;
};

} // namespace kelvo::reductions

#endif // KELVO_REDUCTIONS_VERIFIEDEDITS_H
