//===- SkipEntryBlock.cpp - Start a region at a successor -------*- C++ -*-===//
//
// An entry block that holds nothing but a branch hands the entry over to one
// of its successors: the successor moves to the front of the region and takes
// the entry block's arguments, and the old entry goes with every block that
// only the other ways reached. Where the branch is one of the table in
// BlockSupport.h this is a taken way and a merge in one test; where it is of
// an unknown dialect, whose ways no other reduction takes, it is the only way
// to start the region further in.
//
// The match is on the branch, one per successor that may take over (the id
// is its number): one without arguments of its own, that nothing but the
// entry block branches to, since an entry block has no predecessors. The
// entry block's arguments dominate every block, so their uses elsewhere may
// move to the new entry's.
//
//===----------------------------------------------------------------------===//

#include "reductions/BlockSupport.h"
#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "reduce/ReductionUtils.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether `op` is the only operation of an entry block and a branch
/// whose ways can be taken.
static bool isLoneEntryBranch(Operation *op) {
  Block *block = op->getBlock();
  return block && block->isEntryBlock() && &block->front() == op &&
         &block->back() == op && (isTableBranch(op) || isUnknownBranch(op));
}

/// Returns whether successor `index` of `op`, a lone entry branch, can
/// become the entry block.
static bool canTakeOver(Operation *op, unsigned index) {
  Block *successor = op->getSuccessor(index);
  return successor != op->getBlock() && successor->getNumArguments() == 0 &&
         llvm::all_of(successor->getPredecessors(), [&](Block *predecessor) {
           return predecessor == op->getBlock();
         });
}

namespace {

class SkipEntryBlock : public Reduction {
public:
  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (!isLoneEntryBranch(op))
      return;
    for (unsigned index = 0, e = op->getNumSuccessors(); index < e; ++index)
      if (canTakeOver(op, index))
        addMatch(1, index);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "skip-entry-block"; }
};

} // namespace

LogicalResult SkipEntryBlock::rewriteMatches(Operation *op,
                                             ArrayRef<uint64_t> ids) {
  // Only one successor can take over; with several chosen, the first wins.
  if (ids.empty() || !isLoneEntryBranch(op) ||
      ids.front() >= op->getNumSuccessors() || !canTakeOver(op, ids.front()))
    return success();
  Block *entry = op->getBlock();
  Block *successor = op->getSuccessor(ids.front());
  Region &region = *entry->getParent();
  llvm::SmallPtrSet<Block *, 16> reachedBefore = getReachableBlocks(region);

  SmallVector<Operation *> producers;
  for (Value operand : op->getOperands())
    producers.push_back(operand.getDefiningOp());
  eraseReported(op, *this);
  successor->moveBefore(entry);
  for (BlockArgument argument : entry->getArguments())
    argument.replaceAllUsesWith(
        successor->addArgument(argument.getType(), argument.getLoc()));

  // The old entry, which branches nowhere now and whose arguments nothing
  // uses, goes with the blocks that only the other ways reached.
  eraseBlocksNoLongerReached(region, reachedBefore, *this);
  // The values that only the branch used may be defined around the region.
  reduce::pruneUnusedOps(producers, *this);
  return success();
}

void kelvo::reductions::addSkipEntryBlock(MLIRContext *context,
                                          ReducePatternSet &patterns) {
  patterns.add<SkipEntryBlock, benefit::SkipEntryBlock>();
}
