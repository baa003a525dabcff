//===- StructureReductions.cpp - Registers the structure reductions
//-------------*- C++ -*-===//

#include "Reductions.h"

using namespace kelvo;
using namespace kelvo::driver;

void kelvo::driver::populateStructureReductions(mlir::MLIRContext *,
                                                ReducePatternSet &,
                                                ReductionCatalog &) {}
