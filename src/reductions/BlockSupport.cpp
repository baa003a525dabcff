//===- BlockSupport.cpp - Block and branch helpers --------------*- C++ -*-===//

#include "reductions/BlockSupport.h"

#include "mlir/Dialect/ControlFlow/IR/ControlFlowOps.h"
#include "mlir/Dialect/LLVMIR/LLVMDialect.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"
#include "llvm/ADT/STLExtras.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

namespace {
/// How one dialect of the table builds its unconditional branch.
struct BranchBuilder {
  // Compared with the namespace of an operation's dialect, so it must be spelled exactly as the
  // dialect registers it.
  llvm::StringLiteral dialect;
  Operation *(*build)(OpBuilder &, Location, Block *, ValueRange);
};
} // namespace

// A row does more than supply a builder: isTableBranch accepts only dialects found here, so adding
// one also lets the helpers below edit and erase that dialect's branches.
static const BranchBuilder branchBuilders[] = {
    {"cf",
     [](OpBuilder &b, Location loc, Block *dest, ValueRange operands) {
       return cf::BranchOp::create(b, loc, dest, operands).getOperation();
     }},
    {"llvm",
     [](OpBuilder &b, Location loc, Block *dest, ValueRange operands) {
       // This builder takes the operands before the destination, the reverse of the cf one; the
       // shared signature hides the difference.
       return LLVM::BrOp::create(b, loc, operands, dest).getOperation();
     }},
};

static const BranchBuilder *findBranchBuilder(Dialect *dialect) {
  // An operation whose dialect is not loaded has a null dialect, which counts as not being in the
  // table.
  if (!dialect)
    return nullptr;
  for (const BranchBuilder &entry : branchBuilders)
    if (dialect->getNamespace() == entry.dialect)
      return &entry;
  return nullptr;
}

// Conditional branches pass as well, since the number of successors is not looked at. The memory
// effect test keeps out terminators that do more than branch, such as llvm.invoke.
bool kelvo::reductions::isTableBranch(Operation *op) {
  return op->hasTrait<OpTrait::IsTerminator>() && isa<BranchOpInterface>(op) &&
         op->getNumResults() == 0 && isMemoryEffectFree(op) &&
         findBranchBuilder(op->getDialect());
}

bool kelvo::reductions::isUnknownBranch(Operation *op) {
  return !op->isRegistered() && op->getNumSuccessors() != 0;
}

Operation *kelvo::reductions::createUnconditionalBranch(OpBuilder &builder,
                                                        Location loc,
                                                        Dialect *dialect,
                                                        Block *dest,
                                                        ValueRange operands) {
  // Callers must be ready for null, which means that the dialect has no row and nothing was
  // inserted.
  const BranchBuilder *entry = findBranchBuilder(dialect);
  return entry ? entry->build(builder, loc, dest, operands) : nullptr;
}

BranchOpInterface kelvo::reductions::getPlainBranch(Block *block) {
  if (block->empty())
    return nullptr;
  Operation *terminator = &block->back();
  // Successors are counted, not distinct blocks: a conditional branch with both edges to one block
  // has two and is refused.
  if (!isTableBranch(terminator) || terminator->getNumSuccessors() != 1)
    return nullptr;
  auto branch = cast<BranchOpInterface>(terminator);
  // A produced operand is made by the terminator itself, so there is no existing value that could
  // be passed on in its place.
  if (branch.getSuccessorOperands(0).getProducedOperandCount() != 0)
    return nullptr;
  return branch;
}

/// Returns the operands that the branch owning `edge` passes along it, or
/// nothing when the owner is no table branch or produces some of them.
static std::optional<SuccessorOperands> getForwarded(BlockOperand &edge) {
  Operation *owner = edge.getOwner();
  if (!isTableBranch(owner))
    return std::nullopt;
  // The number of a block operand is its successor index. A branch that reaches the block along
  // two edges is therefore looked at once per edge, each time with that edge's own operands.
  SuccessorOperands operands =
      cast<BranchOpInterface>(owner).getSuccessorOperands(
          edge.getOperandNumber());
  if (operands.getProducedOperandCount() != 0)
    return std::nullopt;
  return operands;
}

