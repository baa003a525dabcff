//===- MergeFunctionArguments.cpp - One argument per type -------*- C++ -*-===//
//
// Where a function takes two arguments of the same type and the behaviour
// needs only one ("linalg.dot ins(%a, %b)" where "ins(%a, %a)" would do), the
// later argument's uses go to the first argument of its type, and the later
// one goes from the function and from every call, with the producers only
// those operands used. "merge-values" does the same for results.
//
// A function qualifies as for argument pruning: a top-level symbol that only
// calls refer to, each passing one operand per argument. The reduction
// matches the top-level module, one match per (function, used argument that
// an earlier one of its type can stand for), so that a candidate finds all
// calls in one walk.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "reduce/ReductionUtils.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns the first argument of `function` whose type is that of argument
/// `index`.
static BlockArgument getFirstOfType(FunctionOpInterface function,
                                    unsigned index) {
  Type type = function.getArgument(index).getType();
  for (BlockArgument argument : function.getArguments())
    if (argument.getType() == type)
      return argument;
  llvm_unreachable("an argument has its own type");
}

/// Returns whether argument `index` of `function` is used and an earlier
/// argument of its type can take its uses, and the type of `function` can
/// do without it.
static bool canMerge(FunctionOpInterface function, unsigned index) {
  if (function.isExternal() || function.getArgument(index).use_empty() ||
      getFirstOfType(function, index).getArgNumber() == index)
    return false;
  return canTypeDropArgument(function, index);
}

namespace {

class MergeFunctionArguments : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    index = SymbolUserIndex(module);
  }

  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (op && op == index.getModule())
      matchEditableArguments(index, canMerge, addMatch);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "merge-function-arguments"; }

private:
  SymbolUserIndex index;
};

} // namespace

LogicalResult MergeFunctionArguments::rewriteMatches(Operation *op,
                                                     ArrayRef<uint64_t> ids) {
  auto module = dyn_cast<ModuleOp>(op);
  if (!module)
    return failure();
  ChosenEntries merged = groupChosenEntries(
      module, ids,
      [](FunctionOpInterface function) { return function.getNumArguments(); },
      canMerge);
  // The first argument of a type is never merged, so it stays to take the
  // uses of every later one.
  auto handOverUses = [](FunctionOpInterface function,
                         const llvm::BitVector &args) {
    for (unsigned arg : args.set_bits())
      function.getArgument(arg).replaceAllUsesWith(
          getFirstOfType(function, arg));
  };
  SmallVector<Operation *> worklist;
  if (failed(eraseChosenArguments(module, merged, worklist, handOverUses)))
    return failure();
  reduce::pruneUnusedOps(worklist, *this);
  return success();
}

void kelvo::reductions::addMergeFunctionArguments(MLIRContext *context,
                                                  ReducePatternSet &patterns) {
  patterns.add<MergeFunctionArguments, benefit::MergeFunctionArguments>();
}
