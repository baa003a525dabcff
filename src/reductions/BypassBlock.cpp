//===- BypassBlock.cpp - Skip a block that only branches on -----*- C++ -*-===//
//
// A block that holds nothing but an unconditional branch is bypassed: every
// predecessor branches straight to the branch's successor, passing what the
// block passed there, with the block's arguments replaced by what the
// predecessor passed the block. The block, left without predecessors, goes.
// The match is on the branch; it and every predecessor's branch must be of
// the table in BlockSupport.h, or of an unknown dialect where nothing is
// passed along the way: MLIR does not say which of their operands a
// successor receives.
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

/// Returns whether something passes values along the way through `block`,
/// whose terminator is `jump`.
static bool passesValues(Block *block, Operation *jump) {
  return block->getNumArguments() != 0 ||
         jump->getSuccessor(0)->getNumArguments() != 0;
}

/// Returns whether `op` is the jump that ends a block that can be bypassed.
static bool isBypassable(Operation *op) {
  Block *block = op->getBlock();
  if (!block || &block->front() != op || block->isEntryBlock() ||
      block->hasNoPredecessors() || getPlainJump(block) != op ||
      op->getSuccessor(0) == block || !hasRetargetablePredecessors(block))
    return false;
  if (passesValues(block, op) &&
      (isUnknownBranch(op) ||
       llvm::any_of(block->getUses(), [](BlockOperand &edge) {
         return isUnknownBranch(edge.getOwner());
       })))
    return false;
  // The arguments may only be used by the branch; a block that the branch
  // leads to could use them too.
  for (BlockArgument argument : block->getArguments())
    for (Operation *user : argument.getUsers())
      if (user != op)
        return false;
  return true;
}

namespace {

class BypassBlock : public Reduction {
public:
  uint64_t match(Operation *op) override { return isBypassable(op) ? 1 : 0; }

  LogicalResult rewrite(Operation *op) override;

  std::string getName() const override { return "bypass-block"; }
};

} // namespace

LogicalResult BypassBlock::rewrite(Operation *op) {
  if (!isBypassable(op))
    return success();
  Block *block = op->getBlock();
  Block *target = op->getSuccessor(0);
  SmallVector<Value> passedOn;
  if (auto branch = dyn_cast<BranchOpInterface>(op))
    llvm::append_range(passedOn,
                       branch.getSuccessorOperands(0).getForwardedOperands());

  SmallVector<std::pair<Operation *, unsigned>> edges;
  for (BlockOperand &edge : block->getUses())
    edges.push_back({edge.getOwner(), edge.getOperandNumber()});
  for (auto [predecessor, index] : edges) {
    auto branch = dyn_cast<BranchOpInterface>(predecessor);
    if (!branch) {
      predecessor->setSuccessor(target, index);
      continue;
    }
    SuccessorOperands operands = branch.getSuccessorOperands(index);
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
