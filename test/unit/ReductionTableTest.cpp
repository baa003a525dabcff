//===- ReductionTableTest.cpp - The table of kelvo-reduce's reductions ----===//
//
// Reductions.def is the one description of the reductions: what is
// registered, the listing and the table in docs/searching.md must all agree
// with it.
//
//===----------------------------------------------------------------------===//

#include "common/ReductionCatalog.h"
#include "reductions/Reductions.h"

#include "mlir/IR/DialectRegistry.h"
#include "mlir/IR/MLIRContext.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/ADT/StringSet.h"
#include "llvm/Support/MemoryBuffer.h"

#include "gtest/gtest.h"

#include <string>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

namespace {

/// A context as kelvo-reduce sets it up: every dialect it reads, loaded.
class ReductionTableTest : public ::testing::Test {
protected:
  ReductionTableTest() {
    DialectRegistry registry;
    registerToolDialects(registry);
    context.appendDialectRegistry(registry);
    context.loadAllAvailableDialects();
    populateAllReductions(&context, patterns, std::nullopt);
    ReducePatternInterfaceCollection(&context).populateReducePatterns(
        contributed);
  }

  /// Returns the names of `set`, in its order.
  static std::vector<std::string> namesOf(const ReducePatternSet &set) {
    std::vector<std::string> names;
    for (uint64_t i = 0; i < set.size(); ++i)
      names.push_back(set[i].getName());
    return names;
  }

  MLIRContext context;
  ReducePatternSet patterns;
  /// What the loaded dialects' providers add, which the table leaves out.
  ReducePatternSet contributed;
};

TEST_F(ReductionTableTest, EveryRegisteredReductionHasOneRowInRunOrder) {
  llvm::StringMap<unsigned> rows;
  for (const ReductionRow &row : getReductionTable())
    ++rows[row.name];
  std::vector<std::string> fromDialects = namesOf(contributed);
  ASSERT_FALSE(fromDialects.empty()) << "the hw provider is not registered";

  std::vector<std::string> tabled;
  for (const std::string &name : namesOf(patterns)) {
    if (llvm::is_contained(fromDialects, name)) {
      EXPECT_FALSE(rows.contains(name)) << name << " is a dialect's";
      continue;
    }
    EXPECT_EQ(rows.lookup(name), 1u) << name;
    tabled.push_back(name);
  }
  std::vector<std::string> tableOrder;
  for (const ReductionRow &row : getReductionTable())
    tableOrder.push_back(row.name.str());
  EXPECT_EQ(tabled, tableOrder);
}

TEST_F(ReductionTableTest, DialectBenefitsPlaceTheirReductionsAsRegistered) {
  // The listing's benefits must give the order the run has, for the
  // dialects' reductions too.
  ReductionCatalog catalog;
  describeAllReductions(catalog);
  uint32_t previous = UINT32_MAX;
  for (const std::string &name : namesOf(patterns)) {
    const ReductionInfo *info = catalog.lookup(name);
    ASSERT_TRUE(info) << name;
    EXPECT_LE(info->benefit, previous) << name;
    previous = info->benefit;
  }
}

TEST_F(ReductionTableTest, FoundBenefitsAreTheDescribedOnes) {
  // The set's own order tells every benefit, which the listing needs for
  // reductions nobody described; here they can be checked against the table.
  ReductionCatalog catalog;
  describeAllReductions(catalog);
  for (uint64_t i = 0; i < patterns.size(); ++i) {
    Reduction &reduction = patterns[i];
    std::string name = reduction.getName();
    EXPECT_EQ(findBenefit(patterns, reduction), catalog.lookup(name)->benefit)
        << name;
    EXPECT_EQ(&patterns[i], &reduction) << "the set's order changed";
  }
}

TEST_F(ReductionTableTest, PassesOfTheReductionsThatRewriteAsPassesExist) {
  // The summary's hint names a reduction's pass when the test's script
  // mentions it.
  ReductionCatalog catalog;
  describeAllReductions(catalog);
  unsigned found = 0;
  for (const std::string &name : namesOf(patterns)) {
    const ReductionInfo *info = catalog.lookup(name);
    if (!info->rewritesAsPass)
      continue;
    ++found;
    EXPECT_TRUE(name == info->pass || name == info->pass + "-function")
        << name << " runs " << info->pass;
    EXPECT_TRUE(findReduction(patterns, info->pass)) << info->pass;
  }
  EXPECT_GE(found, 4u);
}

/// One row of the documented table: a benefit range and reduction names.
struct DocumentedRow {
  uint32_t highest, lowest;
  std::vector<std::string> names;
};

/// Returns the rows of the table of reductions in docs/searching.md,
/// "| 98-91 | `a`, `b` | ... |".
std::vector<DocumentedRow> readDocumentedTable() {
  auto buffer =
      llvm::MemoryBuffer::getFile(KELVO_SOURCE_DIR "/docs/searching.md");
  EXPECT_TRUE(buffer) << "cannot read docs/searching.md";
  std::vector<DocumentedRow> rows;
  if (!buffer)
    return rows;
  llvm::SmallVector<llvm::StringRef> lines;
  (*buffer)->getBuffer().split(lines, '\n');
  for (llvm::StringRef line : lines) {
    llvm::SmallVector<llvm::StringRef> cells;
    line.split(cells, '|');
    if (cells.size() < 4 || !cells[0].trim().empty())
      continue;
    auto [high, low] = cells[1].trim().split('-');
    DocumentedRow row;
    if (high.getAsInteger(10, row.highest))
      continue;
    row.lowest = row.highest;
    if (!low.empty() && low.getAsInteger(10, row.lowest))
      continue;
    llvm::StringRef rest = cells[2];
    while (true) {
      auto [before, after] = rest.split('`');
      if (after.empty())
        break;
      auto [name, next] = after.split('`');
      row.names.push_back(name.str());
      rest = next;
    }
    if (!row.names.empty())
      rows.push_back(row);
  }
  return rows;
}

TEST_F(ReductionTableTest, DocsListEveryReductionUnderItsBenefit) {
  ReductionCatalog catalog;
  describeAllReductions(catalog);
  llvm::StringSet<> registered;
  for (const std::string &name : namesOf(patterns))
    registered.insert(name);

  llvm::StringMap<unsigned> mentions;
  for (const DocumentedRow &row : readDocumentedTable())
    for (const std::string &name : row.names) {
      ++mentions[name];
      EXPECT_TRUE(registered.contains(name)) << name << " is not registered";
      const ReductionInfo *info = catalog.lookup(name);
      if (!info)
        continue;
      EXPECT_LE(info->benefit, row.highest) << name;
      EXPECT_GE(info->benefit, row.lowest) << name;
    }
  for (const std::string &name : namesOf(patterns))
    EXPECT_EQ(mentions.lookup(name), 1u)
        << name << " in the table of docs/searching.md";
}

} // namespace
