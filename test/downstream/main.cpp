//===- main.cpp - A reducer of its own on the installed library -----------===//
//
// Usage: downstream SCRIPT
//
// Defines a reduction and a dialect that contributes it, collects it with the
// hardware dialect's reductions through the dialects' providers, reduces a
// small module with it while SCRIPT finds the module interesting, and prints
// what happened.
//
//===----------------------------------------------------------------------===//

#include "hw/HWDialect.h"
#include "hw/HWReductions.h"
#include "reduce/Reduction.h"
#include "reduce/Tester.h"

#include "mlir/IR/Dialect.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Parser/Parser.h"
#include "llvm/Support/raw_ostream.h"

#include <string>
#include <vector>

namespace {

/// A dialect of the user's that keeps any operation it is given.
class DownstreamDialect : public mlir::Dialect {
public:
  MLIR_DEFINE_EXPLICIT_INTERNAL_INLINE_TYPE_ID(DownstreamDialect)

  explicit DownstreamDialect(mlir::MLIRContext *context)
      : Dialect(getDialectNamespace(), context,
                mlir::TypeID::get<DownstreamDialect>()) {
    allowUnknownOperations();
  }
  static llvm::StringRef getDialectNamespace() { return "downstream"; }
};

/// Erases "downstream.noise" operations.
class EraseNoise : public kelvo::Reduction {
public:
  uint64_t match(mlir::Operation *op) override {
    return op->getName().getStringRef() == "downstream.noise" ? 1 : 0;
  }
  mlir::LogicalResult rewrite(mlir::Operation *op) override {
    op->erase();
    return mlir::success();
  }
  std::string getName() const override { return "downstream-erase-noise"; }
};

/// Contributes `EraseNoise` on behalf of the downstream dialect.
class DownstreamProvider : public kelvo::ReducePatternProvider {
public:
  using ReducePatternProvider::ReducePatternProvider;
  void populateReducePatterns(kelvo::ReducePatternSet &patterns) const override {
    patterns.add<EraseNoise, 50>();
  }
};

constexpr const char *input = R"mlir(
"downstream.keep"() : () -> ()
"downstream.noise"() : () -> ()
"downstream.noise"() : () -> ()
)mlir";

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    llvm::errs() << "usage: downstream SCRIPT\n";
    return 2;
  }
  mlir::DialectRegistry registry;
  registry.insert<DownstreamDialect, kelvo::hw::HWDialect>();
  registry.addExtension(+[](mlir::MLIRContext *, DownstreamDialect *dialect) {
    dialect->addInterfaces<DownstreamProvider>();
  });
  kelvo::hw::registerReducePatternProvider(registry);
  mlir::MLIRContext context(registry);
  context.loadAllAvailableDialects();

  kelvo::ReducePatternSet patterns;
  kelvo::ReducePatternInterfaceCollection(&context).populateReducePatterns(
      patterns);
  patterns.sortByBenefit();
  EraseNoise *eraseNoise = nullptr;
  for (uint64_t i = 0; i < patterns.size(); ++i) {
    llvm::outs() << "reduction " << patterns[i].getName() << "\n";
    if (auto *found = dynamic_cast<EraseNoise *>(&patterns[i]))
      eraseNoise = found;
  }
  if (!eraseNoise) {
    llvm::errs() << "downstream: the provider's reduction is missing\n";
    return 1;
  }

  mlir::OwningOpRef<mlir::ModuleOp> module =
      mlir::parseSourceString<mlir::ModuleOp>(input, &context);
  if (!module)
    return 1;
  std::vector<std::string> scriptArguments;
  kelvo::Tester tester(argv[1], scriptArguments, /*expectFailure=*/false,
                       /*writeBytecode=*/false);
  auto [interesting, sizeBefore] = tester.isInteresting(*module);
  llvm::outs() << "before: interesting " << interesting << "\n";

  std::vector<mlir::Operation *> matched;
  eraseNoise->beforeReduction(*module);
  module->walk([&](mlir::Operation *op) {
    if (eraseNoise->match(op))
      matched.push_back(op);
  });
  for (mlir::Operation *op : matched)
    if (mlir::failed(eraseNoise->rewrite(op)))
      return 1;
  eraseNoise->afterReduction(*module);

  auto [stillInteresting, sizeAfter] = tester.isInteresting(*module);
  llvm::outs() << "after: interesting " << stillInteresting << ", erased "
               << matched.size() << ", smaller " << (sizeAfter < sizeBefore)
               << "\n";
  return 0;
}
