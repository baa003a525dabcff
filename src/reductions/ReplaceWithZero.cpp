//===- ReplaceWithZero.cpp - Replace results by zero constants --*- C++ -*-===//
//
// Replaces the used results of an operation by zero constants of their types
// and erases the operation with the producers that only it used. A zero that
// opens an enclosing block is reused; a new one opens the outermost block
// within the isolated region, where the next replacement finds it, since a
// fresh constant per replaced operation would often print longer than the
// operation did. The zero is built by the operation's own dialect when it
// can, so that e.g. an "llvm" or "index" operation is replaced by a constant
// of its dialect.
//
//===----------------------------------------------------------------------===//

#include "reductions/ReductionSupport.h"
#include "reductions/Reductions.h"

#include "mlir/Dialect/Arith/IR/Arith.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

namespace {

/// One match per operation whose used results all have a zero constant.
class ReplaceWithZero : public Reduction {
public:
  explicit ReplaceWithZero(MLIRContext *context) {
    // The fallback constant; loaded here, not while a candidate is built.
    context->getOrLoadDialect<arith::ArithDialect>();
  }

  uint64_t match(Operation *op) override {
    return !isConstantLike(op) && hasReplaceableResults(op) &&
                   usedResultsHaveZero(op)
               ? 1
               : 0;
  }

  LogicalResult rewrite(Operation *op) override {
    if (!usedResultsHaveZero(op))
      return success();
    SmallVector<Value> replacements;
    for (OpResult result : op->getResults()) {
      Type type = result.getType();
      if (result.use_empty()) {
        replacements.push_back(result);
        continue;
      }
      replacements.push_back(
          getOrBuildConstant(op, getZeroAttr(type), type, [&](OpBuilder &b) {
            return materializeZero(b, op->getLoc(), type, op->getDialect());
          }));
    }
    replaceAndPrune(op, replacements, *this);
    return success();
  }

  std::string getName() const override { return "replace-with-zero"; }
};

} // namespace

void kelvo::reductions::addReplaceWithZero(MLIRContext *context,
                                           ReducePatternSet &patterns) {
  patterns.add<ReplaceWithZero, benefit::ReplaceWithZero>(context);
}
