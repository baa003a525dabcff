//===- InlineCallTest.cpp - Inlining the one call of a function -----------===//
//
// Which functions "inline-call" finds inlinable, and what applying its
// matches the way the driver does leaves behind: the module is indexed and
// matched as it is, and the chosen matches are applied to a clone of it.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "common/ReductionCatalog.h"
#include "reducer/Matches.h"
#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/Dialect/Func/Extensions/InlinerExtension.h"
#include "mlir/IR/Verifier.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/StringExtras.h"

#include <string>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::reductions;
using namespace kelvo::test;

namespace {

using Labels = std::vector<std::string>;

/// Returns "@name" for the top-level symbol at match id `id` of `module`.
std::string calleeOf(ModuleOp module, uint64_t id) {
  SmallVector<Operation *> ops = getTopLevelOps(module);
  StringAttr name = id < ops.size() ? getSymbolName(ops[id]) : nullptr;
  return name ? "@" + name.str() : "<no symbol>";
}

class InlineCallTest : public ReductionFixture {
protected:
  InlineCallTest() {
    // kelvo-reduce registers every extension; the func dialect's inliner
    // interface is one of them.
    DialectRegistry registry;
    registry.insert<cf::ControlFlowDialect>();
    func::registerInlinerExtension(registry);
    context.appendDialectRegistry(registry);
    context.loadAllAvailableDialects();
    describeAllReductions(catalog);
    reduction = &get("inline-call");
  }

  /// Returns the callee named by each match, in match order.
  Labels matchLabels(ModuleOp module) {
    reduction->beforeReduction(module);
    Labels labels;
    for (const Match &match : collectMatches(*reduction, module)) {
      EXPECT_EQ(match.opIndex, 0u) << "a match away from the module";
      labels.push_back(calleeOf(module, match.id));
    }
    return labels;
  }

  /// Applies the matches whose callees are in `chosen` to a clone of
  /// `module`, as the driver does, and returns the clone, which must verify.
  /// Every operation reported erased must be in place when reported, once.
  OwningOpRef<ModuleOp> applyTo(ModuleOp module, const Labels &chosen) {
    reduction->beforeReduction(module);
    std::vector<Match> selected;
    for (const Match &match : collectMatches(*reduction, module))
      if (llvm::is_contained(chosen, calleeOf(module, match.id)))
        selected.push_back(match);
    EXPECT_EQ(selected.size(), chosen.size()) << "a chosen callee is no match";
    OwningOpRef<ModuleOp> clone(cast<ModuleOp>(module->clone()));
    // The driver's hook stands in for this one; the calls are what it sees.
    reported.clear();
    Operation *cloneOp = clone->getOperation();
    reduction->opErasedHook = [&](Operation *op) {
      EXPECT_TRUE(cloneOp->isProperAncestor(op));
      EXPECT_TRUE(reported.insert(op).second);
      reportedNames.push_back(op->getName().getStringRef().str());
    };
    SmallVector<uint64_t> ids;
    for (const Match &match : selected)
      ids.push_back(match.id);
    EXPECT_TRUE(succeeded(reduction->rewriteMatches(cloneOp, ids)));
    reduction->opErasedHook = nullptr;
    EXPECT_TRUE(succeeded(verify(*clone))) << print(*clone);
    return clone;
  }

  ReductionCatalog catalog;
  Reduction *reduction = nullptr;
  llvm::DenseSet<Operation *> reported;
  std::vector<std::string> reportedNames;
};

TEST_F(InlineCallTest, IsRegisteredWithTheStructureFamily) {
  ASSERT_TRUE(reduction);
  const ReductionInfo *info = catalog.lookup("inline-call");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->benefit, 93u);
  EXPECT_FALSE(info->description.empty());
  EXPECT_FALSE(reduction->acceptSizeIncrease());
  EXPECT_FALSE(reduction->isOneShot());
}

