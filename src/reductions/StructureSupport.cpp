//===- StructureSupport.cpp - Structure helpers -----------------*- C++ -*-===//

#include "reductions/StructureSupport.h"
#include "reductions/ReductionSupport.h"

#include "common/SharedWork.h"
#include "hw/HWAttributes.h"
#include "mlir/Dialect/LLVMIR/LLVMDialect.h"
#include "mlir/IR/AttrTypeSubElements.h"
#include "mlir/IR/SymbolTable.h"

#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether names inside `op` may be resolved in a table other than
/// the top-level module's: `op` is a symbol table, or an unregistered
/// operation with regions, which might be one.
static bool opensNestedScope(Operation *op) {
  if (op->getNumRegions() == 0)
    return false;
  return op->hasTrait<OpTrait::SymbolTable>() || !op->isRegistered();
}

StringAttr kelvo::reductions::getSymbolName(Operation *op) {
  return dyn_cast_or_null<StringAttr>(
      op->getAttr(SymbolTable::getSymbolAttrName()));
}

StringAttr kelvo::reductions::getFlatCallee(Operation *op) {
  auto call = dyn_cast<CallOpInterface>(op);
  if (!call)
    return nullptr;
  auto callee = dyn_cast_if_present<SymbolRefAttr>(call.getCallableForCallee());
  if (!callee || !callee.getNestedReferences().empty())
    return nullptr;
  return callee.getRootReference();
}

bool kelvo::reductions::namesCalleeType(CallOpInterface call,
                                        FunctionOpInterface callee) {
  Type type = callee.getFunctionType();
  return llvm::any_of(call->getAttrDictionary(), [&](NamedAttribute attr) {
    auto typeAttr = dyn_cast<TypeAttr>(attr.getValue());
    return typeAttr && typeAttr.getValue() == type;
  });
}

Type kelvo::reductions::getTypeWithoutArguments(FunctionOpInterface function,
                                                const llvm::BitVector &erased) {
  auto llvmFunction = dyn_cast<LLVM::LLVMFuncOp>(function.getOperation());
  if (!llvmFunction)
    return function.getTypeWithoutArgs(erased);
  LLVM::LLVMFunctionType type = llvmFunction.getFunctionType();
  SmallVector<Type> params;
  for (auto [index, param] : llvm::enumerate(type.getParams()))
    if (!erased.test(index))
      params.push_back(param);
  return LLVM::LLVMFunctionType::get(type.getReturnType(), params,
                                     type.isVarArg());
}

LogicalResult kelvo::reductions::eraseArguments(FunctionOpInterface function,
                                                const llvm::BitVector &erased) {
  Type type = getTypeWithoutArguments(function, erased);
  if (!type)
    return failure();
  function_interface_impl::eraseFunctionArguments(function, erased, type);
  return success();
}

bool kelvo::reductions::canTypeDropArgument(FunctionOpInterface function,
                                            unsigned index) {
  llvm::BitVector erased(function.getNumArguments());
  erased.set(index);
  return bool(getTypeWithoutArguments(function, erased));
}

FailureOr<BlockArgument>
kelvo::reductions::appendArgument(FunctionOpInterface function, Type type,
                                  Location loc) {
  unsigned index = function.getNumArguments();
  Type newType;
  if (auto llvmFunction = dyn_cast<LLVM::LLVMFuncOp>(function.getOperation())) {
    if (!LLVM::isCompatibleType(type))
      return failure();
    LLVM::LLVMFunctionType oldType = llvmFunction.getFunctionType();
    SmallVector<Type> params(oldType.getParams());
    params.push_back(type);
    newType = LLVM::LLVMFunctionType::get(oldType.getReturnType(), params,
                                          oldType.isVarArg());
  } else {
    newType = function.getTypeWithArgsAndResults({index}, {type}, {}, {});
  }
  if (!newType)
    return failure();
  function_interface_impl::insertFunctionArguments(
      function, {index}, {type}, /*argAttrs=*/{}, {loc}, index, newType);
  return function.getArgument(index);
}

SmallVector<unsigned>
kelvo::reductions::getChosenPositions(ArrayRef<uint64_t> ids,
                                      size_t numPositions) {
  SmallVector<unsigned> chosen;
  for (uint64_t id : ids)
    if (id < numPositions)
      chosen.push_back(unsigned(id));
  return chosen;
}

SmallVector<Operation *> kelvo::reductions::getTopLevelOps(ModuleOp module) {
  SmallVector<Operation *> ops;
  for (Operation &op : *module.getBody())
    ops.push_back(&op);
  return ops;
}

