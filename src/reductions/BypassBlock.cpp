//===- BypassBlock.cpp - Skip a block that only branches on -----*- C++ -*-===//
//
// A block that holds nothing but an unconditional branch is bypassed: every
// predecessor branches straight to the branch's successor, passing what the
// block passed there, with the block's arguments replaced by what the
// predecessor passed the block. The block, left without predecessors, goes.
// The match is on the branch; it and every predecessor's branch must be of
// the table in BlockSupport.h.
//
// A value the branch passes on that is no argument of the block dominates
// the block, and so every predecessor the entry reaches: each way into the
// block runs through its definition.
//
//===----------------------------------------------------------------------===//

#include "reductions/BlockSupport.h"
#include "reductions/Reductions.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns the branch `op` when its block can be bypassed, or null.
static BranchOpInterface getBypassableBranch(Operation *op) {
  Block *block = op->getBlock();
  if (!block || &block->front() != op || block->isEntryBlock() ||
      block->hasNoPredecessors())
    return nullptr;
  BranchOpInterface branch = getPlainBranch(block);
  if (branch != op || op->getSuccessor(0) == block ||
      !hasEditablePredecessors(block))
    return nullptr;
  // The arguments may only be used by the branch; a block that the branch
  // leads to could use them too.
  for (BlockArgument argument : block->getArguments())
    for (Operation *user : argument.getUsers())
      if (user != op)
        return nullptr;
  return branch;
}

namespace {

class BypassBlock : public Reduction {
public:
  uint64_t match(Operation *op) override {
    return getBypassableBranch(op) ? 1 : 0;
  }

  LogicalResult rewrite(Operation *op) override;

  std::string getName() const override { return "bypass-block"; }
};

} // namespace

LogicalResult BypassBlock::rewrite(Operation *op) {
  BranchOpInterface branch = getBypassableBranch(op);
  if (!branch)
    return success();
  Block *block = op->getBlock();
  Block *target = op->getSuccessor(0);
  OperandRange passedOn = branch.getSuccessorOperands(0).getForwardedOperands();

  SmallVector<std::pair<Operation *, unsigned>> edges;
  for (BlockOperand &edge : block->getUses())
    edges.push_back({edge.getOwner(), edge.getOperandNumber()});
  for (auto [predecessor, index] : edges) {
    SuccessorOperands operands =
        cast<BranchOpInterface>(predecessor).getSuccessorOperands(index);
    SmallVector<Value> incoming(operands.getForwardedOperands());
    SmallVector<Value> forwarded;
    for (Value value : passedOn) {
      auto argument = dyn_cast<BlockArgument>(value);
      forwarded.push_back(argument && argument.getOwner() == block
                              ? incoming[argument.getArgNumber()]
                              : value);
    }
    operands.getMutableForwardedOperands().assign(forwarded);
    predecessor->setSuccessor(target, index);
  }
  Block *blocks[] = {block};
  eraseBlocks(blocks, *this);
  return success();
}

void kelvo::reductions::addBypassBlock(MLIRContext *context,
                                       ReducePatternSet &patterns) {
  patterns.add<BypassBlock, benefit::BypassBlock>();
}
