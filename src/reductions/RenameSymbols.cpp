//===- RenameSymbols.cpp - Give symbols placeholder names -------*- C++ -*-===//
//
// Gives symbols short placeholder names ("Foo", "Bar", ...) and updates every
// reference to them, nested and inner references included. Every symbol
// directly inside a symbol table below the top-level module qualifies unless
// its name is a placeholder already or no longer than the shortest one, or a
// type of a value names it (renaming updates attributes, not those types).
// Names are unique per symbol table: each table hands out names of its own,
// in walk order, avoiding the names it holds.
//
// The reduction matches the top-level module, one match per symbol in walk
// order, and runs once, after the other reductions: each rename walks the
// whole module to update references.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "mlir/IR/AttrTypeSubElements.h"
#include "mlir/IR/SymbolTable.h"
#include "reduce/ReductionUtils.h"
#include "support/Namespace.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/StringSet.h"

#include <algorithm>
#include <memory>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

namespace {
/// What keeps the symbols of a module from being renamed.
struct RenameBlockers {
  /// Set when an unregistered operation with regions, which might be a
  /// symbol table, hides references that cannot be updated.
  bool unknownScopes = false;
  /// Every name that a reference in the type of a value mentions: symbol
  /// renaming updates attributes only, and a stale type of a block argument
  /// would no longer match its function's type.
  llvm::DenseSet<StringAttr> namesInValueTypes;
};
} // namespace

/// Finds the blockers of `module` in one walk.
static RenameBlockers findBlockers(ModuleOp module) {
  RenameBlockers blockers;
  auto collectNames = [&](Type type) {
    type.walk([&](SymbolRefAttr ref) {
      blockers.namesInValueTypes.insert(ref.getRootReference());
      for (FlatSymbolRefAttr nested : ref.getNestedReferences())
        blockers.namesInValueTypes.insert(nested.getAttr());
    });
  };
  module->walk([&](Operation *op) {
    if (!op->isRegistered() && op->getNumRegions() != 0)
      blockers.unknownScopes = true;
    for (Type type : op->getResultTypes())
      collectNames(type);
    for (Region &region : op->getRegions())
      for (Block &block : region)
        for (BlockArgument arg : block.getArguments())
          collectNames(arg.getType());
  });
  return blockers;
}

/// Returns whether the name of `symbol` can become a placeholder.
static bool isRenamable(Operation *symbol, const RenameBlockers &blockers) {
  if (!isa<SymbolOpInterface>(symbol) || !symbol->getParentOp() ||
      !symbol->getParentOp()->hasTrait<OpTrait::SymbolTable>())
    return false;
  StringAttr name = getSymbolName(symbol);
  // No placeholder is shorter than three characters, so a name that short
  // could only grow.
  return name && name.size() > 3 &&
         !reduce::MetasyntacticNameGenerator::isMetasyntacticName(name) &&
         !blockers.namesInValueTypes.contains(name);
}

/// Returns the symbols of `module` that can be renamed, in walk order.
static SmallVector<Operation *>
getRenamableSymbols(ModuleOp module, const RenameBlockers &blockers) {
  SmallVector<Operation *> symbols;
  module->walk<WalkOrder::PreOrder>([&](Operation *op) {
    if (op != module && isRenamable(op, blockers))
      symbols.push_back(op);
  });
  return symbols;
}

/// Returns the names that lead from `module` to `symbol`, outermost first.
static SmallVector<StringAttr> getPathFromModule(Operation *symbol,
                                                 ModuleOp module) {
  SmallVector<StringAttr> path;
  for (Operation *op = symbol; op && op != module; op = op->getParentOp())
    if (StringAttr name = getSymbolName(op))
      path.push_back(name);
  std::reverse(path.begin(), path.end());
  return path;
}

