//===- ScopedPassReductions.cpp - Registers the scopedpass reductions
//-------------*- C++ -*-===//

#include "Reductions.h"

using namespace kelvo;
using namespace kelvo::driver;

// Adds nothing: the body is empty, so `populateAllReductions` gets its pattern set and catalog
// back unchanged.
void kelvo::driver::populateScopedPassReductions(mlir::MLIRContext *,
                                                 ReducePatternSet &,
                                                 ReductionCatalog &) {}
