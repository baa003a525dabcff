//===- Reductions.cpp - The reductions kelvo-reduce adds --------*- C++ -*-===//

#include "reductions/Reductions.h"

#include "hw/HWDialect.h"
#include "hw/HWReductions.h"
#include "mlir/InitAllDialects.h"
#include "mlir/InitAllExtensions.h"

using namespace kelvo;
using namespace kelvo::reductions;

void kelvo::reductions::registerToolDialects(mlir::DialectRegistry &registry) {
  mlir::registerAllDialects(registry);
  mlir::registerAllExtensions(registry);
  registry.insert<hw::HWDialect>();
  hw::registerReducePatternProvider(registry);
}

void kelvo::reductions::populateAllReductions(
    mlir::MLIRContext *context, ReducePatternSet &patterns,
    reducer::ReductionCatalog &catalog,
    std::optional<long> canonicalizeRewriteLimit) {
  populateLibraryReductions(context, patterns, catalog,
                            canonicalizeRewriteLimit);
  // The dialects' providers add their reductions without descriptions.
  for (const hw::ReducePatternDescription &info :
       hw::getReducePatternDescriptions())
    catalog.describe(info.name, info.benefit, info.description);
  populateStructureReductions(context, patterns, catalog);
  populateScopedPassReductions(context, patterns, catalog);
  populateValueReductions(context, patterns, catalog);
  patterns.sortByBenefit();
}
