//===- DropSuccessor.cpp - Drop a way of an unknown branch ------*- C++ -*-===//
//
// An operation of an unknown dialect with successors ("my.br"()[^a, ^b, ^c])
// is a branch as far as MLIR can tell, but none of the branch reductions can
// take one of its ways: what it means is its dialect's. This one drops
// successors from it, one match per successor (the id is its number), and
// erases the blocks that only the dropped ways reached, when nothing outside
// them uses their values. The operation keeps its operands, attributes and
// results; MLIR ties none of its operands to a successor.
//
//===----------------------------------------------------------------------===//

#include "reductions/BlockSupport.h"
#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "llvm/ADT/SmallBitVector.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Replaces `op` by a copy without the successors set in `dropped`, and
/// returns the copy.
static Operation *rebuildWithout(Operation *op,
                                 const llvm::SmallBitVector &dropped,
                                 Reduction &reduction) {
  SmallVector<Block *> kept;
  for (unsigned index = 0, e = op->getNumSuccessors(); index < e; ++index)
    if (!dropped.test(index))
      kept.push_back(op->getSuccessor(index));
  Operation *rebuilt = Operation::create(
      op->getLoc(), op->getName(), op->getResultTypes(), op->getOperands(),
      NamedAttrList(op->getRawDictionaryAttrs()), op->getPropertiesStorage(),
      kept, op->getNumRegions());
  op->getBlock()->getOperations().insert(Block::iterator(op), rebuilt);
  for (auto [from, to] :
       llvm::zip_equal(op->getRegions(), rebuilt->getRegions()))
    to.takeBody(from);
  op->replaceAllUsesWith(rebuilt->getResults());
  eraseReported(op, reduction);
  return rebuilt;
}

namespace {

class DropSuccessor : public Reduction {
public:
  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (isUnknownBranch(op))
      for (unsigned index = 0, e = op->getNumSuccessors(); index < e; ++index)
        addMatch(1, index);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override {
    if (!isUnknownBranch(op))
      return success();
    llvm::SmallBitVector dropped(op->getNumSuccessors());
    for (uint64_t id : ids)
      if (id < dropped.size())
        dropped.set(id);
    if (dropped.none())
      return success();
    Region &region = *op->getParentRegion();
    llvm::SmallPtrSet<Block *, 16> reachedBefore = getReachableBlocks(region);
    rebuildWithout(op, dropped, *this);
    eraseBlocksNoLongerReached(region, reachedBefore, *this);
    return success();
  }

  std::string getName() const override { return "drop-successor"; }
};

} // namespace

void kelvo::reductions::addDropSuccessor(MLIRContext *context,
                                         ReducePatternSet &patterns) {
  patterns.add<DropSuccessor, benefit::DropSuccessor>();
}
