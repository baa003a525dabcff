//===- Reductions.h - The reductions kelvo-reduce adds ----------*- C++ -*-===//
//
// Beyond the library's generic reductions, which only delete what is already
// dead or unreferenced, kelvo-reduce registers reductions that cut live IR:
// they forward operands, replace results by constants, turn definitions into
// declarations, inline regions, remove functions with their calls, prune
// arguments and results, simplify values and names. Each lives in a small
// file of its own; the families register themselves here.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCTIONS_REDUCTIONS_H
#define KELVO_REDUCTIONS_REDUCTIONS_H

#include "mlir/IR/DialectRegistry.h"
#include "reduce/Reduction.h"
#include "reducer/ReductionCatalog.h"

#include <optional>

namespace kelvo::reductions {

/// Appends `T`, built from `args`, to `patterns` with `Benefit`, and records
/// its benefit and `description` in `catalog`.
template <typename T, uint32_t Benefit, typename... Args>
void addReduction(ReducePatternSet &patterns,
                  reducer::ReductionCatalog &catalog,
                  llvm::StringRef description, Args &&...args) {
  patterns.add<T, Benefit>(std::forward<Args>(args)...);
  catalog.describe(patterns[patterns.size() - 1].getName(), Benefit,
                   description);
}

/// Registers the dialects kelvo-reduce reads (every upstream dialect with its
/// extensions, and the hardware dialect) and the reductions that dialects
/// contribute.
void registerToolDialects(mlir::DialectRegistry &registry);

/// Fills `patterns` with every reduction kelvo-reduce runs, sorted by
/// benefit: the library's generic ones, those of the loaded dialects and the
/// tool's own, each described in `catalog`.
void populateAllReductions(mlir::MLIRContext *context,
                           ReducePatternSet &patterns,
                           reducer::ReductionCatalog &catalog,
                           std::optional<long> canonicalizeRewriteLimit);

/// The families, each registered by the file that defines it.
void populateValueReductions(mlir::MLIRContext *context,
                             ReducePatternSet &patterns,
                             reducer::ReductionCatalog &catalog);
void populateStructureReductions(mlir::MLIRContext *context,
                                 ReducePatternSet &patterns,
                                 reducer::ReductionCatalog &catalog);
void populateScopedPassReductions(mlir::MLIRContext *context,
                                  ReducePatternSet &patterns,
                                  reducer::ReductionCatalog &catalog);

} // namespace kelvo::reductions

#endif // KELVO_REDUCTIONS_REDUCTIONS_H
