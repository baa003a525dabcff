//===- InlineLoopBody.cpp - Replace a loop by its body ----------*- C++ -*-===//
//
// Replaces an "scf.for" or "affine.for" by one copy of its body: the
// induction variable becomes the lower bound, the iteration arguments become
// the initial values, and the values the body yields replace the loop's
// results. A loop whose results are unused is erased outright by the
// operation pruner; this reduction keeps what the body computes.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"

#include "mlir/Dialect/Affine/IR/AffineOps.h"
#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/SCF/IR/SCF.h"
#include "reduce/ReductionUtils.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether the lower bound of `loop` can be given as one value: a
/// constant or a single-result map.
static bool hasSingleLowerBound(affine::AffineForOp loop) {
  return loop.getLowerBoundMap().getNumResults() == 1;
}

/// Builds the value of the lower bound of `loop` before it: the operand
/// itself for a bound that is just an operand, a constant for a constant
/// bound, otherwise an "affine.apply" of the bound's map, which stays a valid
/// affine dimension wherever the induction variable was one.
static Value materializeLowerBound(affine::AffineForOp loop) {
  OpBuilder builder(loop);
  AffineMap map = loop.getLowerBoundMap();
  AffineExpr bound = map.getResult(0);
  ValueRange operands = loop.getLowerBoundOperands();
  if (auto dim = dyn_cast<AffineDimExpr>(bound))
    return operands[dim.getPosition()];
  if (auto symbol = dyn_cast<AffineSymbolExpr>(bound))
    return operands[map.getNumDims() + symbol.getPosition()];
  if (auto constant = dyn_cast<AffineConstantExpr>(bound))
    return arith::ConstantIndexOp::create(builder, loop.getLoc(),
                                          constant.getValue());
  return affine::AffineApplyOp::create(builder, loop.getLoc(), map, operands);
}

/// Moves the body of `loop` before it, with its arguments replaced by
/// `arguments`, makes the yielded values replace the results and erases the
/// loop, then the producers of its operands that this leaves unused.
static void inlineBody(Operation *loop, Block &body, ValueRange arguments,
                       Reduction &reduction) {
  for (auto [argument, value] : llvm::zip_equal(body.getArguments(), arguments))
    argument.replaceAllUsesWith(value);
  Operation *terminator = body.getTerminator();
  SmallVector<Value> yielded(terminator->getOperands());
  SmallVector<Operation *> worklist;
  for (Value operand : loop->getOperands())
    worklist.push_back(operand.getDefiningOp());
  loop->getBlock()->getOperations().splice(Block::iterator(loop),
                                           body.getOperations(), body.begin(),
                                           Block::iterator(terminator));
  loop->replaceAllUsesWith(yielded);
  loop->erase();
  reduce::pruneUnusedOps(worklist, reduction);
}

namespace {

class InlineLoopBody : public Reduction {
public:
  explicit InlineLoopBody(MLIRContext *context) {
    context->getOrLoadDialect<arith::ArithDialect>();
  }

  uint64_t match(Operation *op) override {
    if (isa<scf::ForOp>(op))
      return 1;
    auto affineLoop = dyn_cast<affine::AffineForOp>(op);
    return affineLoop && hasSingleLowerBound(affineLoop) ? 1 : 0;
  }

  LogicalResult rewrite(Operation *op) override {
    if (auto loop = dyn_cast<scf::ForOp>(op)) {
      SmallVector<Value> arguments{loop.getLowerBound()};
      llvm::append_range(arguments, loop.getInitArgs());
      inlineBody(op, *loop.getBody(), arguments, *this);
      return success();
    }
    auto loop = dyn_cast<affine::AffineForOp>(op);
    if (!loop || !hasSingleLowerBound(loop))
      return success();
    SmallVector<Value> arguments{materializeLowerBound(loop)};
    llvm::append_range(arguments, loop.getInits());
    inlineBody(op, *loop.getBody(), arguments, *this);
    return success();
  }

  std::string getName() const override { return "inline-loop-body"; }
};

} // namespace

void kelvo::reductions::addInlineLoopBody(MLIRContext *context,
                                          ReducePatternSet &patterns) {
  patterns.add<InlineLoopBody, benefit::InlineLoopBody>(context);
}