//===----------------------------------------------------------------------===//
// SymbolUserIndex
//===----------------------------------------------------------------------===//

SymbolUserIndex::SymbolUserIndex(ModuleOp moduleOp)
    : module(moduleOp.getOperation()) {
  visit(module, /*owner=*/nullptr, /*inTopScope=*/true);
  // The top-level operations are indexed on the context's threads, each
  // batch into an index of its own. Merged in their order, the batches keep
  // every symbol's calls in walk order.
  constexpr size_t opsPerBatch = 64;
  SmallVector<Operation *> topLevel = getTopLevelOps(moduleOp);
  if (topLevel.size() <= opsPerBatch ||
      !module->getContext()->isMultithreadingEnabled()) {
    for (Operation *op : topLevel)
      indexTopLevel(*op);
    walked.clear();
    return;
  }
  std::vector<SymbolUserIndex> batches((topLevel.size() + opsPerBatch - 1) /
                                       opsPerBatch);
  shareOut(module->getContext(), topLevel.size(), opsPerBatch,
           [&](size_t begin, size_t end) {
             SymbolUserIndex &batch = batches[begin / opsPerBatch];
             for (size_t i = begin; i < end; ++i)
               batch.indexTopLevel(*topLevel[i]);
           });
  walked.clear();
  for (SymbolUserIndex &batch : batches)
    for (auto &[symbol, found] : batch.users) {
      Users &entry = users[symbol];
      entry.calls.append(found.calls);
      entry.foreignNonCall |= found.foreignNonCall;
      entry.selfNonCall |= found.selfNonCall;
      entry.inside |= found.inside;
    }
}

void SymbolUserIndex::indexTopLevel(Operation &topLevel) {
  StringAttr owner = getSymbolName(&topLevel);
  topLevel.walk<WalkOrder::PreOrder>([&](Operation *op) {
    visit(op, owner, /*inTopScope=*/true);
    if (!opensNestedScope(op))
      return WalkResult::advance();
    // Below a nested scope a name may mean another symbol, so whatever is
    // found there counts against the top-level symbol of that name.
    for (Region &region : op->getRegions())
      region.walk([&](Operation *nested) { visit(nested, owner, false); });
    return WalkResult::skip();
  });
}

void SymbolUserIndex::visit(Operation *op, StringAttr owner, bool inTopScope) {
  StringAttr callee = inTopScope ? getFlatCallee(op) : nullptr;
  Attribute calleeRef;
  if (callee)
    calleeRef = FlatSymbolRefAttr::get(callee);
  bool calleeSeen = false;
  auto visitAttribute = [&](Attribute value) {
    // The first attribute that is exactly the callee reference is the call's
    // own use; any further mention is something else.
    if (callee && !calleeSeen && value == calleeRef) {
      calleeSeen = true;
      return;
    }
    recordNonCallUses(value, owner);
  };
  // What the attribute dictionary holds, without building it: the
  // discardable attributes and, where the operation keeps them in its
  // properties, the inherent ones.
  for (NamedAttribute attr : op->getRawDictionaryAttrs())
    visitAttribute(attr.getValue());
  if (op->getPropertiesStorageSize()) {
    NamedAttrList inherent;
    op->getName().populateInherentAttrs(op, inherent);
    for (NamedAttribute attr : inherent)
      visitAttribute(attr.getValue());
  }
  for (Type type : op->getResultTypes())
    recordNonCallUses(type, owner);
  for (Region &region : op->getRegions())
    for (Block &block : region)
      for (BlockArgument arg : block.getArguments())
        recordNonCallUses(arg.getType(), owner);

  if (calleeSeen)
    users[callee].calls.push_back(cast<CallOpInterface>(op));
  else if (callee)
    // The callee lives where the attribute dictionary does not show it.
    users[callee].foreignNonCall = true;
}

template <typename T>
void SymbolUserIndex::recordNonCallUses(T element, StringAttr owner) {
  auto [found, isNew] = walked.try_emplace(element.getAsOpaquePointer());
  if (isNew)
    found->second = findReferences(element);
  for (const Reference &reference : found->second) {
    Users &entry = users[reference.symbol];
    if (reference.symbol == owner)
      entry.selfNonCall = true;
    else
      entry.foreignNonCall = true;
    entry.inside |= reference.inside;
  }
}

