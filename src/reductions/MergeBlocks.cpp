//===- MergeBlocks.cpp - Merge a block into its predecessor -----*- C++ -*-===//
//
// Where a block ends in an unconditional branch to a block that nothing else
// branches to, the branch goes and the successor's operations move to its
// end; the successor's arguments are replaced by the operands the branch
// passed. The match is on the branch, one of the table in BlockSupport.h or
// a jump of an unknown dialect without operands to a block without
// arguments.
//
// Every value of the successor stays dominated by its definitions: the
// predecessor was the only way into it.
//
//===----------------------------------------------------------------------===//

#include "reductions/BlockSupport.h"
#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether an operation of `block` uses a value defined in `other`,
/// which only a block that the entry does not reach may do.
static bool usesValuesOf(Block *block, Block *other) {
  Region &region = *block->getParent();
  WalkResult result = block->walk([&](Operation *op) {
    for (Value operand : op->getOperands())
      if (region.findAncestorBlockInRegion(*operand.getParentBlock()) == other)
        return WalkResult::interrupt();
    return WalkResult::advance();
  });
  return result.wasInterrupted();
}

/// Returns the block that `op` branches to when it can be merged into the
/// block of `op`, or null.
static Block *getMergeableSuccessor(Operation *op) {
  Block *block = op->getBlock();
  if (!block || getPlainJump(block) != op)
    return nullptr;
  Block *successor = op->getSuccessor(0);
  if (successor == block || successor->isEntryBlock() ||
      !successor->hasOneUse() || usesValuesOf(block, successor) ||
      (isUnknownBranch(op) && successor->getNumArguments() != 0))
    return nullptr;
  return successor;
}

namespace {

class MergeBlocks : public Reduction {
public:
  uint64_t match(Operation *op) override {
    return getMergeableSuccessor(op) ? 1 : 0;
  }

  LogicalResult rewrite(Operation *op) override {
    Block *successor = getMergeableSuccessor(op);
    if (!successor)
      return success();
    Block *block = op->getBlock();
    if (auto branch = dyn_cast<BranchOpInterface>(op))
      for (auto [argument, operand] : llvm::zip_equal(
               successor->getArguments(),
               branch.getSuccessorOperands(0).getForwardedOperands()))
        argument.replaceAllUsesWith(operand);
    eraseReported(op, *this);
    block->getOperations().splice(block->end(), successor->getOperations());
    successor->erase();
    return success();
  }

  std::string getName() const override { return "merge-blocks"; }
};

} // namespace

void kelvo::reductions::addMergeBlocks(MLIRContext *context,
                                       ReducePatternSet &patterns) {
  patterns.add<MergeBlocks, benefit::MergeBlocks>();
}
