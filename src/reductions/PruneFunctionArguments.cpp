//===- PruneFunctionArguments.cpp - Erase unused arguments ------*- C++ -*-===//
//
// Erases an argument of a function that its body does not use (any argument
// of a declaration), together with the matching operand of every call; the
// producers of those operands go too when nothing else uses them. A function
// qualifies when it is a top-level symbol that only calls refer to, and every
// call passes one operand per argument: any other reference could see the
// changed type. Public functions qualify too: the module holds every call the
// reduction has to keep in step, and the script judges whether an entry
// point may change its signature.
//
// The reduction matches the top-level module, one match per (function,
// argument), so that a candidate finds all calls in one walk.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/FunctionInterfaces.h"
#include "reduce/ReductionUtils.h"
#include "llvm/ADT/BitVector.h"
#include "llvm/ADT/STLExtras.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether argument `index` of `function` is unused.
static bool isArgumentUnused(FunctionOpInterface function, unsigned index) {
  return function.isExternal() || function.getArgument(index).use_empty();
}

/// Returns whether argument `index` of `function` is unused and its type can
/// do without it.
static bool canDropArgument(FunctionOpInterface function, unsigned index) {
  return isArgumentUnused(function, index) &&
         canTypeDropArgument(function, index);
}

namespace {

class PruneFunctionArguments : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    index = SymbolUserIndex(module);
  }

  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (op && op == index.getModule())
      matchEditableArguments(index, canDropArgument, addMatch);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "prune-function-arguments"; }

private:
  SymbolUserIndex index;
};

} // namespace

LogicalResult PruneFunctionArguments::rewriteMatches(Operation *op,
                                                     ArrayRef<uint64_t> ids) {
  auto module = dyn_cast<ModuleOp>(op);
  if (!module)
    return failure();
  ChosenEntries erased = groupChosenEntries(
      module, ids,
      [](FunctionOpInterface function) { return function.getNumArguments(); },
      isArgumentUnused);
  SmallVector<Operation *> worklist;
  if (failed(eraseChosenArguments(module, erased, worklist)))
    return failure();
  reduce::pruneUnusedOps(worklist, *this);
  return success();
}

void kelvo::reductions::addPruneFunctionArguments(MLIRContext *context,
                                                  ReducePatternSet &patterns) {
  patterns.add<PruneFunctionArguments, benefit::PruneFunctionArguments>();
}