template <typename T>
SmallVector<SymbolUserIndex::Reference, 0>
SymbolUserIndex::findReferences(T element) {
  SmallVector<Reference, 0> references;
  // A walker caches what it has seen, so each element gets a fresh one.
  AttrTypeWalker walker;
  walker.addWalk([&](Attribute attr) {
    if (auto symbolRef = dyn_cast<SymbolRefAttr>(attr)) {
      // Only the root names a symbol of the top level; the nested parts
      // name symbols inside it.
      references.push_back({symbolRef.getRootReference(),
                            !symbolRef.getNestedReferences().empty()});
      return WalkResult::skip();
    }
    if (auto innerRef = dyn_cast<hw::InnerRefAttr>(attr)) {
      references.push_back({innerRef.getModule(), /*inside=*/true});
      return WalkResult::skip();
    }
    return WalkResult::advance();
  });
  walker.walk<WalkOrder::PreOrder>(element);
  return references;
}

const SymbolUserIndex::Users *SymbolUserIndex::lookup(StringAttr symbol) const {
  auto it = users.find(symbol);
  return it == users.end() ? nullptr : &it->second;
}

ArrayRef<CallOpInterface> SymbolUserIndex::getCalls(StringAttr symbol) const {
  const Users *entry = lookup(symbol);
  return entry ? ArrayRef<CallOpInterface>(entry->calls)
               : ArrayRef<CallOpInterface>();
}

bool SymbolUserIndex::hasForeignNonCallUse(StringAttr symbol) const {
  const Users *entry = lookup(symbol);
  return entry && entry->foreignNonCall;
}

bool SymbolUserIndex::hasNonCallUse(StringAttr symbol) const {
  const Users *entry = lookup(symbol);
  return entry && (entry->foreignNonCall || entry->selfNonCall);
}

bool SymbolUserIndex::hasReferenceInside(StringAttr symbol) const {
  const Users *entry = lookup(symbol);
  return entry && entry->inside;
}

//===----------------------------------------------------------------------===//
// Finding calls in a candidate
//===----------------------------------------------------------------------===//

ChosenEntries kelvo::reductions::groupChosenEntries(
    ModuleOp module, ArrayRef<uint64_t> ids,
    llvm::function_ref<unsigned(FunctionOpInterface)> numEntries,
    llvm::function_ref<bool(FunctionOpInterface, unsigned)> isChosenStill) {
  SmallVector<Operation *> topLevel = getTopLevelOps(module);
  ChosenEntries chosen;
  for (uint64_t id : ids) {
    uint64_t position = getMatchPosition(id), entry = getMatchIndex(id);
    if (position >= topLevel.size())
      continue;
    auto function = dyn_cast<FunctionOpInterface>(topLevel[position]);
    if (!function || entry >= numEntries(function) ||
        !isChosenStill(function, entry))
      continue;
    llvm::BitVector &entries = chosen[function];
    entries.resize(numEntries(function));
    entries.set(entry);
  }
  return chosen;
}

CallsByCallee kelvo::reductions::collectCallsOf(ModuleOp module,
                                                const ChosenEntries &chosen) {
  llvm::DenseSet<StringAttr> names;
  for (auto &entry : chosen)
    names.insert(getSymbolName(entry.first));
  return collectCalls(module, names);
}

LogicalResult kelvo::reductions::eraseChosenArguments(
    ModuleOp module, const ChosenEntries &chosen,
    SmallVectorImpl<Operation *> &worklist,
    function_ref<void(FunctionOpInterface, const llvm::BitVector &)>
        beforeErasing) {
  CallsByCallee calls = collectCallsOf(module, chosen);
  for (auto &[function, args] : chosen) {
    if (!getTypeWithoutArguments(cast<FunctionOpInterface>(function), args))
      return failure();
    for (CallOpInterface call : calls.lookup(getSymbolName(function)))
      if (call.getArgOperands().size() != args.size())
        return failure();
  }
  for (auto &[function, args] : chosen) {
    auto functionOp = cast<FunctionOpInterface>(function);
    if (beforeErasing)
      beforeErasing(functionOp, args);
    for (CallOpInterface call : calls.lookup(getSymbolName(function)))
      eraseCallOperands(call, args, worklist);
    if (failed(eraseArguments(functionOp, args)))
      return failure();
  }
  return success();
}

CallsByCallee
kelvo::reductions::collectCalls(ModuleOp module,
                                const llvm::DenseSet<StringAttr> &callees,
                                const llvm::DenseSet<Operation *> &skipped) {
  CallsByCallee calls;
  if (callees.empty())
    return calls;
  for (Operation &topLevel : *module.getBody()) {
    topLevel.walk<WalkOrder::PreOrder>([&](Operation *op) {
      if (skipped.contains(op))
        return WalkResult::skip();
      if (StringAttr callee = getFlatCallee(op))
        if (callees.contains(callee))
          calls[callee].push_back(cast<CallOpInterface>(op));
      return opensNestedScope(op) ? WalkResult::skip() : WalkResult::advance();
    });
  }
  return calls;
}

