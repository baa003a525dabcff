//===- CandidateBuilderTest.cpp - Building candidates -----------*- C++ -*-===//
//
// A worker verifies and prints a candidate built in the background while
// the builder's thread goes on; what comes of it must be what building it
// on that thread gives. A module-wide rewrite that changes nothing is
// rejected without a print, which is only right if "the same IR" means
// what prints alike.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "reduce/Tester.h"
#include "reducer/CandidateBuilder.h"
#include "reducer/SameIR.h"

#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/Pass/PassManager.h"
#include "mlir/Transforms/Passes.h"

#include <memory>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::test;

namespace {

class SameIRTest : public IRTest {
protected:
  SameIRTest() { context.getOrLoadDialect<cf::ControlFlowDialect>(); }
};

/// Compares modules small and large: the functions of a large module are
/// compared on several threads.
class SameIRSizesTest : public SameIRTest,
                        public ::testing::WithParamInterface<unsigned> {
protected:
  /// Returns `source` between as many functions as the parameter says.
  std::string padded(llvm::StringRef source) {
    auto pad = [&](llvm::StringRef prefix) {
      std::string text;
      for (unsigned i = 0; i < GetParam(); ++i)
        text += ("func.func private @" + prefix + llvm::Twine(i) +
                 "() {\n  return\n}\n")
                    .str();
      return text;
    };
    return pad("before") + source.str() + pad("after");
  }
};

TEST_P(SameIRSizesTest, FindsEveryDifferenceThatPrints) {
  constexpr llvm::StringLiteral unpadded = R"mlir(
    func.func @f(%a: i32, %c: i1) -> i32 attributes {tag} {
      cf.cond_br %c, ^x(%a : i32), ^y
    ^x(%v: i32):
      %0 = arith.addi %v, %a : i32
      return %0 : i32
    ^y:
      %1 = arith.constant 1 : i32
      return %1 : i32
    }
  )mlir";
  struct Case {
    const char *name;
    const char *from;
    const char *to;
  } cases[] = {
      {"an operation's name", "arith.addi %v, %a", "arith.subi %v, %a"},
      {"operand order", "arith.addi %v, %a", "arith.addi %a, %v"},
      {"a property", "arith.constant 1 : i32", "arith.constant 2 : i32"},
      {"a discardable attribute", "attributes {tag}", "attributes {other}"},
      {"a successor", "^x(%a : i32), ^y", "^y, ^x(%a : i32)"},
      {"a location", "arith.constant 1 : i32",
       "arith.constant 1 : i32 loc(\"here\")"},
      {"the blocks of a region", "return %1 : i32",
       "return %1 : i32\n    ^z:\n      return %a : i32"},
      {"a top-level operation more", "func.func @f",
       "func.func private @g()\n    func.func @f"},
  };
  std::string base = padded(unpadded);
  OwningOpRef<ModuleOp> module = parse(base);
  ASSERT_TRUE(module);
  OwningOpRef<ModuleOp> clone(cast<ModuleOp>((*module)->clone()));
  EXPECT_TRUE(isSameIR(*module, *clone));
  EXPECT_TRUE(isSameIR(*module, *parse(base)));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string changed = base;
    size_t at = changed.find(c.from);
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, strlen(c.from), c.to);
    OwningOpRef<ModuleOp> other = parse(changed);
    ASSERT_TRUE(other);
    EXPECT_FALSE(isSameIR(*module, *other));
  }
  // A block argument's type, which the text cannot change alone.
  OwningOpRef<ModuleOp> retyped(cast<ModuleOp>((*module)->clone()));
  Operation *add = findOp(*retyped, "arith.addi");
  add->getBlock()->getArgument(0).setType(IntegerType::get(&context, 64));
  EXPECT_FALSE(isSameIR(*module, *retyped));
}

INSTANTIATE_TEST_SUITE_P(ModuleSizes, SameIRSizesTest,
                         ::testing::Values(0u, 100u));

