//===- HWReductions.cpp - Reductions of the hardware dialect ----*- C++ -*-===//
//
// The hardware dialect's `ReducePatternProvider` and the table that lists
// what it contributes.
//
//===----------------------------------------------------------------------===//

#include "hw/HWReductions.h"

#include "EraseInstance.h"
#include "RemoveUnusedPort.h"

#include "hw/HWDialect.h"
#include "reduce/Reduction.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::hw;

// The benefits place the reductions among kelvo-reduce's own: erasing an
// instance is a structure reduction, removing a port a pruning one.
static constexpr uint32_t eraseInstanceBenefit = 96;
static constexpr uint32_t removeUnusedPortBenefit = 76;

static const ReducePatternDescription descriptions[] = {
    {"hw-erase-instance", eraseInstanceBenefit,
     "erases an hw.instance, replacing its results by constants"},
    {"hw-remove-unused-port", removeUnusedPortBenefit,
     "removes an hw.module port that nothing uses, at every instance"},
};

llvm::ArrayRef<ReducePatternDescription>
kelvo::hw::getReducePatternDescriptions() {
  return descriptions;
}

namespace {
/// Contributes the hardware dialect's reductions, in the table's order.
class HWReducePatternProvider : public ReducePatternProvider {
public:
  using ReducePatternProvider::ReducePatternProvider;

  void populateReducePatterns(ReducePatternSet &patterns) const override {
    patterns.add<EraseInstanceReduction, eraseInstanceBenefit>();
    patterns.add<RemoveUnusedPortReduction, removeUnusedPortBenefit>();
  }
};
} // namespace

void kelvo::hw::registerReducePatternProvider(DialectRegistry &registry) {
  registry.addExtension(+[](MLIRContext *, HWDialect *dialect) {
    dialect->addInterfaces<HWReducePatternProvider>();
  });
}
