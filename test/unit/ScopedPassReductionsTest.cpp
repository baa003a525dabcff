//===- ScopedPassReductionsTest.cpp - Clean-ups on one function -----------===//

#include "TestSupport.h"

#include "common/ReductionCatalog.h"
#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/IR/Verifier.h"
#include "reduce/Reduction.h"
#include "reducer/Matches.h"
#include "reductions/Reductions.h"
#include "reductions/ScopedPassReductions.h"

#include <string>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::reductions;
using namespace kelvo::test;

namespace {

// Checks the reductions "canonicalize-function" and "cse-function", which clean up the inside of
// one matched operation. Most tests parse a small module, rewrite an operation found by its label
// and look for a telling line in the printed result. The shared helper prepares the reduction with
// the module, matches, rewrites and verifies, in that order. Two tests leave the helper aside: one
// collects and applies all matches of a module together, the other keeps one reduction across two
// modules in a context of its own.
class ScopedPassReductionsTest : public ReductionFixture {
protected:
  ScopedPassReductionsTest() { describeAllReductions(catalog); }

  /// Rewrites the operation labeled `label` with `reduction`, as the driver
  /// would, and checks that it matched, succeeded and left valid IR.
  void rewriteLabeled(Reduction &reduction, ModuleOp module, StringRef label) {
    Operation *op = findLabeled(module, label);
    // A failed ASSERT returns from this helper but not from the calling test, whose next checks
    // still run.
    ASSERT_TRUE(op) << label.str();
    reduction.beforeReduction(module);
    ASSERT_EQ(reduction.match(op), 1u) << label.str();
    // The operation has one match, and its id is 0.
    EXPECT_TRUE(succeeded(reduction.rewriteMatches(op, {0})));
    EXPECT_TRUE(succeeded(verify(module))) << print(module);
  }

  // Filled by the constructor and read by the registration test; the reductions under test come
  // from get instead.
  ReductionCatalog catalog;
};

/// Returns whether `text` contains `part`, for readable expectations.
testing::AssertionResult contains(const std::string &text, StringRef part) {
  // The result also works under EXPECT_FALSE, where just its truth counts. The whole text is
  // attached when the part is absent, so a failure shows the IR that was printed.
  if (StringRef(text).contains(part))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "'" << part.str() << "' not in:\n"
                                     << text;
}

TEST_F(ScopedPassReductionsTest, RegistersBothWithBenefitAndDescription) {
  struct Case {
    const char *name;
    // Pinned exactly, which also keeps canonicalization one above CSE.
    uint32_t benefit;
  } cases[] = {{"canonicalize-function", 85}, {"cse-function", 84}};
  for (const Case &c : cases) {
    EXPECT_FALSE(get(c.name).acceptSizeIncrease()) << c.name;
    const ReductionInfo *info = catalog.lookup(c.name);
    ASSERT_TRUE(info) << c.name;
    EXPECT_EQ(info->benefit, c.benefit) << c.name;
    EXPECT_FALSE(info->description.empty()) << c.name;
  }
}

// The labels looked up below are symbol names, such as @inner, or bare attributes, such as
// {region} on an operation that has no symbol.
constexpr StringLiteral scopeFixture = R"mlir(
  func.func @function(%a: i32) -> i32 {
    %0 = scf.execute_region -> i32 {
      scf.yield %a : i32
    } {region}
    return %0 : i32
  }
  func.func private @declaration(i32)
  hw.module @hardware(%a: i8) {
    hw.output
  }
  firrtl.circuit @Circuit {
    firrtl.module @firrtlModule {
    }
  }
  builtin.module @inner {
    func.func @nestedFunction() {
      return
    }
  }
  "ktest.container"() ({
    "ktest.op"() {notIsolated} : () -> ()
  }) {container} : () -> ()
  "test.isolated"() ({
    "ktest.op"() : () -> ()
  }) {unregistered} : () -> ()
)mlir";

TEST_F(ScopedPassReductionsTest, MatchesIsolatedFunctionsAndTopLevelOps) {
  OwningOpRef<ModuleOp> module = parse(scopeFixture);
  ASSERT_TRUE(module);
  // A match needs a body, isolation from above, and either being a function or sitting directly in
  // the top-level module. @firrtlModule fails just the last condition, while @nestedFunction meets
  // it by being a function.
  struct Case {
    const char *label;
    bool matches;
  } cases[] = {
      {"function", true},
      {"declaration", false}, // nothing to clean up
      {"hardware", true},
      {"Circuit", true},       // isolated, directly in the top-level module
      {"firrtlModule", false}, // isolated, but neither a function nor there
      {"inner", true},
      {"nestedFunction", true}, // a function anywhere
      {"region", false},
      {"container", false},    // not isolated from above
      {"unregistered", false}, // unknown traits: not known to be isolated
  };
  for (StringRef name : {"canonicalize-function", "cse-function"}) {
    Reduction &reduction = get(name);
    reduction.beforeReduction(*module);
    // The top-level module is isolated too, yet it is no match itself, unlike the module @inner
    // inside it.
    EXPECT_EQ(reduction.match(*module), 0u) << reduction.getName();
    for (const Case &c : cases) {
      Operation *op = findLabeled(*module, c.label);
      ASSERT_TRUE(op) << c.label;
      EXPECT_EQ(reduction.match(op), c.matches ? 1u : 0u)
          << reduction.getName() << " on " << c.label;
    }
  }
}

