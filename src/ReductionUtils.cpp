//===- ReductionUtils.cpp - Helpers for writing reductions ------*- C++ -*-===//

#include "reduce/ReductionUtils.h"

#include "hw/InnerSymbolTable.h"
#include "mlir/IR/AttrTypeSubElements.h"
#include "mlir/IR/SymbolTable.h"
#include "reduce/Reduction.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SmallPtrSet.h"
#include "llvm/ADT/StringSet.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reduce;

//===----------------------------------------------------------------------===//
// Operation pruning
//===----------------------------------------------------------------------===//

/// Records the operations nested in `op` in `erased`: erasing `op` destroys
/// them too, and the worklist may still point at them.
static void markNestedAsErased(Operation *op,
                               SmallPtrSetImpl<Operation *> &erased) {
  if (op->getNumRegions() == 0)
    return;
  op->walk([&](Operation *nested) {
    if (nested != op)
      erased.insert(nested);
  });
}

void kelvo::reduce::pruneUnusedOps(SmallVectorImpl<Operation *> &worklist,
                                   Reduction &reduction) {
  if (worklist.empty())
    return;

  // Entries may point at operations that this call has already destroyed, so
  // an entry's address is checked against this set before anything of the
  // operation is read.
  SmallPtrSet<Operation *, 4> erased;
  while (!worklist.empty()) {
    Operation *op = worklist.pop_back_val();
    if (!op || erased.contains(op))
      continue;
    if (!op->use_empty() ||
        op->hasAttr(hw::InnerSymbolTable::kInnerSymAttrName))
      continue;

    erased.insert(op);
    // Producers are pushed once per operand, without filtering: a producer
    // with several erased users is only free once the last of them is gone,
    // and the copy pushed by that user is the one that finds it so.
    for (Value operand : op->getOperands())
      if (Operation *producer = operand.getDefiningOp())
        worklist.push_back(producer);
    markNestedAsErased(op, erased);
    // Only `op` is reported; a hook that needs what it holds walks it.
    if (reduction.opErasedHook)
      reduction.opErasedHook(op);
    op->erase();
  }
}

void kelvo::reduce::pruneUnusedOps(Operation *op, Reduction &reduction) {
  SmallVector<Operation *> worklist{op};
  pruneUnusedOps(worklist, reduction);
}

//===----------------------------------------------------------------------===//
// InnerSymbolUses
//===----------------------------------------------------------------------===//

/// Returns the symbol name of `op`, or null when its "sym_name" is missing,
/// unset or not a string.
static StringAttr getSymbolName(Operation *op) {
  return dyn_cast_or_null<StringAttr>(
      op->getAttr(SymbolTable::getSymbolAttrName()));
}

/// Records, through `record`, every attribute that a post-order walk of
/// `element` reaches. A walker caches what it has seen, so each walked value
/// gets a fresh one; the sets absorb the duplicates that repeated attributes
/// give.
template <typename T>
static void walkWithFreshWalker(T element,
                                llvm::function_ref<void(Attribute)> record) {
  AttrTypeWalker walker;
  walker.addWalk([&](Attribute attr) {
    record(attr);
    return WalkResult::advance();
  });
  walker.walk<WalkOrder::PostOrder>(element);
}

// Building a walker costs far more than recording, so values of builtin kinds
// whose parts are known are opened here: scalars and flat references, whose
// walk visits nothing but themselves, nested references, arrays,
// dictionaries, and the shaped, tuple and function types; an inner reference
// is opened through the parts its dialect lists. What is recorded is what the
// walk would reach; every other value gets a walker of its own.
void InnerSymbolUses::walkReferences(Attribute attr) {
  if (isa<StringAttr, IntegerAttr, FloatAttr, UnitAttr, FlatSymbolRefAttr>(
          attr))
    return addReference(attr);
  if (auto array = dyn_cast<ArrayAttr>(attr)) {
    for (Attribute element : array)
      walkReferences(element);
    return;
  }
  if (auto dictionary = dyn_cast<DictionaryAttr>(attr)) {
    for (NamedAttribute entry : dictionary)
      walkReferences(entry.getValue());
    return;
  }
  // The parts of a nested reference are flat references of their own.
  if (auto symbolRef = dyn_cast<SymbolRefAttr>(attr)) {
    for (FlatSymbolRefAttr part : symbolRef.getNestedReferences())
      addReference(part);
    return addReference(attr);
  }
  // An inner reference's parts are whatever the hardware dialect lists.
  if (auto innerRef = dyn_cast<hw::InnerRefAttr>(attr)) {
    innerRef.walkImmediateSubElements(
        [&](Attribute part) { walkReferences(part); },
        [&](Type part) { walkReferences(part); });
    return addReference(attr);
  }
  walkWithFreshWalker(attr, [&](Attribute nested) { addReference(nested); });
}

