//===- ValueToArgument.cpp - Take a value in as an argument -----*- C++ -*-===//
//
// Where the behaviour needs a value only as some value of its type (the bound
// of a loop, the buffer an operation works on), the operation that computes
// it goes with the producers only it used, and a new argument of the function
// takes its uses. What is left is the smallest form a person writes, a
// function that takes what it works on, and no constant that a pass could
// fold away takes the value's place.
//
// Only functions that nothing refers to qualify, whose signature no call or
// other use sees, and only "func.func" and "llvm.func" (with LLVM types),
// whose arguments may be of those types; the operation must sit in the
// function itself, not below an operation that is or may be isolated from
// above. The match is on the operation; every used result becomes an
// argument, appended in order. The driver keeps a candidate only when it is
// smaller.
//
//===----------------------------------------------------------------------===//

#include "reductions/ReductionSupport.h"
#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/Dialect/LLVMIR/LLVMDialect.h"
#include "reduce/ReductionUtils.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns the function whose body holds `op` directly, crossing no
/// operation that is or may be isolated from above, when it is a top-level
/// "func.func" or "llvm.func" with a body; null otherwise.
static FunctionOpInterface getEnclosingFunction(Operation *op) {
  Operation *parent = op->getParentOp();
  while (parent && !isa<func::FuncOp, LLVM::LLVMFuncOp>(parent)) {
    if (parent->mightHaveTrait<OpTrait::IsIsolatedFromAbove>())
      return nullptr;
    parent = parent->getParentOp();
  }
  if (!parent || !isa_and_present<ModuleOp>(parent->getParentOp()))
    return nullptr;
  return cast<FunctionOpInterface>(parent);
}

/// Returns whether every used result of `op` may be an argument of
/// `function`.
static bool haveArgumentTypes(Operation *op, FunctionOpInterface function) {
  if (!isa<LLVM::LLVMFuncOp>(function))
    return true;
  return llvm::all_of(op->getResults(), [](OpResult result) {
    return result.use_empty() || LLVM::isCompatibleType(result.getType());
  });
}

namespace {

class ValueToArgument : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    index = SymbolUserIndex(module);
  }

  uint64_t match(Operation *op) override {
    FunctionOpInterface function = getConvertible(op);
    if (!function)
      return 0;
    StringAttr name = getSymbolName(function);
    return name && index.getCalls(name).empty() && !index.hasNonCallUse(name)
               ? 1
               : 0;
  }

  LogicalResult rewrite(Operation *op) override {
    FunctionOpInterface function = getConvertible(op);
    if (!function)
      return success();
    for (OpResult result : op->getResults()) {
      if (result.use_empty())
        continue;
      FailureOr<BlockArgument> argument =
          appendArgument(function, result.getType(), op->getLoc());
      if (failed(argument))
        return failure();
      result.replaceAllUsesWith(*argument);
    }
    reduce::pruneUnusedOps(op, *this);
    return success();
  }

  std::string getName() const override { return "value-to-argument"; }

private:
  /// Returns the function that `op` may hand its results to, or null.
  static FunctionOpInterface getConvertible(Operation *op) {
    if (!op->getBlock() || !hasReplaceableResults(op))
      return nullptr;
    FunctionOpInterface function = getEnclosingFunction(op);
    if (!function || function.isExternal() || !haveArgumentTypes(op, function))
      return nullptr;
    return function;
  }

  /// The symbol uses of the module at the last `beforeReduction`: a function
  /// that something refers to keeps its signature.
  SymbolUserIndex index;
};

} // namespace

void kelvo::reductions::addValueToArgument(MLIRContext *context,
                                           ReducePatternSet &patterns) {
  patterns.add<ValueToArgument, benefit::ValueToArgument>();
}
