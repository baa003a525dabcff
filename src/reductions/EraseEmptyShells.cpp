//===- EraseEmptyShells.cpp - Erase operations holding nothing --*- C++ -*-===//
//
// Erases an operation without results whose regions hold nothing but
// terminators and such shells: a nested "module {}", a "gpu.module" whose
// kernels are gone, an "scf.if" with empty branches, an operation of an
// unknown dialect around an empty block. What a design cut out of a larger
// one keeps of its wrappers goes in one test, where the pruners leave
// modules alone and take the rest one level at a time.
//
// Only the outermost shell of a nest matches, the top-level module never,
// and nothing that a symbol or inner-symbol reference names, inside or out.
// A shell goes only where its parent still verifies without it (a parent may
// require the operation it holds), and the producers of its operands that
// this leaves unused go with it.
//
//===----------------------------------------------------------------------===//

#include "reductions/ReductionSupport.h"
#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/Verifier.h"
#include "reduce/ReductionUtils.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether `op` may stand in a shell: a terminator without regions.
static bool isBareTerminator(Operation &op) {
  return op.getNumRegions() == 0 && isBlockTerminator(&op);
}

/// Returns whether `op` holds nothing but terminators and shells.
static bool isShell(Operation *op) {
  if (op->getNumRegions() == 0 || op->getNumResults() != 0 ||
      isBlockTerminator(op) || isInFixedBody(op))
    return false;
  for (Region &region : op->getRegions())
    for (Block &block : region)
      for (Operation &nested : block)
        if (!isBareTerminator(nested) && !isShell(&nested))
          return false;
  return true;
}

/// Returns whether the parent of `op` verifies without `op`, which is put
/// back where it was.
static bool parentVerifiesWithout(Operation *op) {
  Operation *parent = op->getParentOp();
  Block *block = op->getBlock();
  Block::iterator next = std::next(Block::iterator(op));
  op->remove();
  bool valid;
  {
    ScopedDiagnosticHandler silence(op->getContext(),
                                    [](Diagnostic &) { return success(); });
    valid = succeeded(verify(parent, /*verifyRecursively=*/false));
  }
  block->getOperations().insert(next, op);
  return valid;
}

namespace {

class EraseEmptyShells : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    useIndex = reduce::InnerSymbolUses(module.getOperation());
  }

  uint64_t match(Operation *op) override { return isErasable(op) ? 1 : 0; }

  LogicalResult rewrite(Operation *op) override {
    if (!isShell(op) || !parentVerifiesWithout(op))
      return success();
    SmallVector<Operation *> producers;
    for (Value operand : op->getOperands())
      producers.push_back(operand.getDefiningOp());
    eraseReported(op, *this);
    reduce::pruneUnusedOps(producers, *this);
    return success();
  }

  std::string getName() const override { return "erase-empty-shells"; }

private:
  /// Returns whether `op` is a shell that may go and lies in none that may.
  bool isErasable(Operation *op) const {
    return isErasableShell(op) && !isErasableShell(op->getParentOp());
  }

  bool isErasableShell(Operation *op) const {
    return op && op->getParentOp() && isShell(op) &&
           !isReferencedWithin(op, useIndex);
  }

  /// The references of the module at the last `beforeReduction`.
  reduce::InnerSymbolUses useIndex;
};

} // namespace

void kelvo::reductions::addEraseEmptyShells(MLIRContext *context,
                                            ReducePatternSet &patterns) {
  patterns.add<EraseEmptyShells, benefit::EraseEmptyShells>();
}
