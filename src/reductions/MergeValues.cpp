//===- MergeValues.cpp - Reuse an earlier value -----------------*- C++ -*-===//
//
// Replaces every use of a result by an earlier value of the same type that
// is visible where the operation stands, after which the operation and the
// producers that only it used are erased. Duplicates go this way: a constant
// written differently from an earlier one of the same value
// ("arith.constant 0 : i64" after "llvm.mlir.constant(0 : index) : i64"),
// a result that an earlier one of its type can stand for.
//
// Per used result there are up to three matches, tried in this order: the
// nearest earlier constant of the same value (for a constant), the nearest
// earlier constant, and, for an operation that is no constant, the nearest
// earlier value that is neither a constant nor an operand of the operation
// ("forward-operand" offers those). A constant is never replaced by a value
// that is none: nothing is simpler than a constant, and a function argument
// that took its uses could no longer be pruned. The match id holds the
// result number in its high half and the kind in its low half.
//
// "Earlier" means: before the operation in its block, in a block that
// dominates its block, or before an enclosing operation in the same way, up
// to the nearest operation isolated from above or of an unknown dialect, which
// may be. Such a value dominates the
// operation, which dominates the uses of its results. The search looks at a
// bounded number of values, nearest first.
//
//===----------------------------------------------------------------------===//

#include "reductions/ReductionSupport.h"
#include "reductions/Reductions.h"

#include "mlir/IR/Dominance.h"
#include "mlir/IR/Matchers.h"
#include "mlir/IR/RegionKindInterface.h"
#include "reduce/ReductionUtils.h"
#include "llvm/ADT/SmallBitVector.h"

#include <array>
#include <memory>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

namespace {
/// What an earlier value has to be to stand for a result.
enum Kind : unsigned { EqualConstant, AnyConstant, AnyValue, NumKinds };
} // namespace

/// The number of earlier values one search looks at.
static constexpr unsigned kSearchLimit = 512;

static uint64_t encodeMatch(unsigned result, Kind kind) {
  return (uint64_t(result) << 32) | kind;
}

static unsigned resultOfMatch(uint64_t id) { return unsigned(id >> 32); }
static uint64_t kindOfMatch(uint64_t id) { return uint32_t(id); }

/// Returns the value of the constant that defines `value`, or null.
static Attribute getConstantValue(Value value) {
  Operation *def = value.getDefiningOp();
  Attribute folded;
  if (!def || !isConstantLike(def) || !matchPattern(value, m_Constant(&folded)))
    return nullptr;
  return folded;
}

/// Returns whether `a` and `b`, constants of a value of `type`, hold the same
/// value; integers compare by their bits at the width of `type`, so that
/// "0 : index" and "0 : i64" agree as values of type i64.
static bool haveSameValue(Attribute a, Attribute b, Type type) {
  if (a == b)
    return true;
  auto intA = dyn_cast<IntegerAttr>(a);
  auto intB = dyn_cast<IntegerAttr>(b);
  if (intA && intB && type.isIntOrIndex()) {
    unsigned width = type.isIndex() ? IndexType::kInternalStorageBitWidth
                                    : type.getIntOrFloatBitWidth();
    return intA.getValue().sextOrTrunc(width) ==
           intB.getValue().sextOrTrunc(width);
  }
  auto floatA = dyn_cast<FloatAttr>(a);
  auto floatB = dyn_cast<FloatAttr>(b);
  return floatA && floatB && floatA.getType() == floatB.getType() &&
         floatA.getValue().bitwiseIsEqual(floatB.getValue());
}

