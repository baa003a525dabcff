//===- ReductionSources.h - The reductions a run may use --------*- C++ -*-===//
//
// kelvo-reduce gathers its reductions from the library and the tool, from
// every loaded dialect (some of them a plugin's), from the hook of a program
// that embeds it and from the pipelines of the command line, and tells for
// each where it comes from.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_REDUCTIONSOURCES_H
#define KELVO_REDUCER_REDUCTIONSOURCES_H

#include "common/ReductionCatalog.h"
#include "common/SymbolErasures.h"
#include "reduce/Reduction.h"
#include "reducer/CommandLine.h"
#include "reducer/ReduceMain.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/Support/Error.h"

#include <string>

namespace mlir {
class MLIRContext;
} // namespace mlir

namespace kelvo::reducer {

/// Where the reductions come from: the library's and the tool's, the loaded
/// dialects' (some of them a plugin's), the caller's hook and the command
/// line's pipelines. Refers to all of them, which must outlive it.
struct ReductionSources {
  mlir::MLIRContext &context;
  /// The file of the plugin that brought each dialect, by namespace.
  const llvm::StringMap<std::string> &pluginOfDialect;
  ExtraReductionsFn populateExtraReductions;
  llvm::ArrayRef<ExtraReductionDescription> extraDescriptions;
  llvm::ArrayRef<PipelineReductionSpec> pipelines;
};

/// Prints the reductions a run with `options` would run, with their origins
/// and benefits, for --list-reductions; returns the exit status.
int listAllReductions(const ReduceMainOptions &options,
                      const ReductionSources &sources);

/// Fills `patterns` and `catalog` with the reductions that `options` select,
/// sorted by benefit; the reductions that erase symbols share `shared`, which
/// must outlive them. Fails on a description of no reduction of the program,
/// a pipeline that does not parse, or a name that --include or --exclude
/// does not know.
llvm::Error selectRunReductions(const ReduceMainOptions &options,
                                const ReductionSources &sources,
                                ReducePatternSet &patterns,
                                ReductionCatalog &catalog,
                                SymbolErasures &shared);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_REDUCTIONSOURCES_H
