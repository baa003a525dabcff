//===- DropInnerSym.h - Remove inner symbols nothing names ------*- C++ -*-===//

#ifndef KELVO_HW_DROPINNERSYM_H
#define KELVO_HW_DROPINNERSYM_H

#include "reduce/Reduction.h"
#include "reduce/ReductionUtils.h"

namespace kelvo::hw {

/// Removes the "inner_sym" of an operation when no inner reference names it.
/// An inner symbol keeps its operation alive: the operation pruner and
/// `reduce::pruneUnusedOps` leave such operations in place, so a named wire
/// or instance stays even when nothing uses it. Once the name is gone, those
/// reductions can remove the operation.
///
/// The inner symbol of an operation is scoped by the nearest enclosing
/// operation with a symbol name; one that has no such ancestor cannot be
/// named at all. A value that is no string names nothing either.
///
/// The reduction takes inner symbols to be optional, as they are on
/// `hw.wire` and `hw.instance` and in the attributes and properties of
/// unregistered operations; an operation kind that required one would fail
/// verification without it.
class DropInnerSymReduction : public Reduction {
public:
  /// Indexes the inner references of `module`.
  void beforeReduction(mlir::ModuleOp module) override;

  /// Returns 1 for an operation with an "inner_sym" that no inner reference
  /// names, else 0.
  uint64_t match(mlir::Operation *op) override;

  /// Removes the "inner_sym" of `op` (an inherent attribute, a property of
  /// an unregistered operation or an entry of its attribute dictionary) when
  /// it still has one that no inner reference named when the module was
  /// indexed; succeeds either way.
  mlir::LogicalResult rewrite(mlir::Operation *op) override;

  std::string getName() const override { return "hw-drop-inner-sym"; }

private:
  /// Returns whether `op` has an "inner_sym" that may go.
  bool canDrop(mlir::Operation *op) const;

  /// The references of the module at the last `beforeReduction`.
  reduce::InnerSymbolUses useIndex;
};

} // namespace kelvo::hw

#endif // KELVO_HW_DROPINNERSYM_H
