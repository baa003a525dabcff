//===- Reductions.cpp - The reductions kelvo-reduce runs --------*- C++ -*-===//

#include "reductions/Reductions.h"

#include "hw/HWDialect.h"
#include "hw/HWReductions.h"
#include "mlir/InitAllDialects.h"
#include "mlir/InitAllExtensions.h"
#include "reduce/GenericReductions.h"

using namespace kelvo;
using namespace kelvo::reductions;

static const ReductionRow reductionTable[] = {
#define KELVO_GENERIC_REDUCTION(NAME, BENEFIT, FLAGS, DESCRIPTION)             \
  {NAME, BENEFIT, ReductionFlags::FLAGS, DESCRIPTION, /*isGeneric=*/true},
#define KELVO_REDUCTION(NAME, CLASS, BENEFIT, FLAGS, DESCRIPTION)              \
  {NAME, BENEFIT, ReductionFlags::FLAGS, DESCRIPTION, /*isGeneric=*/false},
#include "reductions/Reductions.def"
};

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
    std::optional<long> canonicalizeRewriteLimit) {
  populateGenericReducePatterns(context, patterns, canonicalizeRewriteLimit);
  ReducePatternInterfaceCollection(context).populateReducePatterns(patterns);
#define KELVO_REDUCTION(NAME, CLASS, BENEFIT, FLAGS, DESCRIPTION)              \
  add##CLASS(context, patterns);
#include "reductions/Reductions.def"
  patterns.sortByBenefit();
}

void kelvo::reductions::describeAllReductions(
    ReductionCatalog &catalog) {
  for (const ReductionRow &row : reductionTable)
    catalog.describe(row.name, row.benefit, row.description,
                     hasFlag(row.flags, ReductionFlags::UnsafeOnBackwardUses),
                     hasFlag(row.flags, ReductionFlags::RunsPass),
                     hasFlag(row.flags, ReductionFlags::RewritesAsPass));
  for (const hw::ReducePatternDescription &info :
       hw::getReducePatternDescriptions())
    catalog.describe(info.name, info.benefit, info.description);
}

/// Returns the names of the table's rows with `flags`.
static llvm::SmallVector<std::string> getNamesFlagged(ReductionFlags flags) {
  llvm::SmallVector<std::string> names;
  for (const ReductionRow &row : reductionTable)
    if (hasFlag(row.flags, flags))
      names.push_back(row.name.str());
  return names;
}

llvm::SmallVector<std::string> kelvo::reductions::getRepeatUntilUnchanged() {
  return getNamesFlagged(ReductionFlags::RepeatUntilUnchanged);
}

llvm::SmallVector<std::string> kelvo::reductions::getUnsafeOnBackwardUses() {
  return getNamesFlagged(ReductionFlags::UnsafeOnBackwardUses);
}
