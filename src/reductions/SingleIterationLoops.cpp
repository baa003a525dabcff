//===- SingleIterationLoops.cpp - Run constant loops once -------*- C++ -*-===//
//
// Lowers the upper bound of a loop with a constant lower bound and step to
// the lower bound plus the step, so that it runs exactly once; the
// canonicalizer then inlines its body. A constant upper bound is lowered
// only when the loop runs more than once; a dynamic one (an argument, a
// "min" of maps) becomes that constant, which also frees what computed it.
// Handles "scf.for", whose bounds are operands, and "affine.for", whose
// bounds are maps.
//
//===----------------------------------------------------------------------===//

#include "reductions/ReductionSupport.h"
#include "reductions/Reductions.h"

#include "mlir/Dialect/Affine/IR/AffineOps.h"
#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/SCF/IR/SCF.h"
#include "mlir/IR/Matchers.h"
#include "reduce/ReductionUtils.h"
#include "llvm/Support/MathExtras.h"

#include <optional>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns the upper bound that makes `loop` run once, when it has a constant
/// lower bound and step and a dynamic upper bound or one that makes it run
/// more than once.
static std::optional<APInt> singleTripBound(scf::ForOp loop) {
  APInt lower, upper, step;
  if (!matchPattern(loop.getLowerBound(), m_ConstantInt(&lower)) ||
      !matchPattern(loop.getStep(), m_ConstantInt(&step)))
    return std::nullopt;
  bool dynamicUpper =
      !matchPattern(loop.getUpperBound(), m_ConstantInt(&upper));
  bool isUnsigned = loop.getUnsignedCmp();
  if (step.isZero() || (!isUnsigned && step.isNegative()))
    return std::nullopt;
  // When `lower + step` overflows, no upper bound lies beyond it.
  bool overflow = false;
  APInt once = isUnsigned ? lower.uadd_ov(step, overflow)
                          : lower.sadd_ov(step, overflow);
  bool runsMore =
      dynamicUpper || (isUnsigned ? once.ult(upper) : once.slt(upper));
  if (overflow || !runsMore)
    return std::nullopt;
  return once;
}

/// Returns the constant upper bound that makes `loop` run once, when its
/// lower bound is constant and its upper bound is dynamic or makes it run
/// more than once.
static std::optional<int64_t> singleTripBound(affine::AffineForOp loop) {
  if (!loop.hasConstantLowerBound())
    return std::nullopt;
  int64_t once;
  if (llvm::AddOverflow(loop.getConstantLowerBound(), loop.getStepAsInt(),
                        once) ||
      (loop.hasConstantUpperBound() && once >= loop.getConstantUpperBound()))
    return std::nullopt;
  return once;
}

/// Sets the upper bound of `loop` to `bound`. With a lower bound of 0 the step
/// is that bound already; otherwise a constant of that value is reused or
/// built. Erases the old bound's producer when nothing else uses it.
static void setUpperBound(scf::ForOp loop, const APInt &bound,
                          Reduction &reduction) {
  Value newBound = loop.getStep();
  if (!matchPattern(loop.getLowerBound(), m_Zero())) {
    Type type = loop.getUpperBound().getType();
    auto value = IntegerAttr::get(type, bound);
    newBound = getOrBuildConstant(loop, value, type, [&](OpBuilder &b) {
      return arith::ConstantOp::create(b, loop.getLoc(), type, value);
    });
  }
  Operation *oldBound = loop.getUpperBound().getDefiningOp();
  loop.setUpperBound(newBound);
  reduce::pruneUnusedOps(oldBound, reduction);
}

namespace {

/// One match per loop that `singleTripBound` gives a bound for.
class SingleIterationLoops : public Reduction {
public:
  explicit SingleIterationLoops(MLIRContext *context) {
    context->getOrLoadDialect<arith::ArithDialect>();
  }

  uint64_t match(Operation *op) override {
    if (auto loop = dyn_cast<scf::ForOp>(op))
      return singleTripBound(loop) ? 1 : 0;
    if (auto loop = dyn_cast<affine::AffineForOp>(op))
      return singleTripBound(loop) ? 1 : 0;
    return 0;
  }

  LogicalResult rewrite(Operation *op) override {
    if (auto loop = dyn_cast<scf::ForOp>(op)) {
      if (std::optional<APInt> bound = singleTripBound(loop))
        setUpperBound(loop, *bound, *this);
    } else if (auto loop = dyn_cast<affine::AffineForOp>(op)) {
      if (std::optional<int64_t> bound = singleTripBound(loop))
        loop.setUpperBound(
            {}, AffineMap::getConstantMap(*bound, loop.getContext()));
    }
    return success();
  }

  std::string getName() const override { return "single-iteration-loops"; }
};

} // namespace

void kelvo::reductions::addSingleIterationLoops(MLIRContext *context,
                                                ReducePatternSet &patterns) {
  patterns.add<SingleIterationLoops, benefit::SingleIterationLoops>(context);
}
