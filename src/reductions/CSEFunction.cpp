//===- CSEFunction.cpp - Merge common subexpressions in a scope -*- C++ -*-===//

#include "reductions/Reductions.h"
#include "reductions/ScopedPassReductions.h"

#include "mlir/IR/Dominance.h"
#include "mlir/IR/PatternMatch.h"
#include "mlir/Transforms/CSE.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

namespace {

/// Runs common-subexpression elimination on one clean-up scope. Everything
/// it erases is nested in the scope, so the erase hook has nothing to hear.
class CSEFunction : public Reduction {
public:
  uint64_t match(Operation *op) override { return isCleanUpScope(op) ? 1 : 0; }

  LogicalResult rewrite(Operation *op) override {
    IRRewriter rewriter(op->getContext());
    DominanceInfo dominance(op);
    eliminateCommonSubExpressions(rewriter, dominance, op);
    return success();
  }

  std::string getName() const override { return "cse-function"; }
};

} // namespace

void kelvo::reductions::addCSEFunction(MLIRContext *context,
                                       ReducePatternSet &patterns) {
  patterns.add<CSEFunction, benefit::CSEFunction>();
}
