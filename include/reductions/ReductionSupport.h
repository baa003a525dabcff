//===- ReductionSupport.h - Helpers of the tool's reductions ----*- C++ -*-===//

#ifndef KELVO_REDUCTIONS_REDUCTIONSUPPORT_H
#define KELVO_REDUCTIONS_REDUCTIONSUPPORT_H

#include "mlir/IR/Builders.h"
#include "reduce/Reduction.h"

namespace kelvo::reduce {
class InnerSymbolUses;
} // namespace kelvo::reduce

namespace kelvo::reductions {

/// Returns whether `type` has a zero constant that `createZeroConstant` can
/// build: signless integers, indices, floats, and statically shaped vectors
/// and tensors of those.
bool hasZeroConstant(mlir::Type type);

/// Returns the zero of `type` as an attribute, or null when
/// `hasZeroConstant(type)` is false.
mlir::TypedAttr getZeroAttr(mlir::Type type);

/// Builds the zero of `type` with "arith.constant" at the builder's point,
/// or returns null when `hasZeroConstant(type)` is false.
mlir::Value createZeroConstant(mlir::OpBuilder &builder, mlir::Location loc,
                               mlir::Type type);

/// Builds the zero of `type` at the builder's point, preferring `dialect`'s
/// constant materializer so that the constant stays in the dialect of the
/// operation it replaces; falls back to `createZeroConstant` when `dialect` is
/// null or its materializer gives no single-result constant of `type` that
/// verifies (anything the materializer built is erased again). Returns null
/// when `hasZeroConstant(type)` is false.
mlir::Value materializeZero(mlir::OpBuilder &builder, mlir::Location loc,
                            mlir::Type type, mlir::Dialect *dialect);

/// Returns a constant of `type` whose value is `value`, visible at `op`, which
/// must be in a block, and wherever the results of `op` are used. An existing
/// constant-like operation with that value and type is reused when it stands in
/// the run of constants that opens the entry block of the region of `op` or of
/// an enclosing region, up to the nearest operation isolated from above (or
/// of an unknown dialect, which may be). Otherwise `build` is called with a
/// builder at the start of the outermost of those entry blocks, where later
/// calls find what it built; it may return null, which is then returned.
mlir::Value
getOrBuildConstant(mlir::Operation *op, mlir::Attribute value, mlir::Type type,
                   llvm::function_ref<mlir::Value(mlir::OpBuilder &)> build);

/// Builds "ub.poison" of `type` at the builder's point; any type has one.
mlir::Value createPoison(mlir::OpBuilder &builder, mlir::Location loc,
                         mlir::Type type);

/// Returns whether `op` ends its block as a terminator might, as MLIR's
/// verifier sees it (`mayTerminateBlock`): it is the last operation of its
/// block and either has the terminator trait or is of an unknown kind in a
/// block that may need a terminator. Erasing such an operation could leave
/// a block without the terminator its parent needs.
bool isBlockTerminator(mlir::Operation *op);

/// Returns whether `uses` records a symbol or inner-symbol reference to
/// `op` or to an operation nested in it, which erasing `op` would leave
/// dangling.
bool isReferencedWithin(mlir::Operation *op,
                        const reduce::InnerSymbolUses &uses);

/// Returns whether `op` is a constant ("arith.constant", "ub.poison" or any
/// operation with the constant-like trait), which replacing by a constant
/// would not shrink.
bool isConstantLike(mlir::Operation *op);

/// Returns whether `op` is in the body of an operation whose kind fixes that
/// body, such as a named linalg operation ("linalg.matmul"): such a body is
/// not printed and verifies only as it was built.
bool isInFixedBody(mlir::Operation *op);

/// Returns whether the uses of the results of `op` may be handed to other
/// values: `op` is no terminator (`isBlockTerminator`), defines no symbol
/// (erasing it could leave references dangling), is in no fixed body
/// (`isInFixedBody`) and has at least one used result.
bool hasReplaceableResults(mlir::Operation *op);

/// Returns whether every used result of `op` has a zero constant
/// (`hasZeroConstant`); unused results need no replacement.
bool usedResultsHaveZero(mlir::Operation *op);

/// Replaces every use of the results of `op` by `replacements`, then erases
/// `op` and the producers this leaves unused through `pruneUnusedOps`, so
/// that `reduction`'s erase hook sees each erased operation.
void replaceAndPrune(mlir::Operation *op, mlir::ValueRange replacements,
                     Reduction &reduction);

} // namespace kelvo::reductions

#endif // KELVO_REDUCTIONS_REDUCTIONSUPPORT_H
