//===- MakeBranchUnconditional.cpp - Take one way of a branch ---*- C++ -*-===//
//
// Replaces a conditional branch or a switch by an unconditional branch to one
// of its successors, with the operands it passed that successor; the match id
// is the number of the successor. The blocks that only the other ways reached
// are erased with it, when nothing outside them uses their values, and so is
// the condition when nothing else uses it.
//
// The branches are those of the table in BlockSupport.h ("cf.cond_br",
// "cf.switch", "llvm.cond_br", "llvm.switch"): operations with several
// successors, no results and no memory effects, whose dialect builds the
// unconditional branch. A successor that receives operands produced by the
// branch itself cannot be taken.
//
//===----------------------------------------------------------------------===//

#include "reductions/BlockSupport.h"
#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "reduce/ReductionUtils.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether `op` may be replaced by a branch to successor `index`.
static bool canTake(Operation *op, uint64_t index) {
  if (!isTableBranch(op) || op->getNumSuccessors() < 2 ||
      index >= op->getNumSuccessors())
    return false;
  return cast<BranchOpInterface>(op)
             .getSuccessorOperands(index)
             .getProducedOperandCount() == 0;
}

namespace {

class MakeBranchUnconditional : public Reduction {
public:
  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    for (unsigned index = 0, e = op->getNumSuccessors(); index < e; ++index)
      if (canTake(op, index))
        addMatch(1, index);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "make-branch-unconditional"; }
};

} // namespace

LogicalResult MakeBranchUnconditional::rewriteMatches(Operation *op,
                                                      ArrayRef<uint64_t> ids) {
  // Only one way can be taken; with several chosen, the first wins.
  if (ids.empty() || !canTake(op, ids.front()))
    return success();
  Region &region = *op->getParentRegion();
  llvm::SmallPtrSet<Block *, 16> reachedBefore = getReachableBlocks(region);

  unsigned index = ids.front();
  SmallVector<Value> operands(cast<BranchOpInterface>(op)
                                  .getSuccessorOperands(index)
                                  .getForwardedOperands());
  OpBuilder builder(op);
  if (!createUnconditionalBranch(builder, op->getLoc(), op->getDialect(),
                                 op->getSuccessor(index), operands))
    return success();
  SmallVector<Operation *> producers;
  for (Value operand : op->getOperands())
    producers.push_back(operand.getDefiningOp());
  eraseReported(op, *this);

  eraseBlocksNoLongerReached(region, reachedBefore, *this);
  // The condition, or a value passed to the other ways, may have no other
  // user now.
  reduce::pruneUnusedOps(producers, *this);
  return success();
}

void kelvo::reductions::addMakeBranchUnconditional(MLIRContext *context,
                                                   ReducePatternSet &patterns) {
  patterns.add<MakeBranchUnconditional, benefit::MakeBranchUnconditional>();
}
