//===- PruneFunctionResults.cpp - Erase results no call uses ----*- C++ -*-===//
//
// Erases a result of a function that no call uses: from the function's type,
// from the operands of its return-like terminators and from every call, which
// is rebuilt without that result. An "llvm.func" has one result type, which
// becomes void. A function qualifies when it is a top-level symbol that only
// calls refer to and every block of its body ends in a return-like terminator
// or a branch. Public functions qualify too, as for argument pruning: every
// call is in the module.
//
// Each result is offered twice. First alone: what computed it stays, for the
// pruners to take later, since it may be the very behaviour (a loop that
// crashes a pass whatever uses its result). Then, where the returned value
// has a producer that only returns use, together with the producers this
// leaves unused: a second try that the search reaches only after the first
// was rejected, and that cuts in one test what the pruners would cut later.
//
// The reduction matches the top-level module, one match per (function,
// result, way), so that a candidate finds all calls in one walk; the match
// index holds the result in its upper part and the way in its lowest bit.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "mlir/Dialect/LLVMIR/LLVMDialect.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/ControlFlowInterfaces.h"
#include "mlir/Interfaces/FunctionInterfaces.h"
#include "reduce/ReductionUtils.h"
#include "llvm/ADT/BitVector.h"
#include "llvm/ADT/STLExtras.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether the blocks of `function`'s body end in terminators whose
/// operands can follow the results: return-like ones with one plain operand
/// per result, or branches, which return nothing.
static bool hasPrunableReturns(FunctionOpInterface function) {
  if (function.isExternal())
    return true;
  unsigned numResults = function.getNumResults();
  return llvm::all_of(function.getFunctionBody(), [&](Block &block) {
    Operation *terminator = block.empty() ? nullptr : &block.back();
    if (!terminator || !terminator->hasTrait<OpTrait::IsTerminator>())
      return false;
    if (terminator->hasTrait<OpTrait::ReturnLike>())
      return terminator->getNumOperands() == numResults &&
             !terminator->hasTrait<OpTrait::AttrSizedOperandSegments>();
    return isa<BranchOpInterface>(terminator);
  });
}

/// The two ways of dropping a result.
enum class Way : unsigned { Alone = 0, WithProducers = 1 };

static uint64_t encodeEntry(unsigned result, Way way) {
  return uint64_t(result) << 1 | unsigned(way);
}
static unsigned resultOfEntry(uint64_t entry) { return unsigned(entry >> 1); }
static Way wayOfEntry(uint64_t entry) { return Way(entry & 1); }

/// Returns whether the type of `function` can do without result `index`
/// (some function types cannot, e.g. those with exactly one result); the one
/// result of an "llvm.func" becomes void.
static bool canDropResult(FunctionOpInterface function, unsigned index) {
  if (isa<LLVM::LLVMFuncOp>(function))
    return index == 0 && function.getNumResults() == 1;
  llvm::BitVector erased(function.getNumResults());
  erased.set(index);
  return bool(function.getTypeWithoutResults(erased));
}

/// Returns whether some return of `function` hands out, as result `index`,
/// a value whose producer only return-like terminators use: dropping the
/// result with its producers then cuts more than dropping it alone.
static bool hasProducerOnlyReturned(FunctionOpInterface function,
                                    unsigned index) {
  if (function.isExternal())
    return false;
  for (Block &block : function.getFunctionBody()) {
    Operation *terminator = &block.back();
    if (!terminator->hasTrait<OpTrait::ReturnLike>())
      continue;
    Operation *producer = terminator->getOperand(index).getDefiningOp();
    if (producer && llvm::all_of(producer->getUsers(), [](Operation *user) {
          return user->hasTrait<OpTrait::ReturnLike>();
        }))
      return true;
  }
  return false;
}

