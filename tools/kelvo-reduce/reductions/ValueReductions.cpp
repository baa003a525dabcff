//===- ValueReductions.cpp - Registers the value reductions -------------*- C++
//-*-===//

#include "Reductions.h"

using namespace kelvo;
using namespace kelvo::driver;

// The empty body adds no pattern and no catalog entry, so both arguments come back unchanged and a
// null context is harmless.
void kelvo::driver::populateValueReductions(mlir::MLIRContext *,
                                            ReducePatternSet &,
                                            ReductionCatalog &) {}
