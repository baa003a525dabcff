//===- ScopedPassReductions.cpp - Clean-up passes on one scope --*- C++ -*-===//
//
// The scoped clean-ups sit below the structure reductions and above port and
// argument pruning: canonicalizing one function (85) folds more than merging
// its common subexpressions (84).
//
//===----------------------------------------------------------------------===//

#include "reductions/ScopedPassReductions.h"
#include "reductions/Reductions.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/Interfaces/FunctionInterfaces.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

bool kelvo::reductions::isCleanUpScope(Operation *op) {
  Operation *parent = op->getParentOp();
  if (!parent || !op->hasTrait<OpTrait::IsIsolatedFromAbove>())
    return false;
  bool inTopLevelModule = isa<ModuleOp>(parent) && !parent->getParentOp();
  if (!inTopLevelModule && !isa<FunctionOpInterface>(op))
    return false;
  // A declaration has nothing to clean up.
  return llvm::any_of(op->getRegions(),
                      [](Region &region) { return !region.empty(); });
}

void kelvo::reductions::populateScopedPassReductions(
    MLIRContext *context, ReducePatternSet &patterns,
    reducer::ReductionCatalog &catalog) {
  addCanonicalizeFunction(context, patterns, catalog);
  addCSEFunction(context, patterns, catalog);
}
