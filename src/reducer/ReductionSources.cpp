//===- ReductionSources.cpp - The reductions a run may use ------*- C++ -*-===//

#include "reducer/ReductionSources.h"

#include "reducer/StandardStreams.h"
#include "reductions/Reductions.h"

#include "mlir/IR/Dialect.h"
#include "mlir/IR/MLIRContext.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/raw_ostream.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::reductions;

/// Origins of the reductions that a dialect or the caller's hook adds, by
/// name; the library's and the tool's come with theirs in the catalog.
using OriginMap = llvm::StringMap<ReductionOrigin>;

/// Returns the origin of the reductions that `dialect`'s provider adds.
static ReductionOrigin getDialectOrigin(const ReductionSources &sources,
                                        Dialect &dialect) {
  auto plugin = sources.pluginOfDialect.find(dialect.getNamespace());
  if (plugin == sources.pluginOfDialect.end())
    return {ReductionOrigin::Dialect, dialect.getNamespace().str()};
  return {ReductionOrigin::Plugin,
          llvm::sys::path::filename(plugin->second).str()};
}

/// Adds every reduction of the library, the tool, the loaded dialects and the
/// caller's hook to `patterns`, noting in `origins` where those of a dialect
/// or the hook come from.
static void populateReductions(const ReductionSources &sources,
                               ReducePatternSet &patterns,
                               std::optional<long> rewriteLimit,
                               SymbolErasures *shared, OriginMap &origins) {
  populateAllReductions(
      &sources.context, patterns, rewriteLimit,
      [&](Dialect &dialect, uint64_t first, uint64_t last) {
        for (uint64_t i = first; i < last; ++i)
          origins[patterns[i].getName()] = getDialectOrigin(sources, dialect);
      },
      shared);
  if (!sources.populateExtraReductions)
    return;
  uint64_t first = patterns.size();
  sources.populateExtraReductions(&sources.context, patterns);
  for (uint64_t i = first; i < patterns.size(); ++i)
    origins[patterns[i].getName()] = {ReductionOrigin::Program, ""};
}

/// Returns the descriptions that the caller gives of its hook's reductions,
/// by name; fails on one that names no reduction of the hook.
static llvm::Expected<llvm::StringMap<std::string>>
takeProgramDescriptions(const ReductionSources &sources,
                        const OriginMap &origins) {
  llvm::StringMap<std::string> descriptions;
  for (const ExtraReductionDescription &extra : sources.extraDescriptions) {
    auto origin = origins.find(extra.name);
    if (origin == origins.end() ||
        origin->second.kind != ReductionOrigin::Program)
      return llvm::createStringError(
          "the program describes the reduction '%s', but adds none of that "
          "name",
          extra.name.c_str());
    descriptions[extra.name] = extra.description;
  }
  return descriptions;
}

/// Adds the reductions of the command line's pipelines to `patterns` and
/// describes them in `catalog`.
static llvm::Error addPipelines(const ReductionSources &sources,
                                ReducePatternSet &patterns,
                                ReductionCatalog &catalog) {
  if (llvm::Error error =
          addPipelineReductions(&sources.context, sources.pipelines, patterns))
    return error;
  for (const PipelineReductionSpec &spec : sources.pipelines) {
    ReductionInfo info;
    info.benefit = spec.benefit;
    info.description = describePipelineReduction(spec);
    info.origin = {ReductionOrigin::Pipeline, ""};
    info.runsPass = true;
    catalog.describe(spec.name, std::move(info));
  }
  return llvm::Error::success();
}

/// Gives each reduction of `origins` its origin in `catalog`; one the catalog
/// does not know gets the benefit found in the sorted `patterns` and the
/// caller's description.
static void describeOrigins(ReducePatternSet &patterns,
                            ReductionCatalog &catalog, const OriginMap &origins,
                            const llvm::StringMap<std::string> &descriptions) {
  for (uint64_t i = 0; i < patterns.size(); ++i) {
    Reduction &reduction = patterns[i];
    std::string name = reduction.getName();
    auto origin = origins.find(name);
    if (origin == origins.end())
      continue;
    const ReductionInfo *known = catalog.lookup(name);
    ReductionInfo info = known ? *known : ReductionInfo();
    if (!known) {
      info.benefit = findBenefit(patterns, reduction);
      info.description = descriptions.lookup(name);
    }
    info.origin = origin->second;
    catalog.describe(name, std::move(info));
  }
}

/// Fills `patterns` and `catalog` with every reduction the tool runs, sorted
/// by benefit, each with its origin; the benefit of a reduction that a
/// dialect or the hook adds is found in the set.
static llvm::Error collectReductions(const ReductionSources &sources,
                                     ReducePatternSet &patterns,
                                     ReductionCatalog &catalog,
                                     std::optional<long> rewriteLimit,
                                     SymbolErasures *shared = nullptr) {
  describeAllReductions(catalog);
  OriginMap origins;
  populateReductions(sources, patterns, rewriteLimit, shared, origins);
  llvm::Expected<llvm::StringMap<std::string>> descriptions =
      takeProgramDescriptions(sources, origins);
  if (!descriptions)
    return descriptions.takeError();
  if (llvm::Error error = addPipelines(sources, patterns, catalog))
    return error;
  patterns.sortByBenefit();
  describeOrigins(patterns, catalog, origins, *descriptions);
  return llvm::Error::success();
}

int kelvo::reducer::listAllReductions(const ReduceMainOptions &options,
                                      const ReductionSources &sources) {
  ReducePatternSet patterns;
  ReductionCatalog catalog;
  if (llvm::Error error =
          collectReductions(sources, patterns, catalog, std::nullopt))
    return reportFailure(llvm::toString(std::move(error)));
  if (options.noPassReductions)
    removePassReductions(patterns, catalog);
  listReductions(patterns, catalog, llvm::outs());
  if (llvm::Error error = flushStandardOutput("the list"))
    return reportFailure(llvm::toString(std::move(error)));
  return 0;
}

llvm::Error kelvo::reducer::selectRunReductions(
    const ReduceMainOptions &options, const ReductionSources &sources,
    ReducePatternSet &patterns, ReductionCatalog &catalog,
    SymbolErasures &shared) {
  std::optional<long> rewriteLimit;
  if (options.canonicalizeRewriteLimit.getNumOccurrences())
    rewriteLimit = options.canonicalizeRewriteLimit;
  if (llvm::Error error =
          collectReductions(sources, patterns, catalog, rewriteLimit, &shared))
    return error;
  if (llvm::Error error = selectReductions(patterns, options.includeReductions,
                                           options.excludeReductions))
    return error;
  if (options.noPassReductions)
    removePassReductions(patterns, catalog);
  return llvm::Error::success();
}
