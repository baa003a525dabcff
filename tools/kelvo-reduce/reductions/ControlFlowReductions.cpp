//===- ControlFlowReductions.cpp - Control-flow family ----------*- C++ -*-===//
//
// The control-flow family follows the structure family's inlining: taking
// one way of a branch (90) cuts the most, the dead blocks that leaves and
// those of the input go next (89), then chains of branches shrink by merging
// (88) and bypassing (87) blocks, and block arguments go last (86).
//
//===----------------------------------------------------------------------===//

#include "ControlFlowReductions.h"
#include "Reductions.h"

using namespace kelvo;
using namespace kelvo::driver;

void kelvo::driver::populateControlFlowReductions(mlir::MLIRContext *context,
                                                  ReducePatternSet &patterns,
                                                  ReductionCatalog &catalog) {
  addMakeBranchUnconditional(context, patterns, catalog);
  addEraseUnreachableBlocks(context, patterns, catalog);
  addMergeBlocks(context, patterns, catalog);
  addBypassBlock(context, patterns, catalog);
  addDropBlockArgument(context, patterns, catalog);
}
