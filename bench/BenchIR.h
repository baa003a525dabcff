//===- BenchIR.h - Generated modules for the benchmarks ---------*- C++ -*-===//
//
// Builds the large modules that the benchmarks measure, directly with
// builders: parsing text of a million operations would dominate the set-up
// time of every benchmark that needs a fresh copy.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_BENCH_BENCHIR_H
#define KELVO_BENCH_BENCHIR_H

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OwningOpRef.h"
#include "llvm/ADT/SmallVector.h"

#include <cstddef>
#include <memory>

namespace kelvo::bench {

/// Returns a context that allows unregistered operations and has the hardware
/// dialect loaded, for its inner references.
std::unique_ptr<mlir::MLIRContext> makeBenchContext();

/// Builds a module of about `numOps` generic operations, grouped in symbol
/// units ("bench.unit", 100 operations each) that refer to one another. Flat
/// symbol references, nested symbol references and inner references are
/// spread over plain attributes, array and dictionary attributes, the
/// encodings of tensor result types and block argument types; some
/// operations carry an "inner_sym".
mlir::OwningOpRef<mlir::ModuleOp> buildReferenceModule(mlir::MLIRContext &ctx,
                                                       size_t numOps);

/// A generated module together with the operations that a benchmark starts
/// from or compares against.
struct PruneInput {
  mlir::OwningOpRef<mlir::ModuleOp> module;
  /// The operation whose pruning erases everything else that was built.
  mlir::Operation *root = nullptr;
  /// Every generated operation in an order in which each can be erased
  /// after the ones before it (users before producers).
  std::vector<mlir::Operation *> eraseOrder;
};

/// Builds a chain of `length` operations, each using the result of the one
/// before it; the last one, the root, has no uses.
PruneInput buildChain(mlir::MLIRContext &ctx, size_t length);

/// Builds a two-level fan-in tree: a root with `fanIn` operands, each the
/// result of an operation with `fanIn` operands of its own, each defined by
/// a leaf without operands.
PruneInput buildFanInTree(mlir::MLIRContext &ctx, size_t fanIn);

/// Builds `width` operations that all use the result of one producer and
/// are all used by one root, so that the producer is reached once per user.
PruneInput buildSharedProducer(mlir::MLIRContext &ctx, size_t width);

} // namespace kelvo::bench

#endif // KELVO_BENCH_BENCHIR_H