TEST_F(InlineCallTest, MatchesFunctionsThatOnlyTheirOneCallNames) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @main(%a: i32, %c: i1) -> i32 {
      %0 = func.call @once(%a, %c) : (i32, i1) -> i32
      %1 = func.call @twice(%0) : (i32) -> i32
      %2 = func.call @twice(%1) : (i32) -> i32
      %3 = func.call @decl(%2) : (i32) -> i32
      %4 = func.call @blocks(%3) : (i32) -> i32
      %5 = func.call @held(%4) : (i32) -> i32
      %f = func.constant @held : (i32) -> i32
      %6 = func.call @self(%5) : (i32) -> i32
      %7 = func.call @named(%6) {inner_sym = "c"} : (i32) -> i32
      %8 = func.call @opaque(%7) : (i32) -> i32
      return %8 : i32
    }
    func.func private @once(%a: i32, %c: i1) -> i32 {
      %0 = scf.if %c -> (i32) {
        %1 = arith.addi %a, %a : i32
        scf.yield %1 : i32
      } else {
        scf.yield %a : i32
      }
      return %0 : i32
    }
    func.func private @twice(%a: i32) -> i32 { return %a : i32 }
    func.func private @decl(%a: i32) -> i32
    func.func private @blocks(%a: i32) -> i32 {
      cf.br ^next
    ^next:
      return %a : i32
    }
    func.func private @held(%a: i32) -> i32 { return %a : i32 }
    func.func private @self(%a: i32) -> i32 {
      %f = func.constant @self : (i32) -> i32
      return %a : i32
    }
    func.func private @named(%a: i32) -> i32 { return %a : i32 }
    func.func private @opaque(%a: i32) -> i32 {
      %0 = "x.op"(%a) : (i32) -> i32
      return %0 : i32
    }
    func.func private @loop() {
      func.call @loop() : () -> ()
      return
    }
    hw.module @Leaf(%a: i8) -> (i8) { hw.output %a : i8 }
    hw.module @Top(%a: i8) -> (i8) {
      %0 = hw.instance "leaf" @Leaf(%a) : (i8) -> i8
      hw.output %0 : i8
    }
    "ktest.op"() {refs = [#hw.innerNameRef<@main::@c>]} : () -> ()
  )mlir");
  ASSERT_TRUE(module);
  // @twice has two calls, @decl no body, @blocks more than one block; @held
  // and @self have non-call uses, the call of @named an inner reference and
  // @opaque an operation no dialect lets inline; @loop is called only from
  // itself, and the hardware dialect has no inliner interface.
  EXPECT_EQ(matchLabels(*module), (Labels{"@once"}));
}

TEST_F(InlineCallTest, MatchesOnlyTheIndexedModule) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @main() {
      func.call @f() : () -> ()
      return
    }
    func.func private @f() { return }
    module @inner {
      func.func @g() {
        func.call @h() : () -> ()
        return
      }
      func.func private @h() { return }
    }
  )mlir");
  OwningOpRef<ModuleOp> other = parse(R"mlir(
    func.func @main() {
      func.call @f() : () -> ()
      return
    }
    func.func private @f() { return }
  )mlir");
  ASSERT_TRUE(module && other);
  EXPECT_EQ(matchLabels(*module), (Labels{"@f"}));
  bool matched = false;
  auto note = [&](uint64_t benefit, uint64_t) { matched |= benefit != 0; };
  reduction->matches(findLabeled(*module, "inner"), note);
  reduction->matches(other->getOperation(), note);
  EXPECT_FALSE(matched);
}

constexpr StringLiteral chainFixture = R"mlir(
  func.func @main(%a: i32) -> i32 {
    %0 = arith.muli %a, %a : i32
    %1 = func.call @b(%0, %a) : (i32, i32) -> i32
    return %1 : i32
  }
  func.func private @b(%x: i32, %y: i32) -> i32 {
    %0 = arith.subi %x, %y : i32 loc("sub")
    %1 = func.call @c(%0) : (i32) -> i32
    return %1 : i32
  }
  func.func private @c(%x: i32) -> i32 {
    %0 = arith.addi %x, %x : i32 loc("add")
    return %0 : i32
  }
)mlir";

