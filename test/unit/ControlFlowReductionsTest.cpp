//===- ControlFlowReductionsTest.cpp - Block and branch reductions --------===//
//
// Which blocks and branches each control-flow reduction matches, and what
// applying its matches the way the driver does leaves behind, down to every
// subset of matches on a function with loops, switches and dead blocks.
// Operations are named by their locations, which do not print.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "common/ReductionCatalog.h"
#include "reducer/Matches.h"
#include "reductions/Reductions.h"

#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/Dialect/LLVMIR/LLVMDialect.h"
#include "mlir/Dialect/UB/IR/UBOps.h"
#include "mlir/IR/Verifier.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::reductions;
using namespace kelvo::test;

namespace {

/// The control-flow reductions with their benefits, in run order.
const std::pair<const char *, uint32_t> kFamily[] = {
    {"make-branch-unconditional", 90},
    {"erase-unreachable-blocks", 89},
    {"merge-blocks", 88},
    {"bypass-block", 87},
    {"drop-block-argument", 86}};

class ControlFlowReductionsTest : public ReductionFixture {
protected:
  ControlFlowReductionsTest() {
    DialectRegistry registry;
    registry.insert<cf::ControlFlowDialect, LLVM::LLVMDialect, ub::UBDialect>();
    context.appendDialectRegistry(registry);
    context.loadAllAvailableDialects();
    describeAllReductions(catalog);
  }

  /// Applies, as the driver does, the matches of `reduction` whose position
  /// among all matches `choose` accepts; expects success and valid IR.
  void apply(Reduction &reduction, ModuleOp module,
             llvm::function_ref<bool(size_t)> choose) {
    applyChosen(
        reduction, module, module,
        [&](Operation *, uint64_t, size_t index) { return choose(index); });
  }

  ReductionCatalog catalog;
};

TEST_F(ControlFlowReductionsTest, RegistersTheFamilyWithItsBenefits) {
  for (auto [name, benefit] : kFamily) {
    SCOPED_TRACE(name);
    Reduction &reduction = get(name);
    const ReductionInfo *info = catalog.lookup(name);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->benefit, benefit);
    EXPECT_FALSE(info->description.empty());
    EXPECT_FALSE(reduction.acceptSizeIncrease());
    EXPECT_FALSE(reduction.isOneShot());
  }
}

TEST_F(ControlFlowReductionsTest, BranchesOutsideTheTableAreLeftAlone) {
  // An invoke calls, so taking one of its ways would drop the call; a block
  // that an invoke reaches keeps its arguments. A jump of an unknown dialect
  // that passes nothing can be bypassed, but no known branch is built for
  // it.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    llvm.func @callee() -> ()
    llvm.func @f(%c: i1, %x: i32) -> i32 attributes {personality = @callee} {
      llvm.invoke @callee() to ^ok(%x : i32) unwind ^bad : () -> () loc("invoke")
    ^ok(%v: i32):
      llvm.cond_br %c, ^a, ^b loc("cond")
    ^a:
      llvm.return %v : i32 loc("retA")
    ^b:
      "x.br"()[^a] : () -> () loc("unknown")
    ^bad:
      %lp = llvm.landingpad cleanup : !llvm.struct<(ptr, i32)>
      llvm.return %x : i32
    }
  )mlir");
  ASSERT_TRUE(module);
  MatchTable expected = {{"cond", {0, 1}}};
  EXPECT_EQ(matchTable(get("make-branch-unconditional"), *module), expected);
  EXPECT_TRUE(matchTable(get("drop-block-argument"), *module).empty());
  EXPECT_EQ(matchTable(get("bypass-block"), *module),
            (MatchTable{{"unknown", {0}}}));
  EXPECT_TRUE(matchTable(get("merge-blocks"), *module).empty());
}