bool kelvo::reductions::hasEditableArguments(const SymbolUserIndex &index,
                                             FunctionOpInterface function) {
  StringAttr name = getSymbolName(function);
  if (!name || index.hasNonCallUse(name))
    return false;
  return llvm::all_of(index.getCalls(name), [&](CallOpInterface call) {
    return call.getArgOperands().size() == function.getNumArguments() &&
           !namesCalleeType(call, function);
  });
}

void kelvo::reductions::matchEditableArguments(
    const SymbolUserIndex &index,
    llvm::function_ref<bool(FunctionOpInterface, unsigned)> isOffered,
    llvm::function_ref<void(uint64_t, uint64_t)> addMatch) {
  for (auto [position, topLevel] :
       llvm::enumerate(getTopLevelOps(cast<ModuleOp>(index.getModule())))) {
    auto function = dyn_cast<FunctionOpInterface>(topLevel);
    if (!function || !hasEditableArguments(index, function))
      continue;
    for (unsigned arg = 0, e = function.getNumArguments(); arg != e; ++arg)
      if (isOffered(function, arg))
        addMatch(1, packMatchId(position, arg));
  }
}

/// Erases argument operand `index` of `call`. A call whose operands come in
/// segments may hand out an argument range that does not keep the segment
/// sizes up to date; they are then repaired here.
static void eraseArgOperand(CallOpInterface call, unsigned index) {
  Operation *op = call.getOperation();
  unsigned operandNumber = call.getArgOperands().getBeginOperandIndex() + index;
  call.getArgOperandsMutable().erase(index);
  if (!op->hasTrait<OpTrait::AttrSizedOperandSegments>())
    return;
  // Where `OpTrait::AttrSizedOperandSegments` keeps the sizes.
  StringRef name = "operandSegmentSizes";
  std::optional<Attribute> attr = op->getInherentAttr(name);
  auto segments = dyn_cast_if_present<DenseI32ArrayAttr>(
      attr ? *attr : op->getDiscardableAttr(name));
  if (!segments ||
      llvm::sum_of(segments.asArrayRef()) == int64_t(op->getNumOperands()))
    return;
  SmallVector<int32_t> sizes(segments.asArrayRef());
  unsigned start = 0;
  for (int32_t &size : sizes) {
    if (operandNumber < start + size) {
      --size;
      break;
    }
    start += size;
  }
  auto repaired = DenseI32ArrayAttr::get(op->getContext(), sizes);
  if (attr)
    op->setInherentAttr(StringAttr::get(op->getContext(), name), repaired);
  else
    op->setDiscardableAttr(name, repaired);
}

void kelvo::reductions::eraseCallOperands(
    CallOpInterface call, const llvm::BitVector &erased,
    SmallVectorImpl<Operation *> &worklist) {
  SmallVector<unsigned> positions(erased.set_bits());
  for (unsigned index : llvm::reverse(positions)) {
    worklist.push_back(call.getArgOperands()[index].getDefiningOp());
    eraseArgOperand(call, index);
  }
  ArrayAttr argAttrs = call.getArgAttrsAttr();
  if (!argAttrs || argAttrs.size() != erased.size())
    return;
  SmallVector<Attribute> kept;
  for (auto [index, attr] : llvm::enumerate(argAttrs))
    if (!erased.test(index))
      kept.push_back(attr);
  call.setArgAttrsAttr(ArrayAttr::get(call->getContext(), kept));
}

void kelvo::reductions::eraseReported(Operation *op, Reduction &reduction) {
  if (reduction.opErasedHook)
    reduction.opErasedHook(op);
  op->erase();
}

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

void kelvo::reductions::eraseCallsWithStandIns(
    ArrayRef<CallOpInterface> calls, Reduction &reduction,
    SmallVectorImpl<Operation *> &worklist) {
  // Every call loses its users before any is erased, so that no erased call
  // is the producer of another one's operand when it goes.
  llvm::DenseSet<Operation *> erasedCalls;
  for (CallOpInterface call : calls) {
    replaceResultsByConstants(call, worklist);
    erasedCalls.insert(call.getOperation());
  }
  for (CallOpInterface call : calls) {
    for (Value operand : call->getOperands())
      if (Operation *producer = operand.getDefiningOp())
        if (!erasedCalls.contains(producer))
          worklist.push_back(producer);
    eraseReported(call, reduction);
  }
}