void InnerSymbolUses::walkReferences(Type type) {
  if (isa<IntegerType, IndexType, FloatType, NoneType>(type))
    return;
  if (auto tensor = dyn_cast<RankedTensorType>(type)) {
    walkReferences(tensor.getElementType());
    if (Attribute encoding = tensor.getEncoding())
      walkReferences(encoding);
    return;
  }
  if (auto memref = dyn_cast<MemRefType>(type)) {
    walkReferences(memref.getElementType());
    walkReferences(Attribute(memref.getLayout()));
    if (Attribute memorySpace = memref.getMemorySpace())
      walkReferences(memorySpace);
    return;
  }
  if (isa<VectorType, UnrankedTensorType>(type))
    return walkReferences(cast<ShapedType>(type).getElementType());
  if (auto tuple = dyn_cast<TupleType>(type)) {
    for (Type element : tuple.getTypes())
      walkReferences(element);
    return;
  }
  if (auto function = dyn_cast<FunctionType>(type)) {
    for (Type element :
         llvm::concat<const Type>(function.getInputs(), function.getResults()))
      walkReferences(element);
    return;
  }
  walkWithFreshWalker(type, [&](Attribute nested) { addReference(nested); });
}

InnerSymbolUses::InnerSymbolUses(Operation *root) {
  root->walk<WalkOrder::PostOrder>([&](Operation *op) {
    for (NamedAttribute attr : op->getAttrDictionary())
      walkReferences(attr.getValue());
    // Operand types need no walk: each value's type is walked where the
    // value is defined, as a result or a block argument.
    for (Type type : op->getResultTypes())
      walkReferences(type);
    for (Region &region : op->getRegions())
      for (Block &block : region)
        for (BlockArgument arg : block.getArguments())
          walkReferences(arg.getType());
  });
}

void InnerSymbolUses::addReference(Attribute attr) {
  if (!attr)
    return;
  // A nested reference reaches its parts as flat references of their own,
  // which the walk visits separately; its root names no symbol of this tree.
  if (auto symbolRef = dyn_cast<SymbolRefAttr>(attr)) {
    if (symbolRef.getNestedReferences().empty())
      referencedSymbols.insert(symbolRef.getRootReference());
    return;
  }
  if (auto innerRef = dyn_cast<hw::InnerRefAttr>(attr)) {
    StringAttr moduleName = innerRef.getModuleRef().getRootReference();
    referencedInnerSymbols.insert({moduleName, innerRef.getName()});
    innerRefTargetModules.insert(moduleName);
  }
}

bool InnerSymbolUses::hasInnerRef(Operation *op) const {
  if (StringAttr symbolName = getSymbolName(op))
    return hasInnerRef(symbolName);

  StringAttr innerName = hw::InnerSymbolTable::getInnerSymbol(op);
  if (!innerName)
    return false;
  // Inner symbols are scoped by the nearest enclosing symbol, so no ancestor
  // beyond it is consulted.
  for (Operation *parent = op->getParentOp(); parent;
       parent = parent->getParentOp())
    if (StringAttr moduleName = getSymbolName(parent))
      return hasInnerRef(moduleName, innerName);
  return false;
}

bool InnerSymbolUses::hasInnerRef(StringAttr moduleName) const {
  return innerRefTargetModules.contains(moduleName);
}

bool InnerSymbolUses::hasInnerRef(StringAttr moduleName,
                                  StringAttr innerName) const {
  return referencedInnerSymbols.contains({moduleName, innerName});
}

bool InnerSymbolUses::hasInnerRef(hw::InnerRefAttr ref) const {
  return hasInnerRef(ref.getModuleRef().getRootReference(), ref.getName());
}

bool InnerSymbolUses::hasSymbolRef(Operation *op) const {
  StringAttr symbolName = getSymbolName(op);
  return symbolName && hasSymbolRef(symbolName);
}

bool InnerSymbolUses::hasSymbolRef(StringAttr symbolName) const {
  return referencedSymbols.contains(symbolName);
}

bool InnerSymbolUses::hasRef(Operation *op) const {
  return hasInnerRef(op) || hasSymbolRef(op);
}

bool InnerSymbolUses::hasRef(StringAttr symbolName) const {
  return hasInnerRef(symbolName) || hasSymbolRef(symbolName);
}

//===----------------------------------------------------------------------===//
// MetasyntacticNameGenerator
//===----------------------------------------------------------------------===//

// clang-format off
const char *const MetasyntacticNameGenerator::names[48] = {
    "Foo",    "Bar",    "Baz",      "Qux",    "Quux",   "Quuux",  "Quuuux", "Quz",
    "Corge",  "Grault", "Bazola",   "Ztesch", "Thud",   "Grunt",  "Bletch", "Fum",
    "Fred",   "Jim",    "Sheila",   "Barney", "Flarp",  "Zxc",    "Spqr",   "Wombat",
    "Shme",   "Bongo",  "Spam",     "Eggs",   "Snork",  "Zot",    "Blarg",  "Wibble",
    "Toto",   "Titi",   "Tata",     "Tutu",   "Pippo",  "Pluto",  "Paperino", "Aap",
    "Noot",   "Mies",   "Oogle",    "Foogle", "Boogle", "Zork",   "Gork",   "Bork"};
// clang-format on

const char *MetasyntacticNameGenerator::getNextName() {
  if (nextNameIndex >= std::size(names))
    nextNameIndex = 0;
  return names[nextNameIndex++];
}

llvm::StringRef MetasyntacticNameGenerator::getNextName(Namespace &ns) {
  return ns.newName(getNextName());
}

bool MetasyntacticNameGenerator::isMetasyntacticName(llvm::StringRef name) {
  // Built once, under the guarded initialisation of function-local statics,
  // and only read afterwards.
  static const llvm::StringSet<> nameSet = [] {
    llvm::StringSet<> set;
    for (const char *word : names)
      set.insert(word);
    return set;
  }();
  return nameSet.contains(name.substr(0, name.find('_')));
}
