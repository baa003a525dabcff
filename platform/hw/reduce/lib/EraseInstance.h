//===- EraseInstance.h - Erase hardware instances ---------------*- C++ -*-===//

#ifndef KELVO_HW_ERASEINSTANCE_H
#define KELVO_HW_ERASEINSTANCE_H

#include "reduce/Reduction.h"
#include "reduce/ReductionUtils.h"

namespace kelvo::hw {

/// Erases an `hw.instance`, feeding its users zero constants (integers,
/// indices, floats) or `ub.poison` (any other type) instead of its results,
/// and then the producers of its inputs that this leaves unused. An instance
/// whose inner symbol an inner reference names is kept.
class EraseInstanceReduction : public Reduction {
public:
  /// Indexes the inner references of `module` and loads the dialects whose
  /// constants the rewrite creates.
  void beforeReduction(mlir::ModuleOp module) override;

  /// Returns 1 for an `hw.instance` that no inner reference names, else 0.
  uint64_t match(mlir::Operation *op) override;

  /// Erases `op` if it is still an instance; succeeds either way.
  mlir::LogicalResult rewrite(mlir::Operation *op) override;

  std::string getName() const override { return "hw-erase-instance"; }

private:
  /// The references of the module at the last `beforeReduction`.
  reduce::InnerSymbolUses useIndex;
};

} // namespace kelvo::hw

#endif // KELVO_HW_ERASEINSTANCE_H
