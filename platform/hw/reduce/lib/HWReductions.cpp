//===- HWReductions.cpp - Reductions of the hardware dialect ----*- C++ -*-===//
//
// The hardware dialect's `ReducePatternProvider` and the table that lists
// what it contributes.
//
//===----------------------------------------------------------------------===//

#include "hw/HWReductions.h"

#include "DropInnerSym.h"
#include "EraseInstance.h"
#include "RemoveUnusedPort.h"

#include "hw/HWDialect.h"
#include "reduce/Reduction.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::hw;

// The benefits place the reductions among kelvo-reduce's own: erasing an
// instance is a structure reduction, removing a port a pruning one, and
// dropping an inner symbol a small edit that comes late in a round, still
// before the operation pruner, which then removes what it has freed.
static constexpr uint32_t eraseInstanceBenefit = 96;
static constexpr uint32_t removeUnusedPortBenefit = 76;
static constexpr uint32_t dropInnerSymBenefit = 30;

static const ReducePatternDescription descriptions[] = {
    {"hw-erase-instance", eraseInstanceBenefit,
     "erases an hw.instance, replacing its results by constants"},
    {"hw-remove-unused-port", removeUnusedPortBenefit,
     "removes an hw.module port that nothing uses, at every instance"},
    {"hw-drop-inner-sym", dropInnerSymBenefit,
     "removes an inner symbol that no inner reference names"},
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
    patterns.add<DropInnerSymReduction, dropInnerSymBenefit>();
  }
};
} // namespace

void kelvo::hw::registerReducePatternProvider(DialectRegistry &registry) {
  registry.addExtension(+[](MLIRContext *, HWDialect *dialect) {
    dialect->addInterfaces<HWReducePatternProvider>();
  });
}
