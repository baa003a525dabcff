//===- EraseUnusedOp.cpp - Erase an unused operation alone ------*- C++ -*-===//
//
// Erases an operation whose results are unused, and only it: its producers
// stay for "operation-pruner" to take once nothing needs them. Where the
// pruner's cut is too large (an unused wire whose input the behaviour
// needs), this one still removes the operation itself.
//
// Terminators stay (an operation of an unknown dialect that ends its block
// may be one), as do operations that something refers to by symbol or
// inner symbol, with anything nested in them, and operations in a body that
// its parent fixes.
//
//===----------------------------------------------------------------------===//

#include "reductions/ReductionSupport.h"
#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "reduce/ReductionUtils.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

namespace {

class EraseUnusedOp : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    useIndex = reduce::InnerSymbolUses(module.getOperation());
  }

  uint64_t match(Operation *op) override { return isErasable(op) ? 1 : 0; }

  LogicalResult rewrite(Operation *op) override {
    if (op->use_empty())
      eraseReported(op, *this);
    return success();
  }

  std::string getName() const override { return "erase-unused-op"; }

private:
  bool isErasable(Operation *op) const {
    if (!op->getBlock() || isa<ModuleOp>(op) || isBlockTerminator(op) ||
        !op->use_empty() || isInFixedBody(op))
      return false;
    return !isReferencedWithin(op, useIndex);
  }

  /// The references of the module at the last `beforeReduction`.
  reduce::InnerSymbolUses useIndex;
};

} // namespace

void kelvo::reductions::addEraseUnusedOp(MLIRContext *context,
                                         ReducePatternSet &patterns) {
  patterns.add<EraseUnusedOp, benefit::EraseUnusedOp>();
}
