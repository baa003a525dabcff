//===- Reduction.cpp - Reduction patterns and their registry ----*- C++ -*-===//

#include "reduce/Reduction.h"
#include "mlir/Pass/Pass.h"

#include <algorithm>

using namespace mlir;
using namespace kelvo;

// Gives reductions their default behaviour, keeps the set that pairs each with its benefit, and
// wraps an MLIR pass as a reduction. Unless overridden, the multi-match calls fall back on the
// single-match ones, which match nothing and fail to rewrite. Providers add their entries to one
// shared set, which can then be filtered and sorted by benefit.
MLIR_DEFINE_EXPLICIT_TYPE_ID(kelvo::ReducePatternProvider)

//===----------------------------------------------------------------------===//
// Reduction
//===----------------------------------------------------------------------===//

Reduction::~Reduction() = default;

void Reduction::beforeReduction(ModuleOp) {}

void Reduction::afterReduction(ModuleOp) {}

uint64_t Reduction::match(Operation *) { return 0; }

// The callback runs even when `match` returns 0, so a zero benefit reaches it too.
void Reduction::matches(Operation *op,
                        function_ref<void(uint64_t, uint64_t)> addMatch) {
  addMatch(match(op), 0);
}

LogicalResult Reduction::rewrite(Operation *) { return failure(); }

// The ids are dropped because the default `matches` reports only id 0. A reduction that reports
// several must override this to tell them apart.
LogicalResult Reduction::rewriteMatches(Operation *op, ArrayRef<uint64_t>) {
  return rewrite(op);
}

bool Reduction::acceptSizeIncrease() const { return false; }

bool Reduction::isOneShot() const { return false; }

bool Reduction::isMonotoneErasure() const { return false; }

//===----------------------------------------------------------------------===//
// ReducePatternSet
//===----------------------------------------------------------------------===//

void ReducePatternSet::filter(
    const std::function<bool(const Reduction &)> &predicate) {
  // Erasing in place destroys each rejected reduction before the predicate
  // sees the next one, which predicates that watch destruction rely on.
  for (size_t index = 0; index < entries.size();) {
    // After an erase the next entry slides into `index`, so only a kept entry advances it.
    if (predicate(*entries[index].first))
      ++index;
    else
      entries.erase(entries.begin() + index);
  }
}

void ReducePatternSet::sortByBenefit() {
  // Stability keeps equal benefits in insertion order; benefits 1, 103, 99 become 103, 99, 1.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto &lhs, const auto &rhs) {
                     return lhs.second > rhs.second;
                   });
}

void ReducePatternInterfaceCollection::populateReducePatterns(
    ReducePatternSet &patterns) const {
  for (const ReducePatternProvider &provider : *this)
    provider.populateReducePatterns(patterns);
}

//===----------------------------------------------------------------------===//
// PassReduction
//===----------------------------------------------------------------------===//

/// Returns the pass manager that a pass anchored on `anchor` belongs in.
static OpPassManager &nestForAnchor(PassManager &topLevel,
                                    std::optional<StringRef> anchor) {
  if (!anchor)
    return topLevel;
  if (*anchor == "hw.module")
    return topLevel.nest("hw.module");
  if (*anchor == "firrtl.circuit")
    return topLevel.nest("firrtl.circuit");
  // Nesting is explicit, so the enclosing circuit level has to be spelled out.
  if (*anchor == "firrtl.module")
    return topLevel.nest("firrtl.circuit").nest("firrtl.module");
  return topLevel;
}

PassReduction::PassReduction(MLIRContext *context, std::unique_ptr<Pass> pass,
                             bool allowSizeIncrease, bool oneShotFlag)
    : mlirContext(context), allowSizeIncrease(allowSizeIncrease),
      oneShotFlag(oneShotFlag) {
  // The name is read here because `pass` is moved away below. A pass without a command-line
  // argument falls back on its class name.
  reductionName = pass->getArgument();
  if (reductionName.empty())
    reductionName = pass->getName();
  passManager = std::make_unique<PassManager>(
      context, ModuleOp::getOperationName(), OpPassManager::Nesting::Explicit);
  nestForAnchor(*passManager, pass->getOpName()).addPass(std::move(pass));
}

PassReduction::~PassReduction() = default;

// Compares with the outermost anchor, `builtin.module`, so an `hw.module` gives 0 even when the
// pass is nested for it.
uint64_t PassReduction::match(Operation *op) {
  std::optional<OperationName> anchor = passManager->getOpName(*mlirContext);
  return anchor && *anchor == op->getName() ? 1 : 0;
}

LogicalResult PassReduction::rewrite(Operation *op) {
  return passManager->run(op);
}