TEST_F(SameIRTest, MatchesUsesThatComeBeforeTheirDefinitions) {
  // Graph regions allow uses before definitions, and cycles.
  constexpr llvm::StringLiteral cyclic = R"mlir(
    "test.graph"() ({
      %0 = "test.op"(%1) : (i32) -> i32
      %1 = "test.op"(%0) : (i32) -> i32
    }) : () -> ()
  )mlir";
  constexpr llvm::StringLiteral swapped = R"mlir(
    "test.graph"() ({
      %0 = "test.op"(%0) : (i32) -> i32
      %1 = "test.op"(%1) : (i32) -> i32
    }) : () -> ()
  )mlir";
  context.allowUnregisteredDialects();
  OwningOpRef<ModuleOp> module = parse(cyclic);
  ASSERT_TRUE(module);
  OwningOpRef<ModuleOp> clone(cast<ModuleOp>((*module)->clone()));
  EXPECT_TRUE(isSameIR(*module, *clone));
  EXPECT_FALSE(isSameIR(*module, *parse(swapped)));
}

/// Gives each "arith.addi" chosen a result of another type, which does not
/// verify, and erases each "arith.muli" chosen, which does.
class RetypeOrErase : public Reduction {
public:
  uint64_t match(Operation *op) override {
    return isa<ModuleOp>(op) ? 0 : isChanged(op);
  }
  LogicalResult rewrite(Operation *op) override {
    if (op->getName().getStringRef() == "arith.addi") {
      op->getResult(0).setType(IntegerType::get(op->getContext(), 64));
      return success();
    }
    op->getResult(0).replaceAllUsesWith(op->getOperand(0));
    op->erase();
    return success();
  }
  std::string getName() const override { return "retype-or-erase"; }

private:
  static bool isChanged(Operation *op) {
    return llvm::is_contained({"arith.addi", "arith.muli"},
                              op->getName().getStringRef());
  }
};

class CandidateBuilderTest : public IRTest {
protected:
  /// A search over the matches of `reduction` on `module`.
  SearchState searchOn(Reduction &reduction, ModuleOp module) {
    SearchState state;
    state.base = {module, fingerprint(module, CandidateFormat::Text)};
    reduction.beforeReduction(module);
    state.matches = collectMatches(reduction, module);
    state.search = DeltaSearch(state.matches.size());
    return state;
  }

  Tester tester{"/nonexistent", {}, false, false};
  VerdictCache cache;
};

TEST_F(CandidateBuilderTest, BuildsInTheBackgroundWhatItBuildsInTheForeground) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%a: i32) -> i32 {
      %0 = arith.muli %a, %a : i32
      %1 = arith.addi %0, %a : i32
      %2 = arith.muli %1, %a : i32
      return %2 : i32
    }
  )mlir");
  ASSERT_TRUE(module);
  RetypeOrErase reduction;
  SearchState state = searchOn(reduction, *module);
  ASSERT_EQ(state.matches.size(), 3u);
  CandidateBuilder foreground(tester, cache, CandidateFormat::Text,
                              /*abortOnInvalid=*/false);
  CandidateBuilder background(tester, cache, CandidateFormat::Text,
                              /*abortOnInvalid=*/false, /*renderThreads=*/2);
  // Every chunk: the first and the last erase, the others do not verify.
  for (Chunk chunk :
       {Chunk{0, 1}, Chunk{1, 2}, Chunk{2, 3}, Chunk{0, 3}, Chunk{0, 2}}) {
    SCOPED_TRACE("matches " + std::to_string(chunk.begin) + " to " +
                 std::to_string(chunk.end));
    ReductionStats here{"here"}, there{"there"};
    std::unique_ptr<Candidate> expected =
        foreground.build(reduction, state, chunk, here, false);
    std::unique_ptr<Candidate> candidate = background.build(
        reduction, state, chunk, there, false, /*inBackground=*/true);
    ASSERT_TRUE(candidate->isRendering());
    EXPECT_FALSE(candidate->isSettled());
    ASSERT_TRUE(background.finishRendering(reduction, state, *candidate, there,
                                           std::chrono::minutes(1)));
    EXPECT_FALSE(candidate->isRendering());
    EXPECT_EQ(candidate->stage, expected->stage);
    EXPECT_EQ(there.invalid, here.invalid);
    ASSERT_EQ(candidate->version.hasBytes(), expected->version.hasBytes());
    if (candidate->version.hasBytes()) {
      EXPECT_EQ(candidate->version.getBytes(), expected->version.getBytes());
    }
    EXPECT_EQ(candidate->version.getKey(), expected->version.getKey());
    if (candidate->stage != Candidate::Stage::Rejected) {
      ASSERT_TRUE(candidate->testCase);
      EXPECT_EQ(readFile(candidate->testCase->getFilepath()),
                expected->version.getBytes());
    }
  }
  // A candidate that goes while it renders waits for its worker.
  ReductionStats stat{"dropped"};
  for (unsigned i = 0; i < 8; ++i)
    (void)background.build(reduction, state, Chunk{0, 3}, stat, false,
                           /*inBackground=*/true);
  // A candidate that drops its module once rendered still has its file.
  std::unique_ptr<Candidate> dropped = background.build(
      reduction, state, Chunk{0, 1}, stat, false, /*inBackground=*/true);
  dropped->dropOnceRendered = true;
  ASSERT_TRUE(background.finishRendering(reduction, state, *dropped, stat,
                                         std::chrono::minutes(1)));
  EXPECT_FALSE(dropped->version.holdsModule());
  EXPECT_FALSE(dropped->version.hasBytes());
  EXPECT_EQ(dropped->stage, Candidate::Stage::AwaitingJob);
  EXPECT_TRUE(dropped->testCase);
}