/// Calls `visit` with the values defined before `op` that dominate it,
/// nearest first, until it returns true or the search limit is reached.
static void forEachEarlierValue(Operation *op, DominanceInfo &dominance,
                                llvm::function_ref<bool(Value)> visit) {
  unsigned budget = kSearchLimit;
  auto visitAll = [&](auto values) {
    for (Value value : llvm::reverse(values)) {
      if (budget-- == 0 || visit(value))
        return true;
    }
    return false;
  };
  auto visitBlock = [&](Block *block, Operation *end) {
    for (Operation *prev = end ? end->getPrevNode()
                               : (block->empty() ? nullptr : &block->back());
         prev; prev = prev->getPrevNode())
      if (visitAll(prev->getResults()))
        return true;
    return visitAll(block->getArguments());
  };
  for (Operation *at = op; at;) {
    Block *block = at->getBlock();
    if (visitBlock(block, at))
      return;
    Region *region = block->getParent();
    if (!region->hasOneBlock() && mayHaveSSADominance(*region)) {
      DominanceInfoNode *node = dominance.getNode(block);
      for (node = node ? node->getIDom() : nullptr; node;
           node = node->getIDom())
        if (visitBlock(node->getBlock(), nullptr))
          return;
    }
    Operation *parent = region->getParentOp();
    if (!parent || parent->mightHaveTrait<OpTrait::IsIsolatedFromAbove>() ||
        !parent->getBlock())
      return;
    at = parent;
  }
}

/// Returns, per kind, the earlier value that can stand for `result`, or null.
static std::array<Value, NumKinds> findCandidates(OpResult result,
                                                  DominanceInfo &dominance) {
  Operation *op = result.getOwner();
  Type type = result.getType();
  Attribute ownValue = getConstantValue(result);
  std::array<Value, NumKinds> found{};
  forEachEarlierValue(op, dominance, [&](Value value) {
    if (value.getType() != type)
      return false;
    if (Attribute constant = getConstantValue(value)) {
      if (!found[EqualConstant] && ownValue &&
          haveSameValue(ownValue, constant, type))
        found[EqualConstant] = value;
      else if (!found[AnyConstant])
        found[AnyConstant] = value;
    } else if (!found[AnyValue] && !ownValue &&
               !llvm::is_contained(op->getOperands(), value)) {
      found[AnyValue] = value;
    }
    return (ownValue ? bool(found[EqualConstant]) : bool(found[AnyValue])) &&
           found[AnyConstant];
  });
  return found;
}

namespace {

class MergeValues : public Reduction {
public:
  void beforeReduction(ModuleOp) override { dominance.reset(); }

  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (!hasReplaceableResults(op) || !op->getBlock())
      return;
    if (!dominance)
      dominance = std::make_unique<DominanceInfo>();
    for (OpResult result : op->getResults()) {
      if (result.use_empty())
        continue;
      std::array<Value, NumKinds> found = findCandidates(result, *dominance);
      for (unsigned kind = 0; kind < NumKinds; ++kind)
        if (found[kind])
          addMatch(1, encodeMatch(result.getResultNumber(), Kind(kind)));
    }
  }

  /// Applies the first chosen id of each result, searching again in the IR
  /// as it is now.
  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override {
    DominanceInfo local;
    llvm::SmallBitVector done(op->getNumResults());
    bool changed = false;
    for (uint64_t id : ids) {
      unsigned index = resultOfMatch(id);
      if (index >= op->getNumResults() || done.test(index) ||
          kindOfMatch(id) >= NumKinds)
        continue;
      OpResult result = op->getResult(index);
      Value replacement = findCandidates(result, local)[kindOfMatch(id)];
      if (!replacement)
        continue;
      result.replaceAllUsesWith(replacement);
      done.set(index);
      changed = true;
    }
    if (changed)
      reduce::pruneUnusedOps(op, *this);
    return success();
  }

  std::string getName() const override { return "merge-values"; }

private:
  /// The dominator trees of the module of the last `beforeReduction`.
  std::unique_ptr<DominanceInfo> dominance;
};

} // namespace

void kelvo::reductions::addMergeValues(MLIRContext *context,
                                       ReducePatternSet &patterns) {
  patterns.add<MergeValues, benefit::MergeValues>();
}