TEST_F(InlineCallTest, InlinesEveryLinkOfAChainInOneCandidate) {
  OwningOpRef<ModuleOp> module = parse(chainFixture);
  ASSERT_TRUE(module);
  ASSERT_EQ(matchLabels(*module), (Labels{"@b", "@c"}));
  struct Case {
    Labels chosen;
    const char *expected;
  };
  const Case cases[] = {
      {{"@b"}, R"mlir(
        func.func @main(%a: i32) -> i32 {
          %0 = arith.muli %a, %a : i32
          %1 = arith.subi %0, %a : i32
          %2 = func.call @c(%1) : (i32) -> i32
          return %2 : i32
        }
        func.func private @c(%x: i32) -> i32 {
          %0 = arith.addi %x, %x : i32
          return %0 : i32
        }
      )mlir"},
      {{"@c"}, R"mlir(
        func.func @main(%a: i32) -> i32 {
          %0 = arith.muli %a, %a : i32
          %1 = func.call @b(%0, %a) : (i32, i32) -> i32
          return %1 : i32
        }
        func.func private @b(%x: i32, %y: i32) -> i32 {
          %0 = arith.subi %x, %y : i32
          %1 = arith.addi %0, %0 : i32
          return %1 : i32
        }
      )mlir"},
      // The call of @c moves into @main with the body of @b and is still
      // found there, whichever link is inlined first.
      {{"@b", "@c"}, R"mlir(
        func.func @main(%a: i32) -> i32 {
          %0 = arith.muli %a, %a : i32
          %1 = arith.subi %0, %a : i32
          %2 = arith.addi %1, %1 : i32
          return %2 : i32
        }
      )mlir"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(llvm::join(c.chosen, " "));
    reportedNames.clear();
    OwningOpRef<ModuleOp> result = applyTo(*module, c.chosen);
    expectIR(*result, c.expected);
    // Each inlined call and its callee are reported before they go.
    EXPECT_EQ(reportedNames.size(), 2 * c.chosen.size());
    EXPECT_EQ(llvm::count(reportedNames, "func.func"), c.chosen.size());
    // Inlined operations keep the locations they had in their callee.
    for (auto [opName, label] :
         {std::pair<StringRef, StringRef>{"arith.subi", "sub"},
          {"arith.addi", "add"}}) {
      Operation *op = findOp(*result, opName);
      ASSERT_TRUE(op) << opName.str();
      auto loc = dyn_cast<NameLoc>(op->getLoc());
      EXPECT_TRUE(loc && loc.getName() == label) << opName.str();
    }
  }
}

TEST_F(InlineCallTest, LeavesTheCallOfACycleThatInliningClosed) {
  // Nothing outside calls @p or @q, so each has one call, in the other.
  // Once one is inlined the other's call lies in its own body.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func private @p(%a: i32) -> i32 {
      %0 = func.call @q(%a) : (i32) -> i32
      return %0 : i32
    }
    func.func private @q(%a: i32) -> i32 {
      %0 = arith.addi %a, %a : i32
      %1 = func.call @p(%0) : (i32) -> i32
      return %1 : i32
    }
  )mlir");
  ASSERT_TRUE(module);
  ASSERT_EQ(matchLabels(*module), (Labels{"@p", "@q"}));
  OwningOpRef<ModuleOp> result = applyTo(*module, {"@p", "@q"});
  // One function is left, calling itself.
  SmallVector<Operation *> functions = getTopLevelOps(*result);
  ASSERT_EQ(functions.size(), 1u) << print(*result);
  Operation *call = findOp(functions.front(), "func.call");
  ASSERT_TRUE(call);
  EXPECT_EQ(getFlatCallee(call), getSymbolName(functions.front()));
  EXPECT_EQ(llvm::count(reportedNames, "func.func"), 1);
}

} // namespace
