//===- ReplaceWithPoison.cpp - Replace results by poison --------*- C++ -*-===//
//
// Replaces the used results of an operation by "ub.poison", which exists for
// every type, and erases the operation with the producers that only it used.
// Poison values are shared the way "replace-with-zero" shares its zeros.
// It takes the operations that "replace-with-zero" leaves alone: those with a
// used result of a type without a zero constant (memrefs, dialect types).
//
//===----------------------------------------------------------------------===//

#include "reductions/ReductionSupport.h"
#include "reductions/Reductions.h"

#include "mlir/Dialect/UB/IR/UBOps.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

namespace {

/// One match per operation with a used result that has no zero constant.
class ReplaceWithPoison : public Reduction {
public:
  explicit ReplaceWithPoison(MLIRContext *context) {
    context->getOrLoadDialect<ub::UBDialect>();
  }

  uint64_t match(Operation *op) override {
    return !isConstantLike(op) && hasReplaceableResults(op) &&
                   !usedResultsHaveZero(op)
               ? 1
               : 0;
  }

  LogicalResult rewrite(Operation *op) override {
    Attribute poison = ub::PoisonAttr::get(op->getContext());
    SmallVector<Value> replacements;
    for (OpResult result : op->getResults()) {
      Type type = result.getType();
      if (result.use_empty()) {
        replacements.push_back(result);
        continue;
      }
      replacements.push_back(
          getOrBuildConstant(op, poison, type, [&](OpBuilder &b) {
            return createPoison(b, op->getLoc(), type);
          }));
    }
    replaceAndPrune(op, replacements, *this);
    return success();
  }

  std::string getName() const override { return "replace-with-poison"; }
};

} // namespace

void kelvo::reductions::addReplaceWithPoison(MLIRContext *context,
                                             ReducePatternSet &patterns) {
  patterns.add<ReplaceWithPoison, benefit::ReplaceWithPoison>(context);
}
