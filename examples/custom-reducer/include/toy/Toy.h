//===- Toy.h - A tiny dialect with a reducer of its own ---------*- C++ -*-===//
//
// The `toy` dialect and its operations, generated from ToyOps.td, and the
// calls that register it and its passes for a reducer.
//
//===----------------------------------------------------------------------===//

#ifndef TOY_TOY_H
#define TOY_TOY_H

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#include "toy/ToyOpsDialect.h.inc"

#define GET_OP_CLASSES
#include "toy/ToyOps.h.inc"

namespace toy {

/// Adds the `toy` dialect to `registry`, with the `ReducePatternProvider`
/// through which it brings its reductions to any reducer built on Kelvo
/// Reduce.
void registerToyDialect(mlir::DialectRegistry &registry);

/// Registers the dialect's passes (`toy-fold-constants`) with MLIR's pass
/// registry, so that pass pipelines may name them.
void registerToyPasses();

} // namespace toy

#endif // TOY_TOY_H
