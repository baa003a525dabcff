//===- Terminators.h - Operations that may end their block ------*- C++ -*-===//
//
// An operation of an unknown dialect carries no traits that MLIR can read,
// so MLIR takes it for a possible terminator where it ends its block. The
// reductions and the search both ask this before they erase an operation or
// hand its results away.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_COMMON_TERMINATORS_H
#define KELVO_COMMON_TERMINATORS_H

namespace mlir {
class Operation;
} // namespace mlir

namespace kelvo {

/// Returns whether `op` ends its block and is, or may be, its terminator:
/// it has the terminator trait, or it is of an unknown kind
/// (`mightHaveTrait<OpTrait::IsTerminator>()`) and its parent is not known
/// to take blocks without a terminator (the `NoTerminator` trait of a
/// registered parent, as the top-level module has). Erasing such an
/// operation could leave a block without the terminator its parent needs.
bool mayTerminateBlock(mlir::Operation *op);

} // namespace kelvo

#endif // KELVO_COMMON_TERMINATORS_H