// Holds trivially for a block without predecessors.
bool kelvo::reductions::hasEditablePredecessors(Block *block) {
  return llvm::all_of(block->getUses(), [](BlockOperand &edge) {
    return getForwarded(edge).has_value();
  });
}

Operation *kelvo::reductions::getPlainJump(Block *block) {
  if (BranchOpInterface branch = getPlainBranch(block))
    return branch;
  if (block->empty())
    return nullptr;
  Operation *terminator = &block->back();
  // With no operands there is nothing that might be meant for the successor, and with no results
  // or regions the operation carries nothing besides the jump.
  if (!isUnknownBranch(terminator) || terminator->getNumSuccessors() != 1 ||
      terminator->getNumOperands() != 0 || terminator->getNumResults() != 0 ||
      terminator->getNumRegions() != 0)
    return nullptr;
  return terminator;
}

bool kelvo::reductions::hasRetargetablePredecessors(Block *block) {
  return llvm::all_of(block->getUses(), [](BlockOperand &edge) {
    return isUnknownBranch(edge.getOwner()) || getForwarded(edge).has_value();
  });
}

Block *kelvo::reductions::getBlockWithEditableArguments(Operation *op) {
  Block *block = op->getBlock();
  if (!block || &block->back() != op || block->getNumArguments() == 0)
    return nullptr;
  // No branch passes the entry block its arguments; they belong to the parent operation, and a
  // registered one may tie them to its own signature or operands. Only an unregistered parent is
  // accepted.
  if (block->isEntryBlock()) {
    Operation *parent = block->getParentOp();
    return parent && !parent->isRegistered() ? block : nullptr;
  }
  return hasRetargetablePredecessors(block) ? block : nullptr;
}

void kelvo::reductions::eraseBlockArgument(Block *block, unsigned index) {
  // The operand goes from each edge before the argument does, so that counts keep matching. This
  // also drops the use made by a loop that passes the argument back to itself. Unknown branches do
  // not implement the interface and keep their operands.
  for (BlockOperand &edge : block->getUses())
    if (auto branch = dyn_cast<BranchOpInterface>(edge.getOwner()))
      branch.getSuccessorOperands(edge.getOperandNumber()).erase(index);
  // Any other use of the argument must be gone by now, as a value may not be destroyed while it is
  // used.
  block->eraseArgument(index);
}

llvm::SmallPtrSet<Block *, 16>
kelvo::reductions::getReachableBlocks(Region &region) {
  llvm::SmallPtrSet<Block *, 16> reached;
  if (region.empty())
    return reached;
  SmallVector<Block *> worklist{&region.front()};
  reached.insert(&region.front());
  while (!worklist.empty())
    for (Block *successor : worklist.pop_back_val()->getSuccessors())
      if (reached.insert(successor).second)
        worklist.push_back(successor);
  return reached;
}

/// Returns whether every user of `value` sits in a block of `blocks`, which
/// all belong to `region`.
static bool isUsedOnlyIn(Value value, Region &region,
                         const llvm::SetVector<Block *> &blocks) {
  return llvm::all_of(value.getUsers(), [&](Operation *user) {
    // A user inside a nested region counts for the block of `region` that encloses it; one outside
    // `region` yields null and fails the test.
    Block *block = region.findAncestorBlockInRegion(*user->getBlock());
    return block && blocks.contains(block);
  });
}

