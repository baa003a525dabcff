//===- Reductions.cpp - The reductions kelvo-reduce adds ----------*- C++
//-*-===//

#include "Reductions.h"

#include "hw/HWReductions.h"

using namespace kelvo;
using namespace kelvo::driver;

// Fills the pattern set and the catalog from the library and then from the structure, scoped pass
// and value families, and sorts the patterns once all are in.
void kelvo::driver::populateAllReductions(
    mlir::MLIRContext *context, ReducePatternSet &patterns,
    ReductionCatalog &catalog, std::optional<long> canonicalizeRewriteLimit) {
  populateLibraryReductions(context, patterns, catalog,
                            canonicalizeRewriteLimit);
  // The dialects' providers add their reductions without descriptions.
  for (const hw::ReducePatternDescription &info :
       hw::getReducePatternDescriptions())
    catalog.describe(info.name, info.benefit, info.description);
  populateStructureReductions(context, patterns, catalog);
  populateScopedPassReductions(context, patterns, catalog);
  populateValueReductions(context, patterns, catalog);
  // Sorting comes last because `Reducer` expects a sorted set and patterns added later would miss
  // their place.
  patterns.sortByBenefit();
}
