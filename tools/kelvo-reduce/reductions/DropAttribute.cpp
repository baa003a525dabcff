//===- DropAttribute.cpp - Remove discardable attributes --------*- C++ -*-===//
//
// Removes discardable attributes, one match per attribute. Inherent
// attributes are part of what an operation means and are left alone, and so
// are the names that symbols and inner references point at. Removals that the
// operation's own subtree does not verify without are undone; a dependency
// from elsewhere (a launch naming a kernel function) is left to the driver's
// verification of the whole candidate.
//
//===----------------------------------------------------------------------===//

#include "Reductions.h"
#include "ValueReductions.h"

#include "hw/InnerSymbolTable.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/IR/Verifier.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::driver;

/// Returns whether removing the attribute `name` could leave references
/// without a target.
static bool namesATarget(StringAttr name) {
  return name.getValue() == SymbolTable::getSymbolAttrName() ||
         name.getValue() == hw::InnerSymbolTable::kInnerSymAttrName;
}

namespace {

/// A match id is the position of the attribute among the discardable
/// attributes of its operation, which are sorted by name.
class DropAttribute : public Reduction {
public:
  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    uint64_t index = 0;
    for (NamedAttribute attr : op->getDiscardableAttrs()) {
      if (!namesATarget(attr.getName()))
        addMatch(1, index);
      ++index;
    }
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override {
    // Names first: removing attributes shifts the positions of the others.
    SmallVector<NamedAttribute> chosen;
    uint64_t index = 0;
    for (NamedAttribute attr : op->getDiscardableAttrs()) {
      if (llvm::is_contained(ids, index) && !namesATarget(attr.getName()))
        chosen.push_back(attr);
      ++index;
    }
    for (NamedAttribute attr : chosen)
      op->removeDiscardableAttr(attr.getName());
    // When the operation or something nested in it needs one of them (a
    // kernel launch needs its module marked as holding kernels), they all
    // come back: a chunk of matches should not be lost to one attribute.
    ScopedDiagnosticHandler silence(op->getContext(),
                                    [](Diagnostic &) { return success(); });
    if (!chosen.empty() && failed(verify(op)))
      for (NamedAttribute attr : chosen)
        op->setDiscardableAttr(attr.getName(), attr.getValue());
    return success();
  }

  std::string getName() const override { return "drop-attribute"; }
};

} // namespace

void kelvo::driver::addDropAttribute(MLIRContext *, ReducePatternSet &patterns,
                                     ReductionCatalog &catalog) {
  addReduction<DropAttribute, 20>(patterns, catalog,
                                  "removes a discardable attribute");
}
