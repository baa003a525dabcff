//===- ErasureMemory.cpp - Erasures a rejected one rules out --------------===//

#include "reducer/ErasureMemory.h"

#include "mlir/IR/SymbolTable.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

/// Calls `visit` with the name of each symbol directly in `module`.
static void forEachTopLevelSymbol(ModuleOp module,
                                  llvm::function_ref<void(StringAttr)> visit) {
  for (Operation &op : *module.getBody())
    if (auto name =
            op.getAttrOfType<StringAttr>(SymbolTable::getSymbolAttrName()))
      visit(name);
}

SymbolNameSet ErasureMemory::topLevelSymbols(ModuleOp module) {
  SymbolNameSet names;
  forEachTopLevelSymbol(module, [&](StringAttr name) { names.insert(name); });
  return names;
}

SharedSymbolNames ErasureMemory::erasedFrom(ModuleOp base,
                                            const SymbolNameSet &remaining) {
  auto erased = std::make_shared<SymbolNameSet>();
  forEachTopLevelSymbol(base, [&](StringAttr name) {
    if (!remaining.contains(name))
      erased->insert(name);
  });
  return erased;
}

bool ErasureMemory::rulesOut(const SymbolNameSet &remaining) const {
  return llvm::any_of(rejected, [&](const SharedSymbolNames &erased) {
    return llvm::none_of(
        *erased, [&](StringAttr name) { return remaining.contains(name); });
  });
}

void ErasureMemory::reject(SharedSymbolNames erased) {
  // A candidate that erased no symbol tells nothing about those that do.
  if (erased->empty())
    return;
  // A rejection of fewer symbols rules out all that one of more did.
  llvm::erase_if(rejected, [&](const SharedSymbolNames &earlier) {
    return earlier->size() >= erased->size() &&
           llvm::all_of(*erased, [&](StringAttr name) {
             return earlier->contains(name);
           });
  });
  rejected.push_back(std::move(erased));
}

void ErasureMemory::keep(const SymbolNameSet &erased) {
  auto all = std::make_shared<SymbolNameSet>(*kept);
  all->insert(erased.begin(), erased.end());
  kept = std::move(all);
}

void ErasureMemory::forgetWhatOthersChanged(ModuleOp base) {
  if (rejected.empty())
    return;
  SymbolNameSet present = topLevelSymbols(base);
  llvm::erase_if(rejected, [&](const SharedSymbolNames &erased) {
    return llvm::any_of(*erased, [&](StringAttr name) {
      return !present.contains(name) && !kept->contains(name);
    });
  });
}
