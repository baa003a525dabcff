//===- SameIR.cpp - Whether two operations hold the same IR ---------------===//

#include "reducer/SameIR.h"
#include "reducer/ModuleClone.h"

#include "mlir/IR/Block.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Region.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/STLExtras.h"

#include <atomic>
#include <optional>
#include <utility>
#include <vector>

using namespace mlir;
using namespace kelvo::reducer;

namespace {

/// Walks two operations in step, comparing what each operation holds on
/// the way and, once every value and block of both has its counterpart,
/// their uses.
class SameIRWalk {
public:
  bool run(Operation *lhs, Operation *rhs) {
    return compareStructure(lhs, rhs) && compareUses();
  }

  /// Compares what `lhs` and `rhs` hold themselves, not what they nest.
  static bool compareOwn(Operation *lhs, Operation *rhs) {
    return lhs->getName() == rhs->getName() && lhs->getLoc() == rhs->getLoc() &&
           lhs->getRawDictionaryAttrs() == rhs->getRawDictionaryAttrs() &&
           lhs->getNumOperands() == rhs->getNumOperands() &&
           lhs->getNumSuccessors() == rhs->getNumSuccessors() &&
           lhs->getNumRegions() == rhs->getNumRegions() &&
           lhs->getResultTypes() == rhs->getResultTypes() &&
           lhs->getName().compareOpProperties(lhs->getPropertiesStorage(),
                                              rhs->getPropertiesStorage());
  }

private:
  /// Compares `lhs` and `rhs` and what they nest, all but operands and
  /// successors, which may name what comes later.
  bool compareStructure(Operation *lhs, Operation *rhs) {
    if (!compareOwn(lhs, rhs))
      return false;
    for (auto [left, right] : llvm::zip(lhs->getResults(), rhs->getResults()))
      values.try_emplace(left, right);
    operations.emplace_back(lhs, rhs);
    for (auto [left, right] : llvm::zip(lhs->getRegions(), rhs->getRegions()))
      if (!compareRegions(left, right))
        return false;
    return true;
  }

  bool compareRegions(Region &lhs, Region &rhs) {
    if (lhs.getBlocks().size() != rhs.getBlocks().size())
      return false;
    for (auto [left, right] : llvm::zip(lhs, rhs))
      if (!compareBlocks(left, right))
        return false;
    return true;
  }

  bool compareBlocks(Block &lhs, Block &rhs) {
    if (lhs.getNumArguments() != rhs.getNumArguments() ||
        lhs.getOperations().size() != rhs.getOperations().size())
      return false;
    for (auto [left, right] :
         llvm::zip(lhs.getArguments(), rhs.getArguments())) {
      if (left.getType() != right.getType() || left.getLoc() != right.getLoc())
        return false;
      values.try_emplace(left, right);
    }
    blocks.try_emplace(&lhs, &rhs);
    for (auto [left, right] : llvm::zip(lhs, rhs))
      if (!compareStructure(&left, &right))
        return false;
    return true;
  }

  /// Values and blocks from outside the walk stand for themselves.
  Value counterpart(Value value) const {
    return values.lookup_or(value, value);
  }
  Block *counterpart(Block *block) const {
    return blocks.lookup_or(block, block);
  }

  bool compareUses() const {
    for (auto [lhs, rhs] : operations) {
      for (auto [left, right] :
           llvm::zip(lhs->getOperands(), rhs->getOperands()))
        if (counterpart(left) != right)
          return false;
      for (auto [left, right] :
           llvm::zip(lhs->getSuccessors(), rhs->getSuccessors()))
        if (counterpart(left) != right)
          return false;
    }
    return true;
  }

  llvm::DenseMap<Value, Value> values;
  llvm::DenseMap<Block *, Block *> blocks;
  std::vector<std::pair<Operation *, Operation *>> operations;
};

} // namespace

/// Compares two modules one top-level operation at a time, on the context's
/// threads, where those of `lhs` are separable: nothing in one refers to a
/// value of another, so each pair is compared apart. Returns nothing where
/// they are not.
static std::optional<bool> compareSeparately(ModuleOp lhs, ModuleOp rhs) {
  std::vector<Operation *> left = getSeparableTopLevelOps(lhs);
  if (left.empty())
    return std::nullopt;
  Block *rightBody = rhs.getBody();
  if (!SameIRWalk::compareOwn(lhs, rhs) || rhs->getNumRegions() != 1 ||
      !llvm::hasSingleElement(rhs.getBodyRegion()) ||
      rightBody->getNumArguments() ||
      rightBody->getOperations().size() != left.size())
    return false;
  std::vector<Operation *> right;
  right.reserve(left.size());
  for (Operation &op : *rightBody)
    right.push_back(&op);
  std::atomic<bool> same{true};
  forEachSeparableOp(left, [&](size_t i) {
    if (same.load() && !SameIRWalk().run(left[i], right[i]))
      same = false;
  });
  return same.load();
}

bool kelvo::reducer::isSameIR(Operation *lhs, Operation *rhs) {
  auto lhsModule = dyn_cast<ModuleOp>(lhs);
  auto rhsModule = dyn_cast<ModuleOp>(rhs);
  if (lhsModule && rhsModule)
    if (std::optional<bool> same = compareSeparately(lhsModule, rhsModule))
      return *same;
  return SameIRWalk().run(lhs, rhs);
}