/// Returns whether `block` can go together with the rest of `blocks`.
static bool isErasableWith(Block *block,
                           const llvm::SetVector<Block *> &blocks) {
  if (block->isEntryBlock())
    return false;
  // The blocks of other dialects' branches may have a structure that their
  // parent checks.
  Operation *terminator = block->empty() ? nullptr : &block->back();
  if (terminator && terminator->getNumSuccessors() != 0 &&
      !isTableBranch(terminator) && !isUnknownBranch(terminator))
    return false;
  // A predecessor that stays would be left branching to an erased block.
  for (Block *predecessor : block->getPredecessors())
    if (!blocks.contains(predecessor))
      return false;
  Region &region = *block->getParent();
  for (BlockArgument argument : block->getArguments())
    if (!isUsedOnlyIn(argument, region, blocks))
      return false;
  WalkResult result = block->walk([&](Operation *op) {
    for (Value value : op->getResults())
      if (!isUsedOnlyIn(value, region, blocks))
        return WalkResult::interrupt();
    // The walk visits operations only, so the arguments of nested blocks are checked here.
    for (Region &nested : op->getRegions())
      for (Block &inner : nested)
        for (BlockArgument argument : inner.getArguments())
          if (!isUsedOnlyIn(argument, region, blocks))
            return WalkResult::interrupt();
    return WalkResult::advance();
  });
  return !result.wasInterrupted();
}

// Shrinks the set until it is stable, because dropping one block can disqualify others. If A
// branches to B and a value of A is used outside, A is dropped, and then B has a predecessor that
// stays and is dropped too.
void kelvo::reductions::keepErasableBlocks(llvm::SetVector<Block *> &blocks) {
  bool changed = true;
  while (changed) {
    changed = false;
    // Iterates over a copy, since the loop body removes from the set.
    for (Block *block : llvm::to_vector(blocks))
      if (!isErasableWith(block, blocks)) {
        blocks.remove(block);
        changed = true;
      }
  }
}

void kelvo::reductions::eraseBlocks(ArrayRef<Block *> blocks,
                                    Reduction &reduction) {
  // The hook runs while all blocks are still intact, so it can look at operands and successors;
  // nested operations are reported before their parents.
  if (reduction.opErasedHook)
    for (Block *block : blocks)
      block->walk<WalkOrder::PostOrder>(
          [&](Operation *op) { reduction.opErasedHook(op); });
  // The blocks may use each other's values and branch to each other.
  for (Block *block : blocks)
    for (Operation &op : *block)
      op.dropAllReferences();
  // With the references dropped, the blocks can be erased in any order, even when they form a
  // loop.
  for (Block *block : blocks) {
    block->dropAllDefinedValueUses();
    block->erase();
  }
}

// `reachedBefore` has to be taken with getReachableBlocks before the edit. Blocks that were
// already unreachable then are left alone.
void kelvo::reductions::eraseBlocksNoLongerReached(
    Region &region, const llvm::SmallPtrSet<Block *, 16> &reachedBefore,
    Reduction &reduction) {
  llvm::SmallPtrSet<Block *, 16> reachedAfter = getReachableBlocks(region);
  llvm::SetVector<Block *> lost;
  for (Block &block : region)
    if (reachedBefore.contains(&block) && !reachedAfter.contains(&block))
      lost.insert(&block);
  // Some lost blocks may remain, for instance when a value they define is still used elsewhere.
  keepErasableBlocks(lost);
  eraseBlocks(lost.getArrayRef(), reduction);
}

// Edges passing a, the argument itself and a give a; edges passing a and b give null. Null also
// results when an edge cannot be read, or when no edge brings in a value from elsewhere.
Value kelvo::reductions::getCommonIncomingValue(Block *block, unsigned index) {
  BlockArgument argument = block->getArgument(index);
  Value common;
  for (BlockOperand &edge : block->getUses()) {
    std::optional<SuccessorOperands> operands = getForwarded(edge);
    if (!operands)
      return nullptr;
    Value incoming = (*operands)[index];
    // A loop handing the argument back to itself adds no new value.
    if (incoming == argument)
      continue;
    if (common && incoming != common)
      return nullptr;
    common = incoming;
  }
  return common;
}