/// Updates the references to `symbol` that the attributes of `module` itself
/// hold: SymbolTable::replaceAllSymbolUses updates only those nested in it.
static void replaceUsesOnModule(Operation *symbol, StringAttr newName,
                                ModuleOp module) {
  SmallVector<StringAttr> oldPath = getPathFromModule(symbol, module);
  AttrTypeReplacer replacer;
  replacer.addReplacement(
      [&](SymbolRefAttr ref) -> std::pair<Attribute, WalkResult> {
        SmallVector<StringAttr> names = {ref.getRootReference()};
        for (FlatSymbolRefAttr nested : ref.getNestedReferences())
          names.push_back(nested.getAttr());
        // A reference is whole: its parts are never references of their own.
        if (names.size() < oldPath.size() ||
            !std::equal(oldPath.begin(), oldPath.end(), names.begin()))
          return {ref, WalkResult::skip()};
        names[oldPath.size() - 1] = newName;
        SmallVector<FlatSymbolRefAttr> nested;
        for (StringAttr name : llvm::drop_begin(names))
          nested.push_back(FlatSymbolRefAttr::get(name));
        return {SymbolRefAttr::get(names.front(), nested), WalkResult::skip()};
      });
  module->setAttrs(
      cast<DictionaryAttr>(replacer.replace(module->getAttrDictionary())));
}

namespace {

/// The names of one symbol table and the placeholders it hands out.
class TableNames {
public:
  explicit TableNames(Operation *table) {
    for (Region &region : table->getRegions())
      for (Block &block : region)
        for (Operation &op : block)
          if (StringAttr name = getSymbolName(&op)) {
            names.newName(name.getValue());
            taken.insert(name.getValue());
          }
  }

  /// Returns the next placeholder that the table does not hold, trying each
  /// word once before falling back to a numbered one.
  StringRef getNextName() {
    for (size_t i = 0; i < std::size(reduce::MetasyntacticNameGenerator::names);
         ++i) {
      StringRef word = generator.getNextName();
      if (taken.insert(word).second)
        return names.newName(word);
    }
    StringRef name = generator.getNextName(names);
    taken.insert(name);
    return name;
  }

private:
  Namespace names;
  llvm::StringSet<> taken;
  reduce::MetasyntacticNameGenerator generator;
};

class RenameSymbols : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    indexedModule = module.getOperation();
    blockers = findBlockers(module);
  }

  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (!op || op != indexedModule || blockers.unknownScopes)
      return;
    for (size_t id = 0,
                e = getRenamableSymbols(cast<ModuleOp>(op), blockers).size();
         id != e; ++id)
      addMatch(1, id);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override {
    auto module = dyn_cast<ModuleOp>(op);
    if (!module)
      return failure();
    // The blockers of the module that was matched hold for its clone.
    SmallVector<Operation *> symbols = getRenamableSymbols(module, blockers);
    llvm::DenseMap<Operation *, std::unique_ptr<TableNames>> tables;
    for (uint64_t id : ids) {
      if (id >= symbols.size())
        continue;
      Operation *symbol = symbols[id];
      std::unique_ptr<TableNames> &table = tables[symbol->getParentOp()];
      if (!table)
        table = std::make_unique<TableNames>(symbol->getParentOp());
      StringAttr newName =
          StringAttr::get(op->getContext(), table->getNextName());
      if (failed(SymbolTable::replaceAllSymbolUses(symbol, newName, module)))
        return failure();
      replaceUsesOnModule(symbol, newName, module);
      SymbolTable::setSymbolName(symbol, newName);
    }
    return success();
  }

  std::string getName() const override { return "rename-symbols"; }

  bool isOneShot() const override { return true; }

private:
  Operation *indexedModule = nullptr;
  RenameBlockers blockers;
};

} // namespace

void kelvo::reductions::addRenameSymbols(MLIRContext *context,
                                         ReducePatternSet &patterns) {
  patterns.add<RenameSymbols, benefit::RenameSymbols>();
}