/// Erases the results set in `erased` from the type of `function`.
static LogicalResult eraseResultTypes(FunctionOpInterface function,
                                      const llvm::BitVector &erased) {
  auto llvmFunction = dyn_cast<LLVM::LLVMFuncOp>(function.getOperation());
  if (!llvmFunction)
    return function.eraseResults(erased);
  LLVM::LLVMFunctionType type = llvmFunction.getFunctionType();
  llvmFunction.setFunctionType(LLVM::LLVMFunctionType::get(
      LLVM::LLVMVoidType::get(function->getContext()), type.getParams(),
      type.isVarArg()));
  llvmFunction.setResAttrsAttr(nullptr);
  return success();
}

/// Returns whether `call` can be rebuilt with fewer results.
static bool isRebuildable(CallOpInterface call, unsigned numResults) {
  return call->getNumResults() == numResults && call->getNumRegions() == 0 &&
         call->getNumSuccessors() == 0 &&
         !call->hasTrait<OpTrait::AttrSizedResultSegments>();
}

/// Returns the elements of `attrs` at the positions not set in `erased`, or
/// `attrs` itself when it is null or does not have one entry per position.
static ArrayAttr withoutErased(ArrayAttr attrs, const llvm::BitVector &erased) {
  if (!attrs || attrs.size() != erased.size())
    return attrs;
  SmallVector<Attribute> kept;
  for (auto [index, attr] : llvm::enumerate(attrs))
    if (!erased.test(index))
      kept.push_back(attr);
  return ArrayAttr::get(attrs.getContext(), kept);
}

/// Replaces `call` by a copy, with the same operands, attributes and
/// properties, that lacks the results set in `erased`, which are unused.
static void rebuildCall(CallOpInterface call, const llvm::BitVector &erased,
                        Reduction &reduction) {
  SmallVector<Type> types;
  SmallVector<Value> kept;
  for (OpResult result : call->getResults()) {
    if (erased.test(result.getResultNumber()))
      continue;
    types.push_back(result.getType());
    kept.push_back(result);
  }
  Operation *rebuilt = Operation::create(
      call->getLoc(), call->getName(), types, call->getOperands(),
      NamedAttrList(call->getRawDictionaryAttrs()),
      call->getPropertiesStorage(), /*successors=*/{}, /*numRegions=*/0);
  call->getBlock()->getOperations().insert(Block::iterator(call), rebuilt);
  auto newCall = cast<CallOpInterface>(rebuilt);
  if (ArrayAttr resAttrs = newCall.getResAttrsAttr())
    newCall.setResAttrsAttr(withoutErased(resAttrs, erased));
  for (auto [oldValue, newValue] : llvm::zip_equal(kept, rebuilt->getResults()))
    oldValue.replaceAllUsesWith(newValue);
  eraseReported(call, reduction);
}

/// Erases the operands at the positions set in `erased` from the return-like
/// terminators of `function`'s body; the producers of those set in
/// `withProducers` go to `worklist`.
static void eraseReturnedValues(FunctionOpInterface function,
                                const llvm::BitVector &erased,
                                const llvm::BitVector &withProducers,
                                SmallVectorImpl<Operation *> &worklist) {
  if (function.isExternal())
    return;
  for (Block &block : function.getFunctionBody()) {
    Operation *terminator = block.getTerminator();
    if (!terminator->hasTrait<OpTrait::ReturnLike>())
      continue;
    for (unsigned index : withProducers.set_bits())
      worklist.push_back(terminator->getOperand(index).getDefiningOp());
    terminator->eraseOperands(erased);
  }
}

