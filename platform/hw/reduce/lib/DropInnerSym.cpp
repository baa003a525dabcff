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

LogicalResult DropInnerSymReduction::rewrite(Operation *op) {
  // `removeAttr` clears an inherent attribute kept as a property and erases
  // one held in the dictionary otherwise, the same rule `hasAttr` follows.
  if (canDrop(op))
    op->removeAttr(InnerSymbolTable::kInnerSymAttrName);
  return success();
}
