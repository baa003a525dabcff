//===- CanonicalizeFunction.cpp - Canonicalize one function -----*- C++ -*-===//
//
// Applies the canonicalization patterns of every loaded dialect and
// registered operation to one clean-up scope, with the settings of the
// library's module-wide canonicalizer: top-down, at most ten sweeps, and no
// region simplification, so that the scoped form is the module-wide one
// restricted to one function and leaves block structure to the structure
// reductions.
//
//===----------------------------------------------------------------------===//

#include "Reductions.h"
#include "ScopedPassReductions.h"

#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/PatternMatch.h"
#include "mlir/Rewrite/FrozenRewritePatternSet.h"
#include "mlir/Transforms/GreedyPatternRewriteDriver.h"

#include <optional>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::driver;

namespace {

/// Canonicalizes one clean-up scope. The greedy driver works inside the
/// scope's regions only, so everything it erases is nested in the scope and
/// the erase hook has nothing to hear.
class CanonicalizeFunction : public Reduction {
public:
  uint64_t match(Operation *op) override { return isCleanUpScope(op) ? 1 : 0; }

  /// Succeeds also when the patterns do not converge: the IR is valid after
  /// every sweep, and the driver judges what it got.
  LogicalResult rewrite(Operation *op) override {
    GreedyRewriteConfig config;
    config.setUseTopDownTraversal(true)
        .setRegionSimplificationLevel(GreedySimplifyRegionLevel::Disabled)
        .setMaxIterations(10);
    (void)applyPatternsGreedily(op, getPatterns(op->getContext()), config);
    return success();
  }

  std::string getName() const override { return "canonicalize-function"; }

private:
  /// Returns the canonicalization patterns of `context`, collected on first
  /// use and again whenever dialects were loaded since: collecting them from
  /// every dialect costs far more than one function's rewrite.
  const FrozenRewritePatternSet &getPatterns(MLIRContext *context);

  std::optional<FrozenRewritePatternSet> patterns;
  MLIRContext *patternContext = nullptr;
  /// What the patterns were collected from. Dialects are never unloaded, so
  /// the counts grow exactly when the set of patterns may have.
  size_t numLoadedDialects = 0;
  size_t numRegisteredOperations = 0;
};

} // namespace

const FrozenRewritePatternSet &
CanonicalizeFunction::getPatterns(MLIRContext *context) {
  size_t loaded = context->getLoadedDialects().size();
  size_t registered = context->getRegisteredOperations().size();
  if (patterns && patternContext == context && numLoadedDialects == loaded &&
      numRegisteredOperations == registered)
    return *patterns;

  RewritePatternSet collected(context);
  for (Dialect *dialect : context->getLoadedDialects())
    dialect->getCanonicalizationPatterns(collected);
  for (RegisteredOperationName name : context->getRegisteredOperations())
    name.getCanonicalizationPatterns(collected, context);
  patterns.emplace(std::move(collected));
  patternContext = context;
  numLoadedDialects = loaded;
  numRegisteredOperations = registered;
  return *patterns;
}

void kelvo::driver::addCanonicalizeFunction(MLIRContext *,
                                            ReducePatternSet &patterns,
                                            ReductionCatalog &catalog) {
  addReduction<CanonicalizeFunction, 85>(
      patterns, catalog, "runs the canonicalizer on one function");
}
