//===- GenericReductions.cpp - Reductions for IR of any dialect -*- C++ -*-===//
//
// The dialect-independent reductions and their registration. The reduction
// classes are private to this file; clients reach them through
// `populateGenericReducePatterns` and the `Reduction` interface.
//
//===----------------------------------------------------------------------===//

#include "reduce/GenericReductions.h"

#include "mlir/IR/SymbolTable.h"
#include "mlir/Pass/Pass.h"
#include "mlir/Transforms/GreedyPatternRewriteDriver.h"
#include "mlir/Transforms/Passes.h"
#include "reduce/ReductionUtils.h"
#include "llvm/ADT/STLExtras.h"

using namespace mlir;
using namespace kelvo;

/// Returns whether `op` carries a symbol name, of whatever kind. An unset
/// inherent "sym_name" counts as absent.
static bool hasSymbolNameAttr(Operation *op) {
  return op->hasAttr(SymbolTable::getSymbolAttrName());
}

/// Returns whether a result of `op` is used by an operation outside `op`.
/// Erasing `op` would leave such uses dangling. Values defined in its regions
/// cannot be used outside it in IR that verifies, so its own results are
/// enough, whatever it holds.
static bool hasUsesOutside(Operation *op) {
  return llvm::any_of(op->getUsers(),
                      [&](Operation *user) { return !op->isAncestor(user); });
}

namespace {

//===----------------------------------------------------------------------===//
// MakeSymbolsPrivate
//===----------------------------------------------------------------------===//

/// Makes symbols below the top level private, so that symbol DCE may remove
/// them once nothing refers to them.
class MakeSymbolsPrivate : public Reduction {
public:
  uint64_t match(Operation *op) override {
    if (!op->getParentOp() || !isa<SymbolOpInterface>(op) ||
        !hasSymbolNameAttr(op))
      return 0;
    return SymbolTable::getSymbolVisibility(op) !=
                   SymbolTable::Visibility::Private
               ? 1
               : 0;
  }

  LogicalResult rewrite(Operation *op) override {
    SymbolTable::setSymbolVisibility(op, SymbolTable::Visibility::Private);
    return success();
  }

  std::string getName() const override { return "make-symbols-private"; }

  /// Private symbols print their visibility, so the module may grow.
  bool acceptSizeIncrease() const override { return true; }
};

//===----------------------------------------------------------------------===//
// UnusedSymbolPruner
//===----------------------------------------------------------------------===//

/// Erases operations with a symbol name that nothing in the module refers to,
/// by symbol or by inner reference.
class UnusedSymbolPruner : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    useIndex = reduce::InnerSymbolUses(module.getOperation());
  }

  uint64_t match(Operation *op) override {
    if (!hasSymbolNameAttr(op) || useIndex.hasRef(op))
      return 0;
    // An operation without a parent is the root the driver holds, and one
    // whose values are used elsewhere cannot go without breaking its users.
    if (!op->getParentOp() || hasUsesOutside(op))
      return 0;
    return 1;
  }

  LogicalResult rewrite(Operation *op) override {
    op->erase();
    return success();
  }

  std::string getName() const override { return "unused-symbol-pruner"; }

private:
  /// The references of the module at the last `beforeReduction`.
  reduce::InnerSymbolUses useIndex;
};

//===----------------------------------------------------------------------===//
// OperationPruner
//===----------------------------------------------------------------------===//

/// Erases an operation whose results are unused, together with the producers
/// that this leaves unused.
class OperationPruner : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    useIndex = reduce::InnerSymbolUses(module.getOperation());
  }

  uint64_t match(Operation *op) override {
    if (op->hasTrait<OpTrait::IsTerminator>() || isa<ModuleOp>(op) ||
        !op->use_empty() || useIndex.hasRef(op))
      return 0;
    return 1;
  }

  LogicalResult rewrite(Operation *op) override {
    reduce::pruneUnusedOps(op, *this);
    return success();
  }

  std::string getName() const override { return "operation-pruner"; }

private:
  /// The references of the module at the last `beforeReduction`.
  reduce::InnerSymbolUses useIndex;
};

} // namespace

//===----------------------------------------------------------------------===//
// Registration
//===----------------------------------------------------------------------===//

void kelvo::populateGenericReducePatterns(MLIRContext *context,
                                          ReducePatternSet &patterns,
                                          std::optional<long> rewriteLimit) {
  patterns.add<PassReduction, 103>(context, createSymbolDCEPass());

  GreedyRewriteConfig config;
  config.setUseTopDownTraversal(true)
      .setRegionSimplificationLevel(GreedySimplifyRegionLevel::Disabled)
      .setMaxIterations(10);
  if (rewriteLimit)
    config.setMaxNumRewrites(*rewriteLimit);
  patterns.add<PassReduction, 102>(context, createCanonicalizerPass(config));

  patterns.add<PassReduction, 101>(context, createCSEPass());
  patterns.add<MakeSymbolsPrivate, 100>();
  patterns.add<UnusedSymbolPruner, 99>();
  patterns.add<OperationPruner, 1>();
}
