//===- DropAttribute.cpp - Remove discardable attributes --------*- C++ -*-===//
//
// Removes discardable attributes. Inherent attributes are part of what an
// operation means and are left alone, and so are the names that symbols and
// inner references point at.
//
// Whether an attribute may go is often decided far from the operation that
// holds it: a kernel launch needs its callee marked as a kernel and its module
// marked as holding kernels. So the reduction matches the top-level module,
// one match per attribute, and a candidate drops all its chosen attributes at
// once and verifies the module once. When that fails every one of them comes
// back: the candidate is then unchanged, which the driver rejects without
// running the test, and the search goes on with smaller chunks.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"

#include "hw/InnerSymbolTable.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/IR/Verifier.h"
#include "llvm/ADT/STLExtras.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether removing the attribute `name` could leave references
/// without a target.
static bool namesATarget(StringAttr name) {
  return name.getValue() == SymbolTable::getSymbolAttrName() ||
         name.getValue() == hw::InnerSymbolTable::kInnerSymAttrName;
}

/// Calls `visit` with every discardable attribute under `root`, `root`
/// included, that may be removed: operations in pre-order, the attributes of
/// each sorted by name. The position of an attribute in this sequence is its
/// match id, so it must be the same in the module and in its clones.
static void
forEachDroppable(Operation *root,
                 llvm::function_ref<void(Operation *, NamedAttribute)> visit) {
  root->walk<WalkOrder::PreOrder>([&](Operation *op) {
    for (NamedAttribute attr : op->getDiscardableAttrs())
      if (!namesATarget(attr.getName()))
        visit(op, attr);
  });
}

namespace {

/// One attribute taken off an operation, to be put back if need be.
struct DroppedAttribute {
  Operation *op;
  NamedAttribute attr;
};

/// See the file comment; a match id is the attribute's position in
/// `forEachDroppable`.
class DropAttribute : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    indexed = module.getOperation();
  }

  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (!op || op != indexed)
      return;
    uint64_t position = 0;
    forEachDroppable(
        op, [&](Operation *, NamedAttribute) { addMatch(1, position++); });
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "drop-attribute"; }

private:
  /// The module given to the last `beforeReduction`; only it is matched.
  Operation *indexed = nullptr;
};

} // namespace

LogicalResult DropAttribute::rewriteMatches(Operation *op,
                                            ArrayRef<uint64_t> ids) {
  if (!isa<ModuleOp>(op) || ids.empty())
    return success();
  SmallVector<uint64_t> wanted(ids);
  llvm::sort(wanted);
  // Collected before anything is removed, since removing an attribute moves
  // the positions of those after it.
  SmallVector<DroppedAttribute> dropped;
  const uint64_t *next = wanted.begin();
  uint64_t position = 0;
  forEachDroppable(op, [&](Operation *owner, NamedAttribute attr) {
    while (next != wanted.end() && *next < position)
      ++next;
    if (next != wanted.end() && *next == position)
      dropped.push_back({owner, attr});
    ++position;
  });
  if (dropped.empty())
    return success();

  for (DroppedAttribute &entry : dropped)
    entry.op->removeDiscardableAttr(entry.attr.getName());
  // A failure here is an answer, not a fault: its diagnostics are noise.
  ScopedDiagnosticHandler silence(op->getContext(),
                                  [](Diagnostic &) { return success(); });
  if (failed(verify(op)))
    for (DroppedAttribute &entry : dropped)
      entry.op->setDiscardableAttr(entry.attr.getName(), entry.attr.getValue());
  return success();
}

void kelvo::reductions::addDropAttribute(MLIRContext *context,
                                         ReducePatternSet &patterns) {
  patterns.add<DropAttribute, benefit::DropAttribute>();
}