TEST_F(ControlFlowReductionsTest, DeadBlocksGoOnlyWithWhatTheyNeed) {
  const char *source = R"mlir(
    func.func @f(%a: i32) -> i32 {
      return %a : i32 loc("ret")
    ^one(%x: i32):
      %y = arith.addi %x, %z : i32
      cf.br ^two(%y : i32)
    ^two(%w: i32):
      %z = arith.subi %w, %y : i32
      cf.br ^one(%z : i32)
    ^alone:
      cf.br ^alone
    } loc("f")
  )mlir";
  // Matches are the blocks in order, region 0; the two that use each other
  // go only together.
  struct Case {
    std::vector<size_t> chosen;
    unsigned blocksLeft;
  };
  const Case cases[] = {
      {{0}, 4}, {{1}, 4}, {{0, 1}, 2}, {{2}, 3}, {{0, 1, 2}, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.chosen));
    OwningOpRef<ModuleOp> module = parse(source);
    ASSERT_TRUE(module);
    Reduction &reduction = get("erase-unreachable-blocks");
    EXPECT_EQ(matchTable(reduction, *module), (MatchTable{{"f", {1, 2, 3}}}));
    apply(reduction, *module,
          [&](size_t i) { return llvm::is_contained(c.chosen, i); });
    auto func = cast<FunctionOpInterface>(&module->getBody()->front());
    EXPECT_EQ(func.getFunctionBody().getBlocks().size(), c.blocksLeft);
  }
}

TEST_F(ControlFlowReductionsTest, TakingABranchErasesWhatOnlyItReached) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%a: i32, %c: i1) -> i32 {
      %k = arith.cmpi eq, %a, %a : i32
      cf.cond_br %k, ^then, ^else(%a : i32) loc("cond")
    ^then:
      cf.br ^exit(%a : i32)
    ^else(%e: i32):
      %m = arith.muli %e, %e : i32
      cf.cond_br %c, ^else(%m : i32), ^exit(%m : i32)
    ^exit(%r: i32):
      return %r : i32
    }
  )mlir");
  ASSERT_TRUE(module);
  // Successor 0: the loop and the condition go.
  apply(get("make-branch-unconditional"), *module,
        [](size_t i) { return i == 0; });
  expectIR(*module, R"mlir(
    func.func @f(%a: i32, %c: i1) -> i32 {
      cf.br ^then
    ^then:
      cf.br ^exit(%a : i32)
    ^exit(%r: i32):
      return %r : i32
    }
  )mlir");
}

/// A function with a loop, a switch, chains of branches, block arguments and
/// dead blocks, in cf and in llvm.
const char *const kControlFlow = R"mlir(
  func.func @f(%a: i32, %b: i32, %c: i1) -> i32 {
    %c0 = arith.constant 0 : i32
    cf.cond_br %c, ^head(%a : i32), ^pick
  ^head(%i: i32):
    %n = arith.addi %i, %b : i32
    %done = arith.cmpi sge, %n, %b : i32
    cf.cond_br %done, ^hop(%n : i32), ^head(%n : i32)
  ^hop(%h: i32):
    cf.br ^exit(%h, %c0 : i32, i32)
  ^pick:
    cf.switch %b : i32, [
      default: ^exit(%b, %a : i32, i32),
      4: ^hop(%a : i32),
      5: ^tail
    ]
  ^tail:
    %t = arith.muli %a, %b : i32
    cf.br ^tail2(%t : i32)
  ^tail2(%u: i32):
    cf.br ^exit(%u, %t : i32, i32)
  ^exit(%r: i32, %s: i32):
    %x = arith.xori %r, %s : i32
    return %x : i32
  ^dead:
    %d = arith.subi %x, %a : i32
    cf.br ^exit(%d, %d : i32, i32)
  }
  llvm.func @g(%n: i64, %p: !llvm.ptr) -> i64 {
    %one = llvm.mlir.constant(1 : i64) : i64
    llvm.br ^loop(%one : i64)
  ^loop(%i: i64):
    %next = llvm.add %i, %one : i64
    %stop = llvm.icmp "sge" %next, %n : i64
    llvm.cond_br %stop, ^out(%p : !llvm.ptr), ^loop(%next : i64)
  ^out(%q: !llvm.ptr):
    llvm.switch %n : i64, ^ret(%next : i64) [
      3: ^ret(%one : i64)
    ]
  ^ret(%v: i64):
    llvm.store %v, %q : i64, !llvm.ptr
    llvm.return %v : i64
  }
)mlir";

TEST_F(ControlFlowReductionsTest, EverySubsetOfMatchesVerifies) {
  for (auto [name, benefit] : kFamily) {
    SCOPED_TRACE(name);
    expectEverySubsetApplies(get(name), kControlFlow);
  }
}

} // namespace
