//===- HarnessTest.cpp - The stress harness catches what it must ----------===//
//
// Each case is a reduction that breaks one promise the driver relies on; the
// harness must name that promise. A well-behaved reduction must pass clean.
//
//===----------------------------------------------------------------------===//

#include "StressHarness.h"

#include "TestSupport.h"

#include "reduce/ReductionUtils.h"

#include "gtest/gtest.h"

#include <functional>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::stress;

namespace {

/// A reduction whose matching and rewriting come from a test case.
class ScriptedReduction : public Reduction {
public:
  using Rewriter =
      std::function<LogicalResult(ScriptedReduction &, Operation *)>;

  ScriptedReduction(llvm::StringRef matchedNames, Rewriter rewriter)
      : matchedNames(matchedNames), rewriter(std::move(rewriter)) {}

  void beforeReduction(ModuleOp module) override { source = module; }

  // Names are compared whole and without trimming, so "arith.constant,arith.muli" matches both
  // operations, but a space after the comma would keep the second from matching.
  uint64_t match(Operation *op) override {
    llvm::SmallVector<llvm::StringRef> names;
    llvm::StringRef(matchedNames).split(names, ',');
    return llvm::is_contained(names, op->getName().getStringRef()) ? 1 : 0;
  }

  LogicalResult rewrite(Operation *op) override { return rewriter(*this, op); }

  std::string getName() const override { return "scripted"; }

  /// Reports `op` through the erase hook, as `pruneUnusedOps` does.
  void reportErased(Operation *op) {
    if (opErasedHook)
      opErasedHook(op);
  }

  /// The module of the last `beforeReduction`: the one the driver collects
  /// matches on, never the clone it rewrites.
  ModuleOp source;

private:
  // Owns the text, since `match` splits it anew on each call into references that point here.
  std::string matchedNames;
  Rewriter rewriter;
};

struct HarnessCase {
  const char *name;
  /// Comma-separated names of the operations the reduction matches.
  const char *matched;
  ScriptedReduction::Rewriter rewrite;
  /// A part of the fault the harness must report; null for none.
  const char *expectedFault;
  /// Whether only a build that sees destroyed operations can catch it.
  bool needsSanitizer = false;
};

// `%dead` has no uses, while both its operands have other users, so pruning the `arith.subi`
// removes that operation alone. The cases refer to these operations by name and operand position.
const char *const source = R"mlir(
func.func @f(%a: i32) -> i32 {
  %c1 = arith.constant 1 : i32
  %c2 = arith.constant 2 : i32
  %x = arith.addi %a, %c1 : i32
  %y = arith.muli %x, %c2 : i32
  %dead = arith.subi %y, %c1 : i32
  return %y : i32
}
)mlir";

/// Returns the first operation named `name` in the module of `op`.
Operation *findInSource(ScriptedReduction &reduction, llvm::StringRef name) {
  return test::findOp(reduction.source, name);
}

const HarnessCase harnessCases[] = {
    {"well-behaved pruning", "arith.subi",
     [](ScriptedReduction &reduction, Operation *op) {
       reduce::pruneUnusedOps(op, reduction);
       return success();
     },
     nullptr},
    {"leaves a block without terminator", "func.return",
     [](ScriptedReduction &, Operation *op) {
       // The return is the terminator of the function's only block, so the module becomes invalid
       // without it.
       op->erase();
       return success();
     },
     "does not verify"},
    {"reports one operation twice", "arith.subi",
     [](ScriptedReduction &reduction, Operation *op) {
       // Both reports come before the erasure, because the hook must be given an operation that
       // still exists.
       reduction.reportErased(op);
       reduction.reportErased(op);
       op->erase();
       return success();
     },
     "called twice"},
    {"erases in the module it matched on", "arith.subi",
     [](ScriptedReduction &reduction, Operation *) {
       // `op` belongs to the clone. Its counterpart in the source module is looked up instead, so
       // the hook receives an operation from the wrong module.
       Operation *stale = findInSource(reduction, "arith.subi");
       reduction.reportErased(stale);
       stale->erase();
       return success();
     },
     "not in the module being rewritten"},
    {"changes the module it matched on", "arith.subi",
     [](ScriptedReduction &reduction, Operation *) {
       // The clone stays untouched and valid, so only a look at the source module can reveal this
       // change.
       findInSource(reduction, "arith.subi")
           ->setAttr("touched", UnitAttr::get(reduction.source.getContext()));
       return success();
     },
     "changed the module its matches were collected on"},
    {"erases another target without reporting it", "arith.constant,arith.muli",
     [](ScriptedReduction &, Operation *op) {
       // The matches are both constants and the `arith.muli`. Only the latter acts, so the
       // constants it may erase are still targets of their own.
       if (op->getName().getStringRef() != "arith.muli")
         return success();
       // This is `%c2`, whose only user is the multiplication. It must be fetched before `op` is
       // erased, and can itself be erased only afterwards, when no use is left.
       Operation *constant = op->getOperand(1).getDefiningOp();
       op->replaceAllUsesWith(ValueRange{op->getOperand(0)});
       op->erase();
       constant->erase();
       return success();
     },
     "destroyed without reporting it", /*needsSanitizer=*/true},
    {"reports what an erased operation holds", "func.func",
     [](ScriptedReduction &reduction, Operation *op) {
       // The walk visits nested operations before the function itself, so each is reported
       // although erasing the function alone would remove them all.
       op->walk([&](Operation *nested) { reduction.reportErased(nested); });
       op->erase();
       return success();
     },
     "which holds it"},
    {"reports an operation it keeps", "arith.subi",
     [](ScriptedReduction &reduction, Operation *op) {
       // The operation is reported but never erased, so the report is untrue once the step ends.
       reduction.reportErased(op);
       return success();
     },
     "left in the module", /*needsSanitizer=*/true},
};

