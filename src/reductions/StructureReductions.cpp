//===- StructureReductions.cpp - Structure family ---------------*- C++ -*-===//
//
// The structure family makes the largest cuts, so it runs right after the
// library's clean-ups: whole functions with their calls (98), function
// bodies (97), functions inlined at their one call (93), regions (92) and
// loop bodies (91); pruning arguments (75) and results (74) follows the
// scoped passes, and renaming (2) comes last, once.
//
//===----------------------------------------------------------------------===//

#include "reductions/StructureReductions.h"
#include "reductions/Reductions.h"

using namespace kelvo;
using namespace kelvo::reductions;

void kelvo::reductions::populateStructureReductions(
    mlir::MLIRContext *context, ReducePatternSet &patterns,
    reducer::ReductionCatalog &catalog) {
  addEraseSymbolWithUses(context, patterns, catalog);
  addFunctionToDeclaration(context, patterns, catalog);
  addInlineCall(context, patterns, catalog);
  addInlineRegion(context, patterns, catalog);
  addInlineLoopBody(context, patterns, catalog);
  addPruneFunctionArguments(context, patterns, catalog);
  addPruneFunctionResults(context, patterns, catalog);
  addRenameSymbols(context, patterns, catalog);
}
