//===- Matches.cpp - Collecting and applying a reduction's matches --------===//

#include "reducer/Matches.h"

#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/STLExtras.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

std::vector<Match>
kelvo::reducer::collectMatches(Reduction &reduction, ModuleOp module,
                               bool (*declined)(Operation *)) {
  std::vector<Match> found;
  size_t index = 0;
  module->walk<WalkOrder::PreOrder>([&](Operation *op) {
    if (declined && declined(op)) {
      ++index;
      return;
    }
    reduction.matches(op, [&](uint64_t benefit, uint64_t id) {
      if (benefit != 0)
        found.push_back({index, id});
    });
    ++index;
  });
  return found;
}

namespace {
/// An operation of the clone with the ids chosen for it.
struct Target {
  Operation *op;
  llvm::SmallVector<uint64_t, 1> ids;
};
} // namespace

/// Finds the operations that `chosen` names in `clone`, in walk order.
static std::vector<Target> findTargets(ModuleOp clone, ArrayRef<Match> chosen) {
  std::vector<Target> targets;
  size_t index = 0;
  const Match *next = chosen.begin();
  clone->walk<WalkOrder::PreOrder>([&](Operation *op) {
    if (next == chosen.end())
      return WalkResult::interrupt();
    if (next->opIndex == index) {
      targets.push_back({op, {}});
      for (; next != chosen.end() && next->opIndex == index; ++next)
        targets.back().ids.push_back(next->id);
    }
    ++index;
    return WalkResult::advance();
  });
  return targets;
}

LogicalResult kelvo::reducer::applyMatches(Reduction &reduction, ModuleOp clone,
                                           ArrayRef<Match> chosen) {
  std::vector<Target> targets = findTargets(clone, chosen);
  // One rewrite has no later target to skip; a module-level reduction may
  // erase half the module in it, which need not be walked.
  if (targets.size() == 1)
    return reduction.rewriteMatches(targets.front().op, targets.front().ids);
  llvm::DenseSet<Operation *> erased;
  reduction.opErasedHook = [&erased](Operation *op) {
    // Everything nested goes with the operation; a target among them must not
    // be touched afterwards.
    op->walk([&erased](Operation *nested) { erased.insert(nested); });
  };
  LogicalResult result = success();
  for (Target &target : llvm::reverse(targets)) {
    if (erased.contains(target.op))
      continue;
    if (failed(reduction.rewriteMatches(target.op, target.ids))) {
      result = failure();
      break;
    }
  }
  reduction.opErasedHook = nullptr;
  return result;
}
