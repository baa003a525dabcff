//===- ControlFlowReductions.h - Block and branch reductions ----*- C++ -*-===//
//
// The control-flow family: reductions that take one way of a branch, erase
// blocks that nothing reaches, merge and bypass blocks and drop block
// arguments, in the regions whose branches are of the dialects that
// BlockSupport.h lists. Each lives in a file of its own and registers
// itself, with its benefit and description, through one of these functions.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TOOLS_CONTROLFLOWREDUCTIONS_H
#define KELVO_TOOLS_CONTROLFLOWREDUCTIONS_H

#include "ReductionCatalog.h"
#include "reduce/Reduction.h"

namespace mlir {
class MLIRContext;
} // namespace mlir

namespace kelvo::driver {

/// Adds "make-branch-unconditional": replaces a conditional branch or switch
/// by a branch to one of its successors and erases the blocks that only the
/// others reached.
void addMakeBranchUnconditional(mlir::MLIRContext *context,
                                ReducePatternSet &patterns,
                                ReductionCatalog &catalog);

/// Adds "erase-unreachable-blocks": erases blocks that the entry block of
/// their region does not reach.
void addEraseUnreachableBlocks(mlir::MLIRContext *context,
                               ReducePatternSet &patterns,
                               ReductionCatalog &catalog);

/// Adds "merge-blocks": merges a block into its only predecessor, which ends
/// in an unconditional branch to it.
void addMergeBlocks(mlir::MLIRContext *context, ReducePatternSet &patterns,
                    ReductionCatalog &catalog);

/// Adds "bypass-block": sends the predecessors of a block that holds only an
/// unconditional branch straight to the branch's successor.
void addBypassBlock(mlir::MLIRContext *context, ReducePatternSet &patterns,
                    ReductionCatalog &catalog);

/// Adds "drop-block-argument": erases an argument of a block and the
/// operands passed for it. Loads the arith and ub dialects into `context`.
void addDropBlockArgument(mlir::MLIRContext *context,
                          ReducePatternSet &patterns,
                          ReductionCatalog &catalog);

} // namespace kelvo::driver

#endif // KELVO_TOOLS_CONTROLFLOWREDUCTIONS_H
