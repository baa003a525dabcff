//===- DropAttribute.cpp - Remove discardable attributes --------*- C++ -*-===//
//
// Removes discardable attributes. Inherent attributes are part of what an
// operation means and are left alone, and so are the names that symbols and
// inner references point at, while something points at them (an operation
// of an unknown dialect holds its name among its discardable attributes).
//
// Whether an attribute may go is often decided far from the operation that
// holds it: a kernel launch needs its callee marked as a kernel and its module
// marked as holding kernels. So each removal is an edit of a
// `VerifiedEditReduction`: a candidate drops all its chosen attributes at
// once and verifies the module once, and when that fails every one of them
// comes back.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/VerifiedEdits.h"

#include "hw/InnerSymbolTable.h"
#include "mlir/IR/SymbolTable.h"
#include "reduce/ReductionUtils.h"

#include <optional>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether removing the attribute `name` could leave references
/// without a target.
static bool namesATarget(StringAttr name) {
  return name.getValue() == SymbolTable::getSymbolAttrName() ||
         name.getValue() == hw::InnerSymbolTable::kInnerSymAttrName;
}

namespace {

/// One edit per discardable attribute under the root, the root included,
/// that may be removed: operations in pre-order, the attributes of each
/// sorted by name.
class DropAttribute : public VerifiedEditReduction {
public:
  std::string getName() const override { return "drop-attribute"; }

protected:
  void forEachEdit(Operation *root,
                   llvm::function_ref<void(ApplyEdit)> visit) override {
    // Built on the first name met, which most modules do not hold.
    std::optional<reduce::InnerSymbolUses> uses;
    root->walk<WalkOrder::PreOrder>([&](Operation *op) {
      for (NamedAttribute attr : op->getDiscardableAttrs()) {
        if (namesATarget(attr.getName())) {
          if (!uses)
            uses.emplace(root);
          if (uses->hasRef(op))
            continue;
        }
        visit([op, attr]() -> UndoEdit {
          op->removeDiscardableAttr(attr.getName());
          return [op, attr] {
            op->setDiscardableAttr(attr.getName(), attr.getValue());
          };
        });
      }
    });
  }
};

} // namespace

void kelvo::reductions::addDropAttribute(MLIRContext *context,
                                         ReducePatternSet &patterns) {
  patterns.add<DropAttribute, benefit::DropAttribute>();
}
