//===- ValueReductions.h - Reductions that cut live values ------*- C++ -*-===//
//
// The value family: reductions that hand the uses of a live result to an
// operand or a constant, drop attributes, shrink constants and cut loops to
// one iteration. Each lives in a file of its own and registers itself, with
// its benefit and description, through one of these functions.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCTIONS_VALUEREDUCTIONS_H
#define KELVO_REDUCTIONS_VALUEREDUCTIONS_H

#include "reduce/Reduction.h"
#include "reducer/ReductionCatalog.h"

namespace mlir {
class MLIRContext;
} // namespace mlir

namespace kelvo::reductions {

/// Adds "replace-with-zero": the used results of an operation become zero
/// constants of their types. Loads the arith dialect into `context`.
void addReplaceWithZero(mlir::MLIRContext *context, ReducePatternSet &patterns,
                        reducer::ReductionCatalog &catalog);

/// Adds "forward-operand": the uses of a result go to an operand of the same
/// type of the same operation, which then goes if nothing else uses it.
void addForwardOperand(mlir::MLIRContext *context, ReducePatternSet &patterns,
                       reducer::ReductionCatalog &catalog);

/// Adds "replace-with-poison": the used results of an operation, some of which
/// have no zero constant, become "ub.poison". Loads the ub dialect into
/// `context`.
void addReplaceWithPoison(mlir::MLIRContext *context,
                          ReducePatternSet &patterns,
                          reducer::ReductionCatalog &catalog);

/// Adds "drop-attribute": removes one discardable attribute of an operation.
void addDropAttribute(mlir::MLIRContext *context, ReducePatternSet &patterns,
                      reducer::ReductionCatalog &catalog);

/// Adds "simplify-constant": sets an integer or float constant to 0 or 1
/// where that prints shorter.
void addSimplifyConstant(mlir::MLIRContext *context, ReducePatternSet &patterns,
                         reducer::ReductionCatalog &catalog);

/// Adds "single-iteration-loops": lowers the constant upper bound of an
/// "scf.for" or "affine.for" so that it runs exactly once. Loads the arith
/// dialect into `context`.
void addSingleIterationLoops(mlir::MLIRContext *context,
                             ReducePatternSet &patterns,
                             reducer::ReductionCatalog &catalog);

/// Adds "erase-dead-cycles": erases the operations of a graph region that use
/// each other in a cycle which no live operation uses.
void addEraseDeadCycles(mlir::MLIRContext *context, ReducePatternSet &patterns,
                        reducer::ReductionCatalog &catalog);

} // namespace kelvo::reductions

#endif // KELVO_REDUCTIONS_VALUEREDUCTIONS_H
