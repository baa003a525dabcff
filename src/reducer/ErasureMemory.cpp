//===- ErasureMemory.cpp - Erasures a rejected one rules out --------------===//

#include "reducer/ErasureMemory.h"

#include "mlir/IR/SymbolTable.h"

using namespace mlir;
using namespace kelvo::reducer;

SymbolNameSet ErasureMemory::topLevelSymbols(ModuleOp module) {
  SymbolNameSet names;
  for (Operation &op : *module.getBody())
    if (auto name =
            op.getAttrOfType<StringAttr>(SymbolTable::getSymbolAttrName()))
      names.insert(name);
  return names;
}

SharedSymbolNames ErasureMemory::erasedFrom(ModuleOp base,
                                            const SymbolNameSet &remaining) {
  auto erased = std::make_shared<SymbolNameSet>();
  for (StringAttr name : topLevelSymbols(base))
    if (!remaining.contains(name))
      erased->insert(name);
  return erased;
}

bool ErasureMemory::rulesOut(const SymbolNameSet &remaining) const {
  return llvm::any_of(rejected, [&](const SharedSymbolNames &erased) {
    return llvm::none_of(
        *erased, [&](StringAttr name) { return remaining.contains(name); });
  });
}
