//===- ToyPasses.cpp - The toy dialect's passes -----------------*- C++ -*-===//
//
// `toy-fold-constants` replaces each `toy.add` of two `toy.constant`s by the
// constant of their sum, and erases the constants that this leaves unused. A
// reducer can run it as a reduction of its own:
//
//   toy-reduce --pass-reduction=toy-fold=toy-fold-constants ...
//
//===----------------------------------------------------------------------===//

#include "toy/Toy.h"

#include "mlir/IR/Builders.h"
#include "mlir/Pass/Pass.h"

using namespace mlir;
using namespace toy;

namespace {
/// Folds the additions of two constants, innermost first.
class FoldConstantsPass
    : public PassWrapper<FoldConstantsPass, OperationPass<>> {
public:
  MLIR_DEFINE_EXPLICIT_INTERNAL_INLINE_TYPE_ID(FoldConstantsPass)

  StringRef getArgument() const override { return "toy-fold-constants"; }
  StringRef getDescription() const override {
    return "Replaces additions of two toy constants by their sum";
  }

  void runOnOperation() override {
    getOperation()->walk([](AddOp add) {
      auto lhs = add.getLhs().getDefiningOp<ConstantOp>();
      auto rhs = add.getRhs().getDefiningOp<ConstantOp>();
      if (!lhs || !rhs)
        return;
      OpBuilder builder(add);
      // The sum wraps around, as i64 arithmetic does.
      auto sum = ConstantOp::create(builder, add.getLoc(), builder.getI64Type(),
                                    lhs.getValue() + rhs.getValue());
      add.replaceAllUsesWith(sum.getResult());
      add.erase();
      if (lhs->use_empty())
        lhs.erase();
      // An addition of a constant to itself has one operand to erase.
      if (rhs != lhs && rhs->use_empty())
        rhs.erase();
    });
  }
};
} // namespace

void toy::registerToyPasses() { PassRegistration<FoldConstantsPass>(); }
