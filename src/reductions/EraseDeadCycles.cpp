//===- EraseDeadCycles.cpp - Erase dead cycles of graph regions -*- C++ -*-===//
//
// In a graph region (an "hw.module" body), operations may use each other in
// a cycle. When nothing live uses such a cycle, each of its operations still
// has a use, so neither "operation-pruner" nor pruning after a replacement
// ever erases it. This reduction finds the operations of a graph block from
// which no live operation can be reached and erases each connected group of
// them that holds a use cycle, all at once.
//
// Live are the terminator, operations with regions (their bodies may use
// anything), operations with a symbol or inner symbol (something may name
// them), operations with a user outside the block, and every producer of an
// operand of a live operation or of an operation nested in one.
//
// One match per dead group, on its first operation in the block; a rewrite
// finds the group again in the candidate.
//
//===----------------------------------------------------------------------===//

#include "reductions/ReductionSupport.h"
#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "hw/InnerSymbolTable.h"
#include "mlir/IR/RegionKindInterface.h"
#include "mlir/IR/SymbolTable.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/EquivalenceClasses.h"
#include "llvm/ADT/SetVector.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether `block` is the body of a graph region.
static bool isGraphBlock(Block *block) {
  Region *region = block->getParent();
  return region && region->getParentOp() && !mayHaveSSADominance(*region);
}

/// Returns whether `op`, an operation of `block`, is live whatever uses it.
static bool isRootOfLiveness(Operation *op, Block *block) {
  if (isBlockTerminator(op) || op->getNumRegions() != 0 ||
      op->getAttr(SymbolTable::getSymbolAttrName()) ||
      op->getAttr(hw::InnerSymbolTable::kInnerSymAttrName))
    return true;
  return llvm::any_of(op->getUsers(), [&](Operation *user) {
    return user->getBlock() != block;
  });
}

/// Returns the operations of `block` from which no live operation can be
/// reached.
static llvm::DenseSet<Operation *> findDeadOps(Block *block) {
  llvm::DenseSet<Operation *> live;
  SmallVector<Operation *> worklist;
  auto markLive = [&](Operation *op) {
    if (live.insert(op).second)
      worklist.push_back(op);
  };
  for (Operation &op : *block)
    if (isRootOfLiveness(&op, block))
      markLive(&op);
  while (!worklist.empty()) {
    Operation *op = worklist.pop_back_val();
    op->walk([&](Operation *user) {
      for (Value operand : user->getOperands())
        if (Operation *producer = operand.getDefiningOp();
            producer && producer->getBlock() == block)
          markLive(producer);
    });
  }
  llvm::DenseSet<Operation *> dead;
  for (Operation &op : *block)
    if (!live.contains(&op))
      dead.insert(&op);
  return dead;
}

namespace {
/// The dead operations of one graph block, grouped by use.
struct DeadGroups {
  explicit DeadGroups(Block *block) : dead(findDeadOps(block)) {
    SmallVector<Operation *> usedBackwards;
    for (Operation &op : *block) {
      if (!dead.contains(&op))
        continue;
      groups.insert(&op);
      for (Operation *user : op.getUsers()) {
        // Every user of a dead operation is dead and in the block.
        groups.unionSets(&op, user);
        if (user == &op || user->isBeforeInBlock(&op))
          usedBackwards.push_back(&op);
      }
    }
    // A group's leader is settled only once every group is merged.
    for (Operation *op : usedBackwards)
      cyclic.insert(groups.getLeaderValue(op));
  }

  /// Returns whether the group of `op` holds a use cycle, which a use that
  /// reaches back or to itself shows.
  bool isInCyclicGroup(Operation *op) const {
    return dead.contains(op) && cyclic.contains(groups.getLeaderValue(op));
  }

  /// Returns the members of the group of `op` in block order.
  SmallVector<Operation *> getGroup(Operation *op) const {
    Operation *leader = groups.getLeaderValue(op);
    SmallVector<Operation *> members;
    for (Operation &candidate : *op->getBlock())
      if (dead.contains(&candidate) &&
          groups.getLeaderValue(&candidate) == leader)
        members.push_back(&candidate);
    return members;
  }

  llvm::DenseSet<Operation *> dead;
  llvm::EquivalenceClasses<Operation *> groups;
  llvm::DenseSet<Operation *> cyclic;
};

class EraseDeadCycles : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    anchors.clear();
    module->walk([&](Block *block) {
      if (!isGraphBlock(block))
        return;
      DeadGroups dead(block);
      llvm::DenseSet<Operation *> anchoredLeaders;
      for (Operation &op : *block)
        if (dead.isInCyclicGroup(&op) &&
            anchoredLeaders.insert(dead.groups.getLeaderValue(&op)).second)
          anchors.insert(&op);
    });
  }

  uint64_t match(Operation *op) override {
    return anchors.contains(op) ? 1 : 0;
  }

  LogicalResult rewrite(Operation *op) override {
    if (!op->getBlock() || !isGraphBlock(op->getBlock()))
      return success();
    DeadGroups dead(op->getBlock());
    if (!dead.isInCyclicGroup(op))
      return success();
    SmallVector<Operation *> group = dead.getGroup(op);
    // The members use each other; cut those uses first so that each can go
    // on its own.
    for (Operation *member : group)
      member->dropAllReferences();
    for (Operation *member : group)
      eraseReported(member, *this);
    return success();
  }

  std::string getName() const override { return "erase-dead-cycles"; }

private:
  llvm::DenseSet<Operation *> anchors;
};

} // namespace

void kelvo::reductions::addEraseDeadCycles(MLIRContext *context,
                                           ReducePatternSet &patterns) {
  patterns.add<EraseDeadCycles, benefit::EraseDeadCycles>();
}
