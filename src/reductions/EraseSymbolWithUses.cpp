//===- EraseSymbolWithUses.cpp - Erase a function and its calls -*- C++ -*-===//
//
// Erases a callable symbol of the top-level module (a "func.func", an
// "hw.module", any other dialect's function-like) together with every call
// of it; the calls' used results become zero constants, or "ub.poison" where
// the type has no zero. Only symbols whose symbol table is the top-level
// module are considered, and only when calls are all that refer to them:
// any other reference (an attribute, a type, a nested or inner reference, an
// unregistered operation) would be left dangling.
//
// The reduction matches the top-level module, one match per symbol, so that
// a candidate finds the calls of all its chosen symbols in one walk.
//
//===----------------------------------------------------------------------===//

#include "reductions/ReductionSupport.h"
#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/UB/IR/UBOps.h"
#include "reduce/ReductionUtils.h"
#include "llvm/ADT/STLExtras.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Hands the used results of `call` to zero constants, or poison, built just
/// before it; the new constants go to `worklist` in case their users go too.
static void replaceResultsByConstants(CallOpInterface call,
                                      SmallVectorImpl<Operation *> &worklist) {
  OpBuilder builder(call);
  for (OpResult result : call->getResults()) {
    if (result.use_empty())
      continue;
    Value constant =
        createZeroConstant(builder, call.getLoc(), result.getType());
    if (!constant)
      constant = createPoison(builder, call.getLoc(), result.getType());
    result.replaceAllUsesWith(constant);
    worklist.push_back(constant.getDefiningOp());
  }
}

namespace {

class EraseSymbolWithUses : public Reduction {
public:
  explicit EraseSymbolWithUses(MLIRContext *context) {
    context->getOrLoadDialect<arith::ArithDialect>();
    context->getOrLoadDialect<ub::UBDialect>();
  }

  void beforeReduction(ModuleOp module) override {
    index = SymbolUserIndex(module);
    innerUses = reduce::InnerSymbolUses(module.getOperation());
  }

  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (!op || op != index.getModule())
      return;
    for (auto [position, symbol] :
         llvm::enumerate(getTopLevelOps(cast<ModuleOp>(op))))
      if (isErasable(symbol))
        addMatch(1, position);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "erase-symbol-with-uses"; }

private:
  /// Returns whether `symbol`, a top-level operation of the indexed module,
  /// can go together with its calls.
  bool isErasable(Operation *symbol) const {
    StringAttr name = getSymbolName(symbol);
    if (!name || !isa<CallableOpInterface>(symbol) ||
        !isa<SymbolOpInterface>(symbol) || symbol->getNumResults() != 0 ||
        index.hasForeignNonCallUse(name))
      return false;
    // An inner reference to a call would dangle once the call is gone, and
    // a block would lose its terminator with a call that ends it.
    return llvm::none_of(index.getCalls(name), [&](CallOpInterface call) {
      return innerUses.hasInnerRef(call.getOperation()) ||
             call->hasTrait<OpTrait::IsTerminator>();
    });
  }

  SymbolUserIndex index;
  reduce::InnerSymbolUses innerUses;
};

} // namespace

LogicalResult EraseSymbolWithUses::rewriteMatches(Operation *op,
                                                  ArrayRef<uint64_t> ids) {
  auto module = dyn_cast<ModuleOp>(op);
  if (!module)
    return failure();
  SmallVector<Operation *> topLevel = getTopLevelOps(module);
  SmallVector<Operation *> symbols;
  SmallVector<StringAttr> names;
  llvm::DenseSet<StringAttr> nameSet;
  llvm::DenseSet<Operation *> doomed;
  for (uint64_t id : ids) {
    if (id >= topLevel.size())
      continue;
    Operation *symbol = topLevel[id];
    StringAttr name = getSymbolName(symbol);
    if (!name || !isa<CallableOpInterface>(symbol) ||
        !doomed.insert(symbol).second)
      continue;
    symbols.push_back(symbol);
    names.push_back(name);
    nameSet.insert(name);
  }

  // Calls inside the doomed symbols go with them.
  CallsByCallee calls = collectCalls(module, nameSet, doomed);
  SmallVector<Operation *> worklist;
  llvm::DenseSet<Operation *> erasedCalls;
  // Every call loses its users before any is erased, so that no erased call
  // is the producer of another one's operand when it goes.
  for (StringAttr name : names)
    for (CallOpInterface call : calls.lookup(name)) {
      replaceResultsByConstants(call, worklist);
      erasedCalls.insert(call.getOperation());
    }
  for (StringAttr name : names)
    for (CallOpInterface call : calls.lookup(name)) {
      for (Value operand : call->getOperands())
        if (Operation *producer = operand.getDefiningOp())
          if (!erasedCalls.contains(producer))
            worklist.push_back(producer);
      eraseReported(call, *this);
    }
  for (Operation *symbol : symbols)
    eraseReported(symbol, *this);
  reduce::pruneUnusedOps(worklist, *this);
  return success();
}

void kelvo::reductions::addEraseSymbolWithUses(MLIRContext *context,
                                               ReducePatternSet &patterns) {
  patterns.add<EraseSymbolWithUses, benefit::EraseSymbolWithUses>(context);
}
