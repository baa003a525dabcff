//===- SameIR.cpp - Whether two operations hold the same IR ---------------===//

#include "reducer/SameIR.h"

#include "mlir/IR/Block.h"
#include "mlir/IR/Region.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/STLExtras.h"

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

private:
  /// Compares `lhs` and `rhs` and what they nest, all but operands and
  /// successors, which may name what comes later.
  bool compareStructure(Operation *lhs, Operation *rhs) {
    if (lhs->getName() != rhs->getName() || lhs->getLoc() != rhs->getLoc() ||
        lhs->getRawDictionaryAttrs() != rhs->getRawDictionaryAttrs() ||
        lhs->getNumOperands() != rhs->getNumOperands() ||
        lhs->getNumSuccessors() != rhs->getNumSuccessors() ||
        lhs->getNumRegions() != rhs->getNumRegions() ||
        lhs->getResultTypes() != rhs->getResultTypes() ||
        !lhs->getName().compareOpProperties(lhs->getPropertiesStorage(),
                                            rhs->getPropertiesStorage()))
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

bool kelvo::reducer::isSameIR(Operation *lhs, Operation *rhs) {
  return SameIRWalk().run(lhs, rhs);
}