// The two bodies are equal, so a clean-up that reached beyond @f would change @g as well. Each has
// something for both reductions: 1 + 2 and %a + 0 fold, and the two multiplications are
// duplicates.
constexpr StringLiteral twinFunctions = R"mlir(
  func.func @f(%a: i32) -> i32 {
    %c0 = arith.constant 0 : i32
    %c1 = arith.constant 1 : i32
    %c2 = arith.constant 2 : i32
    %three = arith.addi %c1, %c2 : i32
    %0 = arith.addi %a, %c0 : i32
    %1 = arith.muli %0, %three : i32
    %2 = arith.muli %0, %three : i32
    %3 = arith.subi %1, %2 : i32
    return %3 : i32
  }
  func.func @g(%a: i32) -> i32 {
    %c0 = arith.constant 0 : i32
    %c1 = arith.constant 1 : i32
    %c2 = arith.constant 2 : i32
    %three = arith.addi %c1, %c2 : i32
    %0 = arith.addi %a, %c0 : i32
    %1 = arith.muli %0, %three : i32
    %2 = arith.muli %0, %three : i32
    %3 = arith.subi %1, %2 : i32
    return %3 : i32
  }
)mlir";

TEST_F(ScopedPassReductionsTest, CleanUpChangesTheMatchedFunctionOnly) {
  // Canonicalization turns %three into 3 and %0 into %a but keeps both products, so the
  // subtraction stays. CSE folds nothing: the two additions print as %0 and %1, the merged product
  // as %2, and the subtraction reads %2 twice.
  struct Case {
    const char *reduction;
    const char *result;
  } cases[] = {
      // Constants fold, but distinct multiplications stay.
      {"canonicalize-function", "%0 = arith.muli %arg0, %c3_i32 : i32"},
      {"cse-function", "arith.subi %2, %2 : i32"},
  };
  for (const Case &c : cases) {
    // The rewrite changes the module in place, so each reduction starts from a fresh parse.
    OwningOpRef<ModuleOp> module = parse(twinFunctions);
    ASSERT_TRUE(module);
    // Taken before the rewrite, as the text to compare with afterwards.
    std::string untouched = print(findLabeled(*module, "g"));
    rewriteLabeled(get(c.reduction), *module, "f");
    EXPECT_TRUE(contains(print(findLabeled(*module, "f")), c.result))
        << c.reduction;
    EXPECT_EQ(print(findLabeled(*module, "g")), untouched) << c.reduction;
  }
}

TEST_F(ScopedPassReductionsTest, CleanUpWorksInAGraphRegion) {
  // In a graph region an operation may use a value defined after it; the
  // duplicate "arith.xori" pair merges and the folded constant stays inside.
  constexpr StringLiteral source = R"mlir(
    hw.module @m(%a: i8) -> (i8, i8) {
      %0 = arith.xori %late, %a : i8
      %1 = arith.xori %late, %a : i8
      %late = arith.addi %a, %zero : i8
      %zero = arith.constant 0 : i8
      hw.output %0, %1 : i8, i8
    }
  )mlir";
  // Canonicalization folds %late to %a, since %zero is 0; both exclusive ors then become %a with
  // itself, which is 0. CSE keeps %late and merges the two equal operations that read it, so both
  // outputs name %0.
  struct Case {
    const char *reduction;
    const char *result;
  } cases[] = {
      {"canonicalize-function", "hw.output %c0_i8, %c0_i8 : i8, i8"},
      {"cse-function", "hw.output %0, %0 : i8, i8"},
  };
  for (const Case &c : cases) {
    OwningOpRef<ModuleOp> module = parse(source);
    ASSERT_TRUE(module);
    rewriteLabeled(get(c.reduction), *module, "m");
    EXPECT_TRUE(contains(print(*module), c.result)) << c.reduction;
  }
}

TEST_F(ScopedPassReductionsTest, CanonicalizeLeavesCyclesOfUsesAlone) {
  // Each cycle holds an operation that folds to its own result, on which the
  // greedy driver would spin forever; the rest of the module still folds.
  struct Case {
    const char *title;
    // Must define %x as an i8, which the shared tail reads. In the last case %x reads %r, and %x
    // is read inside the region of %r, so the cycle does not show in the operands of the two
    // operations alone.
    const char *body;
  } cases[] = {
      {"itself", "%x = arith.xori %x, %a : i8\n"},
      {"a pair", "%x = arith.xori %y, %a : i8\n"
                 "%y = arith.xori %x, %a : i8\n"},
      {"through a region", "%x = arith.xori %r, %a : i8\n"
                           "%r = scf.execute_region -> i8 {\n"
                           "  %n = arith.xori %x, %a : i8\n"
                           "  scf.yield %n : i8\n"
                           "}\n"},
  };
  for (const Case &c : cases) {
    // The addition of zero reads the cycle without being part of it, so it can fold to %x.
    std::string source = std::string("hw.module @m(%a: i8) -> (i8) {\n") +
                         c.body +
                         "%c0 = arith.constant 0 : i8\n"
                         "%folds = arith.addi %x, %c0 : i8\n"
                         "hw.output %folds : i8\n"
                         "}\n";
    OwningOpRef<ModuleOp> module = parse(source);
    ASSERT_TRUE(module) << c.title;
    rewriteLabeled(get("canonicalize-function"), *module, "m");
    std::string text = print(*module);
    // The missing addition proves that the rewrite did run on this module; the remaining exclusive
    // or shows that the cycle was left in place.
    EXPECT_FALSE(contains(text, "arith.addi")) << c.title;
    EXPECT_TRUE(contains(text, "arith.xori")) << c.title;
  }
}

