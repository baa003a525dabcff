//===- RemoveUnusedPort.h - Remove ports that nothing uses ------*- C++ -*-===//

#ifndef KELVO_HW_REMOVEUNUSEDPORT_H
#define KELVO_HW_REMOVEUNUSEDPORT_H

#include "hw/HWOps.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "reduce/Reduction.h"
#include "llvm/ADT/BitVector.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/SmallVector.h"

#include <optional>

namespace kelvo::hw {

/// Removes ports of an `hw.module` directly inside the top-level module: an
/// input port that the body does not use, with the matching operand of every
/// instance, and an output port whose result no instance uses, with the
/// matching `hw.output` operand and instance result. One match per (module,
/// port).
///
/// A module is left alone when anything but its instances refers to it by
/// symbol: such a reference (an attribute of an unknown operation, a type, an
/// instance in a nested symbol table) may depend on its ports. Inner
/// references into the module do not hold it: they name operations inside
/// it, and ports carry no inner symbols.
///
/// A module without instances, such as the top of the design, counts as one
/// whose outputs no instance uses: the script decides whether the logic
/// behind them matters.
///
/// The rewrite changes only the module, its `hw.output` and its instances;
/// each instance is rebuilt with the remaining ports and reported through
/// `opErasedHook` before the old one is erased. Values that fed removed ports
/// are left for the operation pruner, which keeps the set of operations, and
/// with it the instance index, the same for every rewrite of a candidate.
class RemoveUnusedPortReduction : public Reduction {
public:
  /// Indexes the instances of every module of `module` and the symbol
  /// references that hold modules.
  void beforeReduction(mlir::ModuleOp module) override;

  /// Reports one match per removable port of `op`: the input port index for
  /// input ports, the output port index tagged with `outputPortTag` for
  /// output ports.
  void matches(mlir::Operation *op,
               llvm::function_ref<void(uint64_t benefit, uint64_t id)> addMatch)
      override;

  /// Removes the ports that `ids` name and that are still unused. `op` must
  /// lie in a copy of the module last given to `beforeReduction`, changed
  /// only by this reduction: its instances are looked up where the index
  /// found them. Does nothing, successfully, when the instances found there
  /// differ in number or ports from the index.
  mlir::LogicalResult rewriteMatches(mlir::Operation *op,
                                     llvm::ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "hw-remove-unused-port"; }

  /// Marks a match id as naming an output port.
  static constexpr uint64_t outputPortTag = uint64_t(1) << 32;

private:
  /// Where the instances of one module are, by facts that survive cloning
  /// the module: the driver rewrites a copy of the module indexed.
  struct InstanceSites {
    /// Positions, in the top-level block, of the operations holding the
    /// instances; sorted, no duplicates.
    llvm::SmallVector<unsigned, 2> anchors;
    /// The number of instances.
    unsigned count = 0;
    /// The output ports that some instance uses.
    llvm::BitVector usedResults;
  };

  /// Returns the instances of `module` in the top-level module that holds
  /// it, found through the index, or nothing when they differ from it.
  std::optional<llvm::SmallVector<InstanceOp>> findInstances(HWModuleOp module);

  /// Returns whether `op` is a module whose ports may be removed.
  bool isCandidate(mlir::Operation *op) const;

  /// Module names that something other than a top-level instance refers to.
  llvm::DenseSet<mlir::StringAttr> heldModules;
  /// The instances of each instantiated module, by module name.
  llvm::DenseMap<mlir::StringAttr, InstanceSites> instanceSites;
};

} // namespace kelvo::hw

#endif // KELVO_HW_REMOVEUNUSEDPORT_H
