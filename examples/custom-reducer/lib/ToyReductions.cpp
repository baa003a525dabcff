//===- ToyReductions.cpp - The toy dialect's reductions ---------*- C++ -*-===//
//
// `toy-ungroup` takes a `toy.group` apart: its body goes in its place and
// the values it yields replace its results. The dialect's
// `ReducePatternProvider` adds it to every reducer that loads the dialect.
//
//===----------------------------------------------------------------------===//

#include "toy/Toy.h"

#include "reduce/Reduction.h"

using namespace mlir;
using namespace toy;

namespace {
/// Replaces a `toy.group` by the operations of its body.
class UngroupReduction : public kelvo::Reduction {
public:
  uint64_t match(Operation *op) override { return isa<GroupOp>(op) ? 1 : 0; }

  LogicalResult rewrite(Operation *op) override {
    auto group = cast<GroupOp>(op);
    Block &body = group.getBody().front();
    auto yield = cast<YieldOp>(body.getTerminator());
    group.replaceAllUsesWith(yield.getValues());
    yield.erase();
    op->getBlock()->getOperations().splice(op->getIterator(),
                                           body.getOperations());
    group.erase();
    return success();
  }

  std::string getName() const override { return "toy-ungroup"; }
};

/// The toy dialect's reductions. The benefit places `toy-ungroup` among the
/// reducer's reductions that replace a region by its contents.
class ToyReducePatternProvider : public kelvo::ReducePatternProvider {
public:
  using ReducePatternProvider::ReducePatternProvider;

  void
  populateReducePatterns(kelvo::ReducePatternSet &patterns) const override {
    patterns.add<UngroupReduction, /*benefit=*/92>();
  }
};
} // namespace

void toy::registerToyDialect(DialectRegistry &registry) {
  registry.insert<ToyDialect>();
  registry.addExtension(+[](MLIRContext *, ToyDialect *dialect) {
    dialect->addInterfaces<ToyReducePatternProvider>();
  });
}
