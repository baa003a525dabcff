//===- Reductions.cpp - The reductions kelvo-reduce runs --------*- C++ -*-===//

#include "reductions/Reductions.h"

#include "hw/HWDialect.h"
#include "hw/HWReductions.h"
#include "mlir/InitAllDialects.h"
#include "mlir/InitAllExtensions.h"
#include "reduce/GenericReductions.h"

using namespace kelvo;
using namespace kelvo::reductions;

// Gathers the tool's reductions from Reductions.def and from dialects, both as patterns to run and
// as descriptions to list. The .def file is expanded twice, here into a static table of rows and
// in populateAllReductions into calls that add the patterns, so one entry feeds both. The HW
// dialect's reductions come through a provider that registerToolDialects registers. The catalog
// and the name queries read static data and need no MLIRContext.
static const ReductionRow reductionTable[] = {
#define KELVO_GENERIC_REDUCTION(NAME, BENEFIT, FLAGS, DESCRIPTION)             \
  {NAME, BENEFIT, ReductionFlags::FLAGS, DESCRIPTION, /*isGeneric=*/true},
#define KELVO_REDUCTION(NAME, CLASS, BENEFIT, FLAGS, DESCRIPTION)              \
  {NAME, BENEFIT, ReductionFlags::FLAGS, DESCRIPTION, /*isGeneric=*/false},
#include "reductions/Reductions.def"
};

// The returned view points at static storage, so it stays valid after the call.
llvm::ArrayRef<ReductionRow> kelvo::reductions::getReductionTable() {
  return reductionTable;
}

void kelvo::reductions::registerToolDialects(mlir::DialectRegistry &registry) {
  mlir::registerAllDialects(registry);
  mlir::registerAllExtensions(registry);
  registry.insert<hw::HWDialect>();
  hw::registerReducePatternProvider(registry);
}

void kelvo::reductions::populateAllReductions(
    mlir::MLIRContext *context, ReducePatternSet &patterns,
    std::optional<long> canonicalizeRewriteLimit,
    DialectReductionsFn onDialectReductions, SymbolErasures *shared) {
  populateGenericReducePatterns(context, patterns, canonicalizeRewriteLimit);
  for (const ReducePatternProvider &provider :
       ReducePatternInterfaceCollection(context)) {
    // What a provider adds occupies the half-open range from `first` to the new size: with 12
    // patterns before and 3 added, the callback gets 12 and 15. A provider that adds nothing is
    // not reported. The callback must use the indices right away, as the final sort may move the
    // patterns.
    uint64_t first = patterns.size();
    provider.populateReducePatterns(patterns);
    if (onDialectReductions && patterns.size() > first)
      onDialectReductions(*provider.getDialect(), first, patterns.size());
  }
#define KELVO_REDUCTION(NAME, CLASS, BENEFIT, FLAGS, DESCRIPTION)              \
  add##CLASS(context, patterns);
#define KELVO_SYMBOL_ERASURE(NAME, CLASS, BENEFIT, FLAGS, DESCRIPTION)         \
  add##CLASS(context, patterns, shared);
#include "reductions/Reductions.def"
  // Sorting waits until every source has added its patterns, so that they are ranked together.
  patterns.sortByBenefit();
}

/// Returns the pass that the table's `row`, which rewrites as a pass does,
/// runs: a generic pass reduction is named after its pass, and one that runs
/// it on a single function after the pass and "-function".
static llvm::StringRef getPassOf(const ReductionRow &row) {
  llvm::StringRef name = row.name;
  // Without the suffix the name stays whole: "foo-function" and "foo" both give "foo". Only the
  // local copy is shortened, not the row.
  name.consume_back("-function");
  return name;
}

void kelvo::reductions::describeAllReductions(ReductionCatalog &catalog) {
  for (const ReductionRow &row : reductionTable) {
    ReductionInfo info;
    info.benefit = row.benefit;
    info.description = row.description.str();
    info.unsafeOnBackwardUses =
        hasFlag(row.flags, ReductionFlags::UnsafeOnBackwardUses);
    info.runsPass = hasFlag(row.flags, ReductionFlags::RunsPass);
    info.rewritesAsPass = hasFlag(row.flags, ReductionFlags::RewritesAsPass);
    // Other rows keep the default `pass`.
    if (info.rewritesAsPass)
      info.pass = getPassOf(row).str();
    catalog.describe(row.name, std::move(info));
  }
  for (const hw::ReducePatternDescription &description :
       hw::getReducePatternDescriptions()) {
    ReductionInfo info;
    info.benefit = description.benefit;
    info.description = description.description.str();
    // Only dialect reductions set an origin; table rows above keep the default one.
    info.origin = {ReductionOrigin::Dialect,
                   hw::HWDialect::getDialectNamespace().str()};
    catalog.describe(description.name, std::move(info));
  }
}

/// Returns the names of the table's rows with `flags`.
static llvm::SmallVector<std::string> getNamesFlagged(ReductionFlags flags) {
  llvm::SmallVector<std::string> names;
  for (const ReductionRow &row : reductionTable)
    if (hasFlag(row.flags, flags))
      names.push_back(row.name.str());
  return names;
}

// Like the three queries below, this searches table rows only, in table order, so a dialect's
// reductions never appear in the result.
llvm::SmallVector<std::string> kelvo::reductions::getRepeatUntilUnchanged() {
  return getNamesFlagged(ReductionFlags::RepeatUntilUnchanged);
}

llvm::SmallVector<std::string> kelvo::reductions::getRunsPass() {
  return getNamesFlagged(ReductionFlags::RunsPass);
}

llvm::SmallVector<std::string>
kelvo::reductions::getSparesUnknownTerminators() {
  return getNamesFlagged(ReductionFlags::SparesUnknownTerminators);
}

llvm::SmallVector<std::string> kelvo::reductions::getUnsafeOnBackwardUses() {
  return getNamesFlagged(ReductionFlags::UnsafeOnBackwardUses);
}
