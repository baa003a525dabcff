//===- ForwardOperand.cpp - Hand a result's uses to an operand --*- C++ -*-===//
//
// Cuts an operation out of a chain of values: every use of one of its results
// is taken over by an operand of the same type, after which the operation and
// the producers that only it used are erased.
//
// Forwarding never breaks dominance. An operand dominates its operation, which
// in an SSA region dominates every user of its results; in a graph region
// there is nothing to dominate. Values defined inside the operation's own
// regions are not operands and are never forwarded.
//
//===----------------------------------------------------------------------===//

#include "reductions/ReductionSupport.h"
#include "reductions/Reductions.h"

#include "reduce/ReductionUtils.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/SmallBitVector.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// A match id holds the result index in its high half and the operand index
/// in its low half.
static uint64_t encodeMatch(unsigned result, unsigned operand) {
  return (uint64_t(result) << 32) | operand;
}

static unsigned resultOfMatch(uint64_t id) { return unsigned(id >> 32); }
static unsigned operandOfMatch(uint64_t id) { return unsigned(id); }

/// Returns whether the uses of `result` can be handed to operand `index` of
/// its operation. An operand that is a result of the operation itself (a
/// cycle in a graph region) would keep the operation alive.
static bool canForward(OpResult result, unsigned index) {
  Operation *op = result.getOwner();
  if (index >= op->getNumOperands())
    return false;
  Value operand = op->getOperand(index);
  return operand.getType() == result.getType() && operand.getDefiningOp() != op;
}

namespace {

/// Replaces the uses of one result by one operand; see the file comment.
class ForwardOperand : public Reduction {
public:
  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (!hasReplaceableResults(op))
      return;
    // Forwarding the same value twice would give identical candidates, so
    // only the first occurrence of each operand counts.
    SmallVector<unsigned> distinct;
    llvm::SmallDenseSet<Value> seen;
    for (OpOperand &operand : op->getOpOperands())
      if (seen.insert(operand.get()).second)
        distinct.push_back(operand.getOperandNumber());
    for (OpResult result : op->getResults()) {
      if (result.use_empty())
        continue;
      for (unsigned index : distinct)
        if (canForward(result, index))
          addMatch(1, encodeMatch(result.getResultNumber(), index));
    }
  }

  /// Applies the first chosen id of each result. Ids that no longer fit the
  /// operation are ignored rather than failing the whole candidate.
  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override {
    llvm::SmallBitVector done(op->getNumResults());
    bool changed = false;
    for (uint64_t id : ids) {
      unsigned resultIndex = resultOfMatch(id);
      if (resultIndex >= op->getNumResults() || done.test(resultIndex))
        continue;
      OpResult result = op->getResult(resultIndex);
      if (!canForward(result, operandOfMatch(id)))
        continue;
      result.replaceAllUsesWith(op->getOperand(operandOfMatch(id)));
      done.set(resultIndex);
      changed = true;
    }
    if (changed)
      reduce::pruneUnusedOps(op, *this);
    return success();
  }

  std::string getName() const override { return "forward-operand"; }
};

} // namespace

void kelvo::reductions::addForwardOperand(MLIRContext *context,
                                          ReducePatternSet &patterns) {
  patterns.add<ForwardOperand, benefit::ForwardOperand>();
}
