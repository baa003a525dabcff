//===- InnerSymbolTable.cpp - Inner symbols of operations -------*- C++ -*-===//

#include "hw/InnerSymbolTable.h"

using namespace mlir;

StringAttr kelvo::hw::InnerSymbolTable::getInnerSymbol(Operation *op) {
  // Operation::getAttr gives an inherent attribute precedence over the
  // dictionary, which is the lookup rule inner symbols follow.
  return llvm::dyn_cast_or_null<StringAttr>(op->getAttr(kInnerSymAttrName));
}
