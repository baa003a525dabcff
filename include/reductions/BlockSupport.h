//===- BlockSupport.h - Block and branch helpers ----------------*- C++ -*-===//
//
// What the reductions on blocks and branches share: which branch operations
// they may rewrite, how an unconditional branch is built, which blocks the
// entry of a region reaches, and how blocks are erased so that the driver
// learns of every operation that goes.
//
// The branch operations come from a small table of dialects whose blocks
// carry no meaning beyond their order of execution: "cf" and "llvm". Their
// predecessors and successors are edited through `BranchOpInterface`; only
// building a new unconditional branch needs the dialect's own operation.
//
// Operations of unknown dialects with successors are branches too, as far as
// MLIR can tell: it ties none of their operands to a successor's arguments,
// so their successors may change and the blocks they reach may lose
// arguments, while what they pass stays as it is.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCTIONS_BLOCKSUPPORT_H
#define KELVO_REDUCTIONS_BLOCKSUPPORT_H

#include "mlir/IR/Builders.h"
#include "mlir/Interfaces/ControlFlowInterfaces.h"
#include "reduce/Reduction.h"
#include "llvm/ADT/SetVector.h"
#include "llvm/ADT/SmallPtrSet.h"

namespace kelvo::reductions {

/// Returns whether `op` is a branch of a dialect in the table: a terminator
/// with `BranchOpInterface`, without results and without memory effects.
bool isTableBranch(mlir::Operation *op);

/// Returns whether `op` is a branch of an unknown dialect: an unregistered
/// operation with successors.
bool isUnknownBranch(mlir::Operation *op);

/// Builds an unconditional branch of `dialect` to `dest` with `operands` at
/// the builder's point, or returns null when the table has no branch for
/// `dialect`.
mlir::Operation *createUnconditionalBranch(mlir::OpBuilder &builder,
                                           mlir::Location loc,
                                           mlir::Dialect *dialect,
                                           mlir::Block *dest,
                                           mlir::ValueRange operands);

/// Returns the terminator of `block` when it is a table branch with one
/// successor whose operands are all forwarded, or null.
mlir::BranchOpInterface getPlainBranch(mlir::Block *block);

/// Returns whether every predecessor of `block` ends in a table branch that
/// forwards all operands it passes to `block`, so that those operands and
/// the successor itself can be edited.
bool hasEditablePredecessors(mlir::Block *block);

/// Returns the terminator of `block` when it only jumps to one successor:
/// a table branch as `getPlainBranch` finds it, or a branch of an unknown
/// dialect with one successor and no operands, results or regions. Null
/// otherwise.
mlir::Operation *getPlainJump(mlir::Block *block);

/// Returns whether every predecessor of `block` ends in a table branch that
/// forwards all operands it passes to `block`, or in a branch of an unknown
/// dialect, so that the successor can be changed; only the table branches
/// have operands to edit.
bool hasRetargetablePredecessors(mlir::Block *block);

/// Returns the block whose arguments `op` stands for, `op` being the last
/// operation of its block, when those arguments may change: a block other
/// than the entry whose predecessors `hasRetargetablePredecessors` accepts,
/// or the entry block of an operation of an unknown dialect, which ties its
/// arguments to nothing. Null otherwise, and for a block without arguments.
mlir::Block *getBlockWithEditableArguments(mlir::Operation *op);

/// Erases argument `index` of `block`, which must have no uses, and the
/// operand that each table branch among its predecessors passes for it.
void eraseBlockArgument(mlir::Block *block, unsigned index);

/// Returns the blocks of `region` that its entry block reaches.
llvm::SmallPtrSet<mlir::Block *, 16> getReachableBlocks(mlir::Region &region);

/// Removes from `blocks` every block that cannot be erased with the rest:
/// the entry block, one ending in a branch that is neither of the table nor
/// of an unknown dialect, one reached
/// from a block outside the set, or one defining a value that is used outside
/// the set, until the set is closed.
void keepErasableBlocks(llvm::SetVector<mlir::Block *> &blocks);

/// Erases the blocks of `region` that were in `reachedBefore` but that its
/// entry no longer reaches, those that `keepErasableBlocks` lets go, and
/// reports every operation in them to `reduction.opErasedHook` first.
void eraseBlocksNoLongerReached(
    mlir::Region &region,
    const llvm::SmallPtrSet<mlir::Block *, 16> &reachedBefore,
    Reduction &reduction);

/// Erases `blocks`, which `keepErasableBlocks` left, reporting every
/// operation in them to `reduction.opErasedHook` first.
void eraseBlocks(llvm::ArrayRef<mlir::Block *> blocks, Reduction &reduction);

/// Returns the value that every predecessor of `block` passes for argument
/// `index`, leaving out those that pass the argument itself, or null when
/// they differ or some predecessor does not forward the operand.
mlir::Value getCommonIncomingValue(mlir::Block *block, unsigned index);

} // namespace kelvo::reductions

#endif // KELVO_REDUCTIONS_BLOCKSUPPORT_H