namespace {

class PruneFunctionResults : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    index = SymbolUserIndex(module);
  }

  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (!op || op != index.getModule())
      return;
    SmallVector<uint64_t> alone, withProducers;
    for (auto [position, topLevel] :
         llvm::enumerate(getTopLevelOps(cast<ModuleOp>(op)))) {
      auto function = dyn_cast<FunctionOpInterface>(topLevel);
      if (!function || !isPrunable(function))
        continue;
      ArrayRef<CallOpInterface> calls = index.getCalls(getSymbolName(function));
      for (unsigned result = 0, e = function.getNumResults(); result != e;
           ++result) {
        if (!canDropResult(function, result) ||
            llvm::any_of(calls, [&](CallOpInterface call) {
              return !call->getResult(result).use_empty();
            }))
          continue;
        alone.push_back(packMatchId(position, encodeEntry(result, Way::Alone)));
        if (hasProducerOnlyReturned(function, result))
          withProducers.push_back(
              packMatchId(position, encodeEntry(result, Way::WithProducers)));
      }
    }
    // Every result alone comes first, so that the search tries them all
    // before it tries any result with its producers.
    for (uint64_t id : alone)
      addMatch(1, id);
    for (uint64_t id : withProducers)
      addMatch(1, id);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "prune-function-results"; }

private:
  /// Returns whether the results of `function` may change: only calls refer
  /// to it, each can be rebuilt and holds no copy of its type, and its
  /// returns can follow.
  bool isPrunable(FunctionOpInterface function) const {
    StringAttr name = getSymbolName(function);
    if (!name || index.hasNonCallUse(name) || !hasPrunableReturns(function))
      return false;
    return llvm::all_of(index.getCalls(name), [&](CallOpInterface call) {
      return isRebuildable(call, function.getNumResults()) &&
             !namesCalleeType(call, function);
    });
  }

  SymbolUserIndex index;
};

} // namespace

LogicalResult PruneFunctionResults::rewriteMatches(Operation *op,
                                                   ArrayRef<uint64_t> ids) {
  auto module = dyn_cast<ModuleOp>(op);
  if (!module)
    return failure();
  // Entries count two per result; a result chosen both ways goes alone.
  ChosenEntries chosen = groupChosenEntries(
      module, ids,
      [](FunctionOpInterface function) { return 2 * function.getNumResults(); },
      [](FunctionOpInterface, unsigned) { return true; });
  ChosenEntries erased;
  llvm::DenseMap<Operation *, llvm::BitVector> withProducers;
  for (auto &[function, entries] : chosen) {
    unsigned numResults = entries.size() / 2;
    llvm::BitVector &results = erased[function];
    results.resize(numResults);
    llvm::BitVector &pruned = withProducers[function];
    pruned.resize(numResults);
    for (unsigned entry : entries.set_bits())
      results.set(resultOfEntry(entry));
    for (unsigned entry : entries.set_bits())
      if (wayOfEntry(entry) == Way::WithProducers &&
          !entries.test(encodeEntry(resultOfEntry(entry), Way::Alone)))
        pruned.set(resultOfEntry(entry));
  }
  CallsByCallee calls = collectCallsOf(module, erased);
  // Every call is checked before anything changes, so that a candidate is
  // either rewritten whole or left alone.
  for (auto &[function, results] : erased)
    for (CallOpInterface call : calls.lookup(getSymbolName(function)))
      if (!isRebuildable(call, results.size()) ||
          llvm::any_of(results.set_bits(), [&](unsigned index) {
            return !call->getResult(index).use_empty();
          }))
        return failure();

  // All calls are rebuilt before any return changes: a return may hand on a
  // call's result, and the producers that the returns free are pruned last.
  for (auto &[function, results] : erased)
    for (CallOpInterface call : calls.lookup(getSymbolName(function)))
      rebuildCall(call, results, *this);
  SmallVector<Operation *> worklist;
  for (auto &[function, results] : erased) {
    auto functionOp = cast<FunctionOpInterface>(function);
    eraseReturnedValues(functionOp, results, withProducers[function], worklist);
    if (failed(eraseResultTypes(functionOp, results)))
      return failure();
  }
  reduce::pruneUnusedOps(worklist, *this);
  return success();
}

void kelvo::reductions::addPruneFunctionResults(MLIRContext *context,
                                                ReducePatternSet &patterns) {
  patterns.add<PruneFunctionResults, benefit::PruneFunctionResults>();
}
