//===- ScopedPassReductions.cpp - Clean-up passes on one scope --*- C++ -*-===//

#include "reductions/ScopedPassReductions.h"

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