class HarnessTest : public test::IRTest {};

// Runs one step per case. A case with an expected fault passes when at least one message contains
// that text, and other faults beside it are tolerated; a case without one must report nothing.
TEST_F(HarnessTest, NamesTheBrokenPromise) {
  for (const HarnessCase &testCase : harnessCases) {
    SCOPED_TRACE(testCase.name);
    if (testCase.needsSanitizer && !canSeeDestroyedOperations())
      continue;
    // Parsed anew for each case, since some of them change the source module itself.
    OwningOpRef<ModuleOp> module = parse(source);
    ASSERT_TRUE(module);
    ScriptedReduction reduction(testCase.matched, testCase.rewrite);
    // Must precede the step: it sets `source`, which `findInSource` reads during the rewrite.
    reduction.beforeReduction(*module);
    std::vector<reducer::Match> matches =
        reducer::collectMatches(reduction, *module);
    // Without a match no rewrite would run, and the well-behaved case would pass without testing
    // anything.
    ASSERT_FALSE(matches.empty());

    std::vector<std::string> faults;
    runStep(reduction, *module, matches, [&](const Fault &fault) {
      EXPECT_EQ(fault.reduction, "scripted");
      faults.push_back(fault.message);
    });
    if (!testCase.expectedFault) {
      // The streamed message is evaluated only when the expectation fails, so `front` is never
      // called on an empty list.
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    bool named = llvm::any_of(faults, [&](const std::string &message) {
      return llvm::StringRef(message).contains(testCase.expectedFault);
    });
    EXPECT_TRUE(named) << "expected a fault containing '"
                       << testCase.expectedFault << "', got " << faults.size()
                       << " faults"
                       << (faults.empty() ? "" : ": " + faults.front());
  }
}

// Checks the other side of the contract: a correct rewrite shows up in the clone and in the step's
// result, while the source module prints the same text as before.
TEST_F(HarnessTest, KeepsTheSourceModuleAsItWas) {
  OwningOpRef<ModuleOp> module = parse(source);
  ASSERT_TRUE(module);
  std::string before = test::print(*module);
  ScriptedReduction reduction("arith.subi",
                              [](ScriptedReduction &reduction, Operation *op) {
                                reduce::pruneUnusedOps(op, reduction);
                                return success();
                              });
  reduction.beforeReduction(*module);
  StepResult result =
      runStep(reduction, *module, reducer::collectMatches(reduction, *module),
              [](const Fault &fault) { ADD_FAILURE() << fault.message; });
  EXPECT_TRUE(result.rewritten);
  EXPECT_TRUE(result.verified);
  // Just the `arith.subi` goes: its operands `%y` and `%c1` are still used by the return and the
  // addition, so pruning stops there.
  EXPECT_EQ(result.erasures, 1u);
  EXPECT_EQ(test::print(*module), before);
  EXPECT_EQ(test::findOp(*result.clone, "arith.subi"), nullptr);
}

} // namespace
