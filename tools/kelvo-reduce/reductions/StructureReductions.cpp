//===- StructureReductions.cpp - Structure family ---------------*- C++ -*-===//
//
// The structure family makes the largest cuts. Whole subtrees of the call
// graph go first (101), before the library makes symbols private (100) and
// prunes unreferenced ones (99), which would take them apart one function
// per test. After the library's clean-ups come whole functions with their
// calls (98), function bodies (97), functions inlined at their one call
// (93), regions (92) and loop bodies (91); pruning arguments (75) and
// results (74) follows the scoped passes, and renaming (2) comes last, once.
//
//===----------------------------------------------------------------------===//

#include "StructureReductions.h"
#include "Reductions.h"

using namespace kelvo;
using namespace kelvo::driver;

void kelvo::driver::populateStructureReductions(mlir::MLIRContext *context,
                                                ReducePatternSet &patterns,
                                                ReductionCatalog &catalog) {
  addEraseCallSubtree(context, patterns, catalog);
  addEraseSymbolWithUses(context, patterns, catalog);
  addFunctionToDeclaration(context, patterns, catalog);
  addInlineCall(context, patterns, catalog);
  addInlineRegion(context, patterns, catalog);
  addInlineLoopBody(context, patterns, catalog);
  addPruneFunctionArguments(context, patterns, catalog);
  addPruneFunctionResults(context, patterns, catalog);
  addRenameSymbols(context, patterns, catalog);
}
