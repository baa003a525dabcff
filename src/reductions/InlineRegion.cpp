//===- InlineRegion.cpp - Replace an operation by one region ----*- C++ -*-===//
//
// Replaces a region-holding operation by the contents of one of its regions:
// the ops of the region move before it and the values its terminator hands
// back to the parent replace the results. The match id is the number of the
// region (for "scf.if": 0 = then, 1 = else).
//
// Which regions can stand in for the operation is asked of
// `RegionBranchOpInterface`: a region that control may enter from the
// operation, with one block and no arguments, whose terminator returns only
// to the operation with one value per result. The operations are limited to
// those whose regions hold ordinary code ("scf.if", "scf.execute_region",
// "scf.index_switch", "affine.if"): the regions of other region-branch
// operations may hold operations that only verify under their parent.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"

#include "mlir/Interfaces/ControlFlowInterfaces.h"
#include "reduce/ReductionUtils.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/StringSwitch.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether the regions of `op` hold code that verifies anywhere.
static bool hasOrdinaryRegions(Operation *op) {
  return llvm::StringSwitch<bool>(op->getName().getStringRef())
      .Cases({"scf.if", "scf.execute_region", "scf.index_switch", "affine.if"},
             true)
      .Default(false);
}

/// Returns the terminator of `region` when the region can replace `branch`:
/// entered from the operation, one block without arguments, and a terminator
/// that returns only to the operation with one value of the right type per
/// result. Returns null otherwise.
static RegionBranchTerminatorOpInterface
getInlinableTerminator(RegionBranchOpInterface branch, Region &region,
                       ArrayRef<RegionSuccessor> entries) {
  if (!region.hasOneBlock() || region.front().getNumArguments() != 0)
    return nullptr;
  if (llvm::none_of(entries, [&](const RegionSuccessor &entry) {
        return entry.getSuccessor() == &region;
      }))
    return nullptr;
  auto terminator = dyn_cast_if_present<RegionBranchTerminatorOpInterface>(
      region.front().getTerminator());
  if (!terminator)
    return nullptr;
  SmallVector<RegionSuccessor> exits;
  branch.getSuccessorRegions(RegionBranchPoint(terminator), exits);
  if (exits.size() != 1 || !exits.front().isParent())
    return nullptr;
  OperandRange yielded = terminator.getSuccessorOperands(exits.front());
  if (TypeRange(yielded) != branch->getResultTypes())
    return nullptr;
  return terminator;
}

namespace {

class InlineRegion : public Reduction {
public:
  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    auto branch = dyn_cast<RegionBranchOpInterface>(op);
    if (!branch || !hasOrdinaryRegions(op))
      return;
    SmallVector<RegionSuccessor> entries;
    branch.getSuccessorRegions(RegionBranchPoint::parent(), entries);
    for (Region &region : op->getRegions())
      if (getInlinableTerminator(branch, region, entries))
        addMatch(1, region.getRegionNumber());
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "inline-region"; }
};

} // namespace

LogicalResult InlineRegion::rewriteMatches(Operation *op,
                                           ArrayRef<uint64_t> ids) {
  auto branch = dyn_cast<RegionBranchOpInterface>(op);
  // Only one region can take the operation's place; with several chosen,
  // the first wins.
  if (!branch || ids.empty() || ids.front() >= op->getNumRegions())
    return success();
  Region &region = op->getRegion(ids.front());
  SmallVector<RegionSuccessor> entries;
  branch.getSuccessorRegions(RegionBranchPoint::parent(), entries);
  RegionBranchTerminatorOpInterface terminator =
      getInlinableTerminator(branch, region, entries);
  if (!terminator)
    return success();

  SmallVector<Value> yielded(
      terminator.getSuccessorOperands(RegionSuccessor(op, op->getResults())));
  SmallVector<Operation *> worklist;
  for (Value operand : op->getOperands())
    worklist.push_back(operand.getDefiningOp());
  Block &body = region.front();
  op->getBlock()->getOperations().splice(Block::iterator(op),
                                         body.getOperations(), body.begin(),
                                         Block::iterator(terminator));
  op->replaceAllUsesWith(yielded);
  op->erase();
  // The condition, or the switch value, may have had no other user.
  reduce::pruneUnusedOps(worklist, *this);
  return success();
}

void kelvo::reductions::addInlineRegion(MLIRContext *context,
                                        ReducePatternSet &patterns) {
  patterns.add<InlineRegion, benefit::InlineRegion>();
}
