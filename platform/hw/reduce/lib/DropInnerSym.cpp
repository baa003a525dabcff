//===- DropInnerSym.cpp - Remove inner symbols nothing names ----*- C++ -*-===//

#include "DropInnerSym.h"

#include "hw/InnerSymbolTable.h"
#include "mlir/IR/SymbolTable.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::hw;

/// Returns the name of the nearest strict ancestor of `op` that has a symbol
/// name, the scope of its inner symbol, or null.
static StringAttr getInnerSymbolScope(Operation *op) {
  for (Operation *parent = op->getParentOp(); parent;
       parent = parent->getParentOp())
    if (auto name = dyn_cast_or_null<StringAttr>(
            parent->getAttr(SymbolTable::getSymbolAttrName())))
      return name;
  return nullptr;
}

void DropInnerSymReduction::beforeReduction(ModuleOp module) {
  useIndex = reduce::InnerSymbolUses(module.getOperation());
}

bool DropInnerSymReduction::canDrop(Operation *op) const {
  if (!op->hasAttr(InnerSymbolTable::kInnerSymAttrName))
    return false;
  // Asked directly rather than through `hasInnerRef(op)`, which looks at the
  // symbol name instead of the inner symbol of an operation that has both.
  StringAttr innerName = InnerSymbolTable::getInnerSymbol(op);
  StringAttr scope = innerName ? getInnerSymbolScope(op) : nullptr;
  return !scope || !useIndex.hasInnerRef(scope, innerName);
}

uint64_t DropInnerSymReduction::match(Operation *op) {
  return canDrop(op) ? 1 : 0;
}

/// Removes the "inner_sym" of `op` wherever the lookup rule finds it.
/// `Operation::removeAttr` clears an inherent attribute kept as a property
/// and erases an entry of the attribute dictionary, but an unregistered
/// operation keeps its properties as a dictionary, where it would leave the
/// name behind with a null value; that dictionary is rebuilt without it.
static void removeInnerSymbol(Operation *op) {
  StringAttr name =
      StringAttr::get(op->getContext(), InnerSymbolTable::kInnerSymAttrName);
  auto properties =
      op->isRegistered() || !op->getPropertiesStorageSize()
          ? DictionaryAttr()
          : dyn_cast_or_null<DictionaryAttr>(op->getPropertiesAsAttribute());
  if (!properties || !properties.contains(name)) {
    op->removeAttr(name);
    return;
  }
  NamedAttrList kept(properties);
  kept.erase(name);
  // Setting the properties of an unregistered operation cannot fail.
  (void)op->setPropertiesFromAttribute(kept.getDictionary(op->getContext()),
                                       /*emitError=*/nullptr);
}

LogicalResult DropInnerSymReduction::rewrite(Operation *op) {
  if (canDrop(op))
    removeInnerSymbol(op);
  return success();
}
