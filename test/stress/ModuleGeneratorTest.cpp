//===- ModuleGeneratorTest.cpp - Tests of the module generator --*- C++ -*-===//
//
// The stress test is only as good as its modules: they must verify, be the
// same for a seed everywhere, survive printing and parsing, reach their
// size, and hold the shapes that break reductions.
//
//===----------------------------------------------------------------------===//

#include "ModuleGenerator.h"

#include "TestSupport.h"
#include "reductions/Reductions.h"

#include "hw/HWAttributes.h"
#include "hw/HWOps.h"
#include "mlir/IR/AttrTypeSubElements.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Parser/Parser.h"
#include "testdialect/TestDialects.h"
#include "llvm/ADT/StringSet.h"

#include "gtest/gtest.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::modgen;

namespace {

/// Generates the module of `seed` with `ops` operations in a fresh context
/// and returns its text, generic or custom.
std::string generateText(uint64_t seed, uint64_t ops, bool generic = false) {
  MLIRContext context;
  loadGeneratorDialects(context);
  // The module is declared after the context and is therefore destroyed before it, as MLIR
  // requires; only the text leaves the function.
  OwningOpRef<ModuleOp> module = generateModule(context, {seed, ops});
  OpPrintingFlags flags;
  if (generic)
    flags.printGenericOpForm();
  std::string text;
  llvm::raw_string_ostream os(text);
  module->print(os, flags);
  return text;
}

uint64_t countOps(Operation *root) {
  // The walk visits `root` too, so an empty module counts as one operation.
  uint64_t count = 0;
  root->walk([&](Operation *) { ++count; });
  return count;
}

class ModuleGeneratorTest : public ::testing::Test {
protected:
  // Dialects are loaded before each test body, because generating or parsing their operations
  // needs them in the context.
  ModuleGeneratorTest() { loadGeneratorDialects(context); }
  MLIRContext context;
};

TEST_F(ModuleGeneratorTest, SameSeedSameModule) {
  for (uint64_t seed : {1, 2, 99, 123456789}) {
    SCOPED_TRACE(seed);
    EXPECT_EQ(generateText(seed, 300), generateText(seed, 300));
  }
  // Without this check, a generator that ignored its seed would pass the loop above.
  EXPECT_NE(generateText(1, 300), generateText(2, 300));
}

TEST_F(ModuleGeneratorTest, VerifiesAndReachesItsSize) {
  struct SizeCase {
    uint64_t ops;
    unsigned seeds;
  };
  // Small sizes get many seeds and large ones few. The upper bound below allows 201 operations for
  // a size of 1 and 22200 for a size of 20000.
  for (SizeCase size : {SizeCase{1, 20}, SizeCase{10, 100}, SizeCase{100, 100},
                        SizeCase{1000, 30}, SizeCase{20000, 2}}) {
    for (uint64_t seed = 1; seed <= size.seeds; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", " +
                   std::to_string(size.ops) + " ops");
      OwningOpRef<ModuleOp> module = generateModule(context, {seed, size.ops});
      ASSERT_TRUE(succeeded(verify(*module)));
      uint64_t count = countOps(*module);
      EXPECT_GE(count, size.ops);
      // One operation can bring a few dozen constants for its operands.
      EXPECT_LE(count, size.ops + size.ops / 10 + 200);
    }
  }
}

TEST_F(ModuleGeneratorTest, SurvivesPrintingAndParsing) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    for (bool generic : {false, true}) {
      std::string text = generateText(seed, 400, generic);
      // The text comes from another context, so parsing it here shows that it carries all that is
      // needed to rebuild the module.
      OwningOpRef<ModuleOp> parsed =
          parseSourceString<ModuleOp>(text, &context);
      ASSERT_TRUE(parsed) << text;
      std::string reprinted;
      llvm::raw_string_ostream os(reprinted);
      OpPrintingFlags flags;
      if (generic)
        flags.printGenericOpForm();
      parsed->print(os, flags);
      EXPECT_EQ(reprinted, text);
    }
  }
}

// kelvo-reduce reads the generic form without the test dialects, whose
// operations are then unregistered and might be symbol tables: a call or a
// global reference inside one must not need a symbol outside it.
TEST(ModuleGeneratorGenericTest, ParsesAsKelvoReduceReadsIt) {
  DialectRegistry registry;
  reductions::registerToolDialects(registry);
  MLIRContext context(registry);
  context.allowUnregisteredDialects();
  context.printOpOnDiagnostic(false);
  std::string errors;
  ScopedDiagnosticHandler collect(&context, [&](Diagnostic &diag) {
    errors += diag.str() + "\n";
    return success();
  });
  for (uint64_t ops : {300, 2000}) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE("kelvo-modgen --generic --seed " + std::to_string(seed) +
                   " --ops " + std::to_string(ops));
      errors.clear();
      OwningOpRef<ModuleOp> parsed = parseSourceString<ModuleOp>(
          generateText(seed, ops, /*generic=*/true), &context);
      EXPECT_TRUE(parsed) << errors;
    }
  }
}