TEST_F(CandidateBuilderTest, InvalidIRIsReportedWithTheFirstDiagnosticsOnly) {
  // Every function of a thousand fails to verify, each with a diagnostic of
  // its own.
  std::string source;
  for (unsigned i = 0; i < 1000; ++i)
    source += "func.func @f" + std::to_string(i) +
              "(%a: i32) -> i32 {\n  %0 = arith.addi %a, %a : i32\n"
              "  return %0 : i32\n}\n";
  OwningOpRef<ModuleOp> module = parse(source);
  ASSERT_TRUE(module);
  RetypeOrErase reduction;
  SearchState state = searchOn(reduction, *module);
  CandidateBuilder builder(tester, cache, CandidateFormat::Text,
                           /*abortOnInvalid=*/true);
  ReductionStats stat{"retype-or-erase"};
  (void)builder.build(reduction, state,
                      Chunk{0, uint64_t(state.matches.size())}, stat, false);
  ASSERT_TRUE(builder.getFailure());
  const std::string &failure = *builder.getFailure();
  EXPECT_NE(failure.find("produced invalid IR"), std::string::npos);
  EXPECT_NE(failure.find("the other diagnostics are not shown"),
            std::string::npos);
  EXPECT_LT(failure.size(), 20000u);
}

TEST_F(CandidateBuilderTest, RejectsAModuleWideRewriteThatChangesNothing) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f() { return }
    func.func private @dead() { return }
  )mlir");
  ASSERT_TRUE(module);
  PassReduction dce(&context, createSymbolDCEPass());
  CandidateBuilder builder(tester, cache, CandidateFormat::Text,
                           /*abortOnInvalid=*/false);
  ReductionStats stat{"symbol-dce"};
  SearchState state = searchOn(dce, *module);
  std::unique_ptr<Candidate> erasing =
      builder.build(dce, state, Chunk{0, 1}, stat, false);
  ASSERT_NE(erasing->stage, Candidate::Stage::Rejected);
  EXPECT_TRUE(erasing->version.hasBytes() &&
              !erasing->version.getBytes().empty());
  // On its own result the pass finds nothing more.
  SearchState after = searchOn(dce, erasing->version.getModule());
  std::unique_ptr<Candidate> unchanged =
      builder.build(dce, after, Chunk{0, 1}, stat, false);
  EXPECT_EQ(unchanged->stage, Candidate::Stage::Rejected);
  EXPECT_FALSE(unchanged->version.hasBytes())
      << "printed a candidate that changed nothing";
  EXPECT_EQ(stat.invalid, 0u);
}

} // namespace
