//===- Reductions.cpp - The reductions kelvo-reduce adds ----------*- C++
//-*-===//

#include "Reductions.h"

using namespace kelvo;
using namespace kelvo::driver;

void kelvo::driver::populateAllReductions(
    mlir::MLIRContext *context, ReducePatternSet &patterns,
    ReductionCatalog &catalog, std::optional<long> canonicalizeRewriteLimit) {
  populateLibraryReductions(context, patterns, catalog,
                            canonicalizeRewriteLimit);
  populateStructureReductions(context, patterns, catalog);
  populateScopedPassReductions(context, patterns, catalog);
  populateValueReductions(context, patterns, catalog);
  patterns.sortByBenefit();
}