/// What the shapes check looks for, and how many modules showed it.
struct ShapeCounts {
  // The fields gather over every module passed to `countShapes`: the counters add up, while
  // `maxDepth` and `longestChain` keep the largest value seen.
  llvm::StringSet<> opNames;
  unsigned forwardReferences = 0;
  unsigned innerRefs = 0;
  unsigned refsInTypes = 0;
  unsigned refsInContainers = 0;
  unsigned wideOps = 0;
  unsigned maxDepth = 0;
  unsigned longestChain = 0;
};

/// Returns the nesting depth of `op` below `root`.
unsigned depthOf(Operation *op, Operation *root) {
  unsigned depth = 0;
  // `op` must be `root` or lie inside it; otherwise the loop would climb past the top-level
  // operation. The root itself has depth 0.
  for (; op != root; op = op->getParentOp())
    ++depth;
  return depth;
}

void countShapes(ModuleOp module, ShapeCounts &counts) {
  // Maps each visited operation to the length of the longest chain of producers in its block that
  // ends at it. A constant has 1, an addition of it 2, and a user of that sum 3.
  llvm::DenseMap<Operation *, unsigned> chain;
  module->walk([&](Operation *op) {
    counts.opNames.insert(op->getName().getStringRef());
    counts.maxDepth = std::max(counts.maxDepth, depthOf(op, module));
    if (op->getNumOperands() >= 8)
      ++counts.wideOps;
    unsigned longest = 0;
    for (Value operand : op->getOperands()) {
      Operation *producer = operand.getDefiningOp();
      // Block arguments have no producer, and `isBeforeInBlock` may only compare operations of the
      // same block.
      if (!producer || producer->getBlock() != op->getBlock())
        continue;
      // A producer that comes later in the block is a forward reference and adds nothing to the
      // chain. An operation that uses its own result lands in the other branch, where the lookup
      // gives 0 because its entry is not stored yet.
      if (op->isBeforeInBlock(producer))
        ++counts.forwardReferences;
      else
        longest = std::max(longest, chain.lookup(producer));
    }
    chain[op] = longest + 1;
    counts.longestChain = std::max(counts.longestChain, longest + 1);
    for (NamedAttribute attr : op->getAttrs()) {
      // Only references inside an array or dictionary count here; a symbol reference that is
      // itself the attribute's value does not.
      if (isa<ArrayAttr, DictionaryAttr>(attr.getValue()))
        attr.getValue().walk([&](SymbolRefAttr) { ++counts.refsInContainers; });
      attr.getValue().walk([&](hw::InnerRefAttr) { ++counts.innerRefs; });
    }
    for (Type type : op->getResultTypes())
      type.walk([&](SymbolRefAttr) { ++counts.refsInTypes; });
  });
}

TEST_F(ModuleGeneratorTest, HoldsTheShapesThatBreakReductions) {
  ShapeCounts counts;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    OwningOpRef<ModuleOp> module = generateModule(context, {seed, 5000});
    countShapes(*module, counts);
  }
  for (const char *name :
       {"func.func",      "func.call",     "func.return",   "arith.addi",
        "arith.select",   "scf.if",        "scf.for",       "memref.alloca",
        "memref.load",    "memref.store",  "memref.global", "memref.get_global",
        "hw.module",      "hw.instance",   "hw.wire",       "hw.output",
        "ktest.op",       "ktest.prop",    "ktest.symbol",  "ktest.container",
        "firrtl.circuit", "firrtl.module", "kx.node",       "kx.scope",
        "kx.decl"})
    EXPECT_TRUE(counts.opNames.contains(name)) << name;
  EXPECT_GT(counts.forwardReferences, 0u);
  EXPECT_GT(counts.innerRefs, 0u);
  EXPECT_GT(counts.refsInTypes, 0u);
  EXPECT_GT(counts.refsInContainers, 0u);
  EXPECT_GT(counts.wideOps, 0u);
  EXPECT_GE(counts.maxDepth, 6u);
  EXPECT_GE(counts.longestChain, 30u);
}

TEST_F(ModuleGeneratorTest, LargestSizeStaysValid) {
  OwningOpRef<ModuleOp> module = generateModule(context, {7, 100000});
  ASSERT_TRUE(succeeded(verify(*module)));
  EXPECT_GE(countOps(*module), 100000u);
}

} // namespace