TEST_F(ScopedPassReductionsTest, NestedScopesInReverseWalkOrderStayValid) {
  // The driver rewrites the nested function, then the module holding it.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @outer() {
      return
    }
    builtin.module @inner {
      func.func @a(%x: i32) -> i32 {
        %c0 = arith.constant 0 : i32
        %0 = arith.addi %x, %c0 : i32
        %1 = arith.addi %x, %c0 : i32
        %2 = arith.subi %0, %1 : i32
        return %2 : i32
      }
    }
  )mlir");
  ASSERT_TRUE(module);
  // For canonicalization both additions fold to %x, and %x minus itself is 0. For CSE the second
  // addition merges into the first, so the subtraction reads %0 twice.
  struct Case {
    const char *reduction;
    const char *result;
  } cases[] = {
      {"canonicalize-function", "return %c0_i32 : i32"},
      {"cse-function", "arith.subi %0, %0 : i32"},
  };
  for (const Case &c : cases) {
    Reduction &reduction = get(c.reduction);
    // Each reduction works on its own clone, so the second one does not see what the first has
    // cleaned up.
    OwningOpRef<ModuleOp> copy(cast<ModuleOp>((*module)->clone()));
    reduction.beforeReduction(*copy);
    // All matches are collected before any rewrite, so rewriting one scope must leave the
    // operations of the remaining matches in place.
    std::vector<Match> found = collectMatches(reduction, *copy);
    // The three are @outer, @inner and the function @a inside @inner.
    EXPECT_EQ(found.size(), 3u) << c.reduction;
    EXPECT_TRUE(succeeded(applyMatches(reduction, *copy, found)));
    ASSERT_TRUE(succeeded(verify(*copy))) << print(*copy);
    EXPECT_TRUE(contains(print(*copy), c.result)) << c.reduction;
  }
}

TEST_F(ScopedPassReductionsTest, CanonicalizeSeesDialectsLoadedAfterFirstUse) {
  // The patterns are collected on the first rewrite; a dialect loaded later
  // brings patterns that a stale collection would miss.
  MLIRContext fresh(getTestRegistry());
  // A dialect cannot be unloaded, so the test uses its own context and leaves the fixture's alone.
  // It is declared before the pattern set and the modules and so outlives them.
  fresh.loadAllAvailableDialects();
  ReducePatternSet set;
  addCanonicalizeFunction(&fresh, set);
  Reduction &canonicalize = set[0];
  ASSERT_EQ(canonicalize.getName(), "canonicalize-function");

  OwningOpRef<ModuleOp> first = parseModule(fresh, twinFunctions);
  ASSERT_TRUE(first);
  canonicalize.beforeReduction(*first);
  // This first rewrite makes the reduction collect its patterns while the control flow dialect is
  // not loaded.
  ASSERT_TRUE(succeeded(canonicalize.rewrite(findLabeled(*first, "f"))));

  // Were the dialect already here, its patterns would be in the first collection and the rest of
  // the test would prove nothing.
  ASSERT_FALSE(fresh.getLoadedDialect<cf::ControlFlowDialect>());
  fresh.loadDialect<cf::ControlFlowDialect>();
  OwningOpRef<ModuleOp> second = parseModule(fresh, R"mlir(
    func.func @branch(%a: i32, %b: i32) -> i32 {
      %true = arith.constant true
      cf.cond_br %true, ^bb1, ^bb2
    ^bb1:
      return %a : i32
    ^bb2:
      return %b : i32
    }
  )mlir");
  ASSERT_TRUE(second);
  // The same reduction object is used again on purpose; a new one would collect its patterns
  // afresh.
  canonicalize.beforeReduction(*second);
  ASSERT_TRUE(succeeded(canonicalize.rewrite(findLabeled(*second, "branch"))));
  ASSERT_TRUE(succeeded(verify(*second)));
  std::string text = print(*second);
  // The constant condition picks ^bb1, which then merges into the entry.
  EXPECT_FALSE(contains(text, "cf.cond_br"));
  // The label of an entry block without arguments is not printed, so no label at all means that a
  // single block is left.
  EXPECT_FALSE(contains(text, "^bb"));
  EXPECT_TRUE(contains(text, "return %arg0 : i32"));
}

} // namespace
