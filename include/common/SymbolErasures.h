//===- SymbolErasures.h - What erasures and the search share ----*- C++ -*-===//
//
// The reductions that erase top-level symbols ("erase-call-subtree",
// "erase-dead-symbols") and the search tell each other two things.
//
// The search tells them which symbols the behaviour needs: when a test
// rejects a candidate of one of them that erased a single symbol, the other
// leaves that symbol out of its matches, so that what else may go is tried
// at once instead of in chunks around it.
//
// They tell the search, before it builds a candidate, which top-level
// operations its matches erase: the search then clones only what stays,
// where cloning everything and erasing half of it would cost a module's
// worth of time and memory on a large design.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_COMMON_SYMBOLERASURES_H
#define KELVO_COMMON_SYMBOLERASURES_H

#include "reduce/Reduction.h"

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinOps.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/BitVector.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"

#include <cstdint>

namespace kelvo {

/// How a reduction whose candidates erase top-level operations of the module
/// it indexed applies its matches to a clone that lacks them already.
class ErasurePlan {
public:
  virtual ~ErasurePlan();

  /// Sets in `erased`, sized for the top-level operations of the module the
  /// reduction last indexed, the positions of those that applying the
  /// matches `ids` of that module erases.
  virtual void markErased(llvm::ArrayRef<uint64_t> ids,
                          llvm::BitVector &erased) const = 0;

  /// Applies the matches `ids` to `clone`, a copy of the indexed module
  /// without the operations `markErased` sets, the others in their order: the
  /// candidate that applying them to a whole copy gives.
  virtual mlir::LogicalResult applyToClone(mlir::ModuleOp clone,
                                           llvm::ArrayRef<uint64_t> ids) = 0;
};

/// What the search and the reductions that erase top-level symbols share.
/// Symbols are named by their names, which stand for them across clones and
/// kept changes.
class SymbolErasures {
public:
  /// Records that the behaviour needs the symbol named `name`: a test
  /// rejected the candidate that erased it and nothing else.
  void markNeeded(mlir::StringAttr name) { needed.insert(name); }

  /// Returns whether the behaviour was found to need the symbol `name`.
  bool isNeeded(mlir::StringAttr name) const { return needed.contains(name); }

  /// Forgets what was found needed, as the search does when a round starts:
  /// other reductions may have changed what a symbol holds since.
  void forgetNeeded() { needed.clear(); }

  /// Records that `reduction` builds its candidates as `plan` says; both
  /// must outlive this.
  void addPlan(const Reduction &reduction, ErasurePlan &plan) {
    plans[&reduction] = &plan;
  }

  /// Returns the plan of `reduction`, or null.
  ErasurePlan *getPlan(const Reduction &reduction) const {
    return plans.lookup(&reduction);
  }

private:
  llvm::DenseSet<mlir::StringAttr> needed;
  llvm::DenseMap<const Reduction *, ErasurePlan *> plans;
};

} // namespace kelvo

#endif // KELVO_COMMON_SYMBOLERASURES_H
