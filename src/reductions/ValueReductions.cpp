//===- ValueReductions.cpp - Registers the value reductions -----*- C++ -*-===//
//
// The value family sits below the structural reductions and above renaming:
// replacing a whole result by a constant (60) or an operand (55) removes the
// most, poison (50) catches the types without a zero, and the small edits
// (attributes 20, constants 15, loop bounds 12) come last, with the use
// cycles (10) that the others leave dead in graph regions.
//
//===----------------------------------------------------------------------===//

#include "reductions/ValueReductions.h"
#include "reductions/Reductions.h"

using namespace kelvo;
using namespace kelvo::reductions;

void kelvo::reductions::populateValueReductions(
    mlir::MLIRContext *context, ReducePatternSet &patterns,
    reducer::ReductionCatalog &catalog) {
  addReplaceWithZero(context, patterns, catalog);
  addForwardOperand(context, patterns, catalog);
  addReplaceWithPoison(context, patterns, catalog);
  addDropAttribute(context, patterns, catalog);
  addSimplifyConstant(context, patterns, catalog);
  addSingleIterationLoops(context, patterns, catalog);
  addEraseDeadCycles(context, patterns, catalog);
}
