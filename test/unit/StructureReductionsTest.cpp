//===- StructureReductionsTest.cpp - kelvo-reduce's structure reductions --===//
//
// Which operations each structure reduction matches, with which ids, and what
// applying its matches the way the driver does leaves behind: the module is
// indexed and matched as it is, and the chosen matches are applied to a clone
// of it. Operations that are not symbols are named by their locations, which
// do not print and so cannot change what is matched.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "common/ReductionCatalog.h"
#include "reducer/Matches.h"
#include "reducer/ModuleClone.h"
#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "mlir/Dialect/Affine/IR/AffineOps.h"
#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/Dialect/LLVMIR/LLVMDialect.h"
#include "mlir/Dialect/MemRef/IR/MemRef.h"
#include "mlir/Dialect/UB/IR/UBOps.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/IR/Verifier.h"

#include <functional>
#include <string>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::reductions;
using namespace kelvo::test;

namespace {

using Labels = std::vector<std::string>;

/// Names a match of a reduction that matches the top-level module from its
/// id, e.g. "@f" or "@f#1".
using IdNamer = std::function<std::string(ModuleOp, uint64_t)>;

/// Returns the name that `op` has as its symbol or location, or its
/// operation name.
std::string labelOf(Operation *op) {
  if (StringAttr name = getSymbolName(op))
    return "@" + name.str();
  if (auto loc = dyn_cast<NameLoc>(op->getLoc()))
    return loc.getName().str();
  return "<" + op->getName().getStringRef().str() + ">";
}

/// Names a match by the top-level symbol at its position.
std::string bySymbol(ModuleOp module, uint64_t id) {
  SmallVector<Operation *> ops = getTopLevelOps(module);
  return id < ops.size() ? labelOf(ops[id]) : "<out of range>";
}

/// Names a match by the top-level symbol at its position and its index.
std::string bySymbolAndIndex(ModuleOp module, uint64_t id) {
  return bySymbol(module, getMatchPosition(id)) + "#" +
         std::to_string(getMatchIndex(id));
}

/// Names a match of "prune-function-results" by its function, its result and
/// whether the result goes with its producers.
std::string byResultAndWay(ModuleOp module, uint64_t id) {
  uint64_t entry = getMatchIndex(id);
  return bySymbol(module, getMatchPosition(id)) + "#" +
         std::to_string(entry >> 1) + (entry & 1 ? " with producers" : "");
}

/// Names a match on an operation other than the module by the operation and
/// the id.
std::string byOperation(Operation *op, uint64_t id) {
  return labelOf(op) + ":" + std::to_string(id);
}

/// Returns whether an operation under `module` is labelled `label`.
bool hasLabel(ModuleOp module, StringRef label) {
  return llvm::any_of(opsInWalkOrder(module),
                      [&](Operation *op) { return labelOf(op) == label; });
}

class StructureReductionsTest : public ReductionFixture {
protected:
  StructureReductionsTest() {
    DialectRegistry registry;
    registry.insert<affine::AffineDialect, cf::ControlFlowDialect,
                    LLVM::LLVMDialect, memref::MemRefDialect, ub::UBDialect>();
    context.appendDialectRegistry(registry);
    context.loadAllAvailableDialects();
    describeAllReductions(catalog);
  }

  /// Returns the label of every match of `reduction` in `module`, in walk
  /// order; matches on the module itself are named by `namer`.
  Labels matchLabels(Reduction &reduction, ModuleOp module,
                     const IdNamer &namer = bySymbol) {
    reduction.beforeReduction(module);
    Labels labels;
    for (Operation *op : opsInWalkOrder(module))
      reduction.matches(op, [&](uint64_t benefit, uint64_t id) {
        if (benefit == 0)
          return;
        EXPECT_EQ(benefit, 1u) << labelOf(op);
        labels.push_back(op == module.getOperation() ? namer(module, id)
                                                     : byOperation(op, id));
      });
    return labels;
  }

  /// Matches `reduction` on `module` and applies, as the driver does, the
  /// matches whose labels are in `chosen` (all of them when it is empty) to a
  /// clone, which is returned. Expects the rewrites to succeed and the clone
  /// to verify.
  OwningOpRef<ModuleOp> applyTo(Reduction &reduction, ModuleOp module,
                                const Labels &chosen = {},
                                const IdNamer &namer = bySymbol) {
    OwningOpRef<ModuleOp> clone(cast<ModuleOp>(module->clone()));
    size_t selected = 0;
    applyChosen(
        reduction, module, *clone, [&](Operation *op, uint64_t id, size_t) {
          std::string label = op == module.getOperation() ? namer(module, id)
                                                          : byOperation(op, id);
          bool take = chosen.empty() || llvm::is_contained(chosen, label);
          selected += take;
          return take;
        });
    EXPECT_TRUE(chosen.empty() || selected == chosen.size())
        << "some chosen matches do not exist";
    return clone;
  }

  ReductionCatalog catalog;
};

//===----------------------------------------------------------------------===//
// Registration
//===----------------------------------------------------------------------===//

TEST_F(StructureReductionsTest, RegistersTheFamilyWithItsBenefits) {
  struct Expected {
    const char *name;
    uint32_t benefit;
    bool oneShot;
  };
  const Expected expected[] = {{"erase-call-subtree", 101, false},
                               {"erase-dead-symbols", 100, false},
                               {"erase-symbol-with-uses", 98, false},
                               {"function-to-declaration", 97, false},
                               {"inline-call", 93, false},
                               {"inline-region", 92, false},
                               {"inline-loop-body", 91, false},
                               {"prune-function-arguments", 75, false},
                               {"prune-function-results", 74, false},
                               {"rename-symbols", 2, true}};
  for (const Expected &e : expected) {
    SCOPED_TRACE(e.name);
    Reduction &reduction = get(e.name);
    const ReductionInfo *info = catalog.lookup(e.name);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->benefit, e.benefit);
    EXPECT_FALSE(info->description.empty());
    EXPECT_FALSE(reduction.acceptSizeIncrease());
    EXPECT_EQ(reduction.isOneShot(), e.oneShot);
  }
}

TEST_F(StructureReductionsTest, LoadsTheDialectsOfBuiltConstantsUpFront) {
  MLIRContext fresh;
  ReducePatternSet set;
  addEraseSymbolWithUses(&fresh, set);
  EXPECT_TRUE(fresh.getLoadedDialect<arith::ArithDialect>());
  EXPECT_TRUE(fresh.getLoadedDialect<ub::UBDialect>());
}

TEST_F(StructureReductionsTest,
       ModuleLevelReductionsMatchOnlyTheIndexedModule) {
  // A module the reduction was not prepared for, nested or not, yields no
  // match: the index describes another module.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func private @f(%a: i32) { return }
    module @inner { func.func private @g(%a: i32) { return } }
  )mlir");
  OwningOpRef<ModuleOp> other = parse("func.func private @h(%a: i32)");
  ASSERT_TRUE(module && other);
  for (StringRef name :
       {"erase-call-subtree", "erase-dead-symbols", "erase-symbol-with-uses",
        "prune-function-arguments", "rename-symbols"}) {
    SCOPED_TRACE(name.str());
    Reduction &reduction = get(name);
    reduction.beforeReduction(*module);
    bool matched = false;
    auto note = [&](uint64_t benefit, uint64_t) { matched |= benefit != 0; };
    reduction.matches(findLabeled(*module, "inner"), note);
    reduction.matches(other->getOperation(), note);
    EXPECT_FALSE(matched);
  }
}

//===----------------------------------------------------------------------===//
// erase-call-subtree
//===----------------------------------------------------------------------===//

/// A call tree with a shared callee, a callee called twice from one caller,
/// recursion and symbols that other references pin.
constexpr const char *callForest = R"mlir(
  func.func @main(%a: i32) -> i32 {
    %0 = func.call @left(%a) : (i32) -> i32
    %1 = func.call @shared(%0) : (i32) -> i32
    %2 = func.call @right(%1) : (i32) -> i32
    %f = func.constant @pinned : (i32) -> i32
    return %2 : i32
  }
  func.func private @left(%a: i32) -> i32 {
    %0 = func.call @leftLeaf(%a) : (i32) -> i32
    return %0 : i32
  }
  func.func private @leftLeaf(%a: i32) -> i32 { return %a : i32 }
  func.func private @right(%a: i32) -> i32 {
    %0 = func.call @twice(%a) : (i32) -> i32
    %1 = func.call @twice(%0) : (i32) -> i32
    %2 = func.call @shared(%1) : (i32) -> i32
    %3 = func.call @pinned(%2) : (i32) -> i32
    %4 = func.call @selfish(%3) : (i32) -> i32
    return %4 : i32
  }
  func.func private @twice(%a: i32) -> i32 {
    %0 = func.call @belowTwice(%a) : (i32) -> i32
    return %0 : i32
  }
  func.func private @belowTwice(%a: i32) -> i32 { return %a : i32 }
  func.func private @shared(%a: i32) -> i32 {
    %0 = func.call @sharedLeaf(%a) : (i32) -> i32
    return %0 : i32
  }
  func.func private @sharedLeaf(%a: i32) -> i32 { return %a : i32 }
  func.func private @pinned(%a: i32) -> i32 { return %a : i32 }
  func.func private @selfish(%a: i32) -> i32 {
    %0 = func.call @selfish(%a) : (i32) -> i32
    return %0 : i32
  }
)mlir";

TEST_F(StructureReductionsTest, EraseCallSubtreeMatchesCalleesInPreorder) {
  OwningOpRef<ModuleOp> module = parse(callForest);
  ASSERT_TRUE(module);
  // A callee matches when another top-level operation calls it and calls are
  // all that refer to it; its own recursion does not count, and @pinned has
  // a constant. Shared callees (@twice, called twice by @right, and @shared,
  // by @main and @right) match too, in pre-order of the graph from @main,
  // which enters @shared from its first caller; the heaviest callee
  // (@right, with @twice below it) comes first.
  EXPECT_EQ(matchLabels(get("erase-call-subtree"), *module),
            (Labels{"@right", "@twice", "@belowTwice", "@selfish", "@left",
                    "@leftLeaf", "@shared", "@sharedLeaf"}));
}

TEST_F(StructureReductionsTest, EraseCallSubtreeTakesASharedCalleeAtOnce) {
  OwningOpRef<ModuleOp> module = parse(callForest);
  ASSERT_TRUE(module);
  Reduction &reduction = get("erase-call-subtree");
  // A chosen callee goes with all of its calls; a callee of it goes once its
  // last caller goes, and not before.
  struct Case {
    Labels chosen;
    Labels remaining;
  };
  const Case cases[] = {
      {{"@shared"},
       {"@main", "@left", "@leftLeaf", "@right", "@twice", "@belowTwice",
        "@pinned", "@selfish"}},
      {{"@twice"},
       {"@main", "@left", "@leftLeaf", "@right", "@shared", "@sharedLeaf",
        "@pinned", "@selfish"}},
      {{"@left", "@right"}, {"@main", "@shared", "@sharedLeaf", "@pinned"}},
      {{"@right", "@shared"}, {"@main", "@left", "@leftLeaf", "@pinned"}},
  };
  for (const Case &c : cases) {
    OwningOpRef<ModuleOp> candidate = applyTo(reduction, *module, c.chosen);
    Labels remaining;
    for (Operation *op : getTopLevelOps(*candidate))
      remaining.push_back(labelOf(op));
    EXPECT_EQ(remaining, c.remaining) << llvm::join(c.chosen, ", ");
  }
}

TEST_F(StructureReductionsTest, EraseCallSubtreeTakesWhatOnlyTheSiteReaches) {
  OwningOpRef<ModuleOp> module = parse(callForest);
  ASSERT_TRUE(module);
  Reduction &reduction = get("erase-call-subtree");

  // @right takes @twice (both calls are inside it), @belowTwice and
  // @selfish along; @shared keeps its call from @main and @pinned its
  // constant. The call of @shared whose result fed @right stays: its callee
  // may be what the test needs.
  OwningOpRef<ModuleOp> rightGone = applyTo(reduction, *module, {"@right"});
  expectIR(*rightGone, R"mlir(
    func.func @main(%a: i32) -> i32 {
      %0 = func.call @left(%a) : (i32) -> i32
      %1 = func.call @shared(%0) : (i32) -> i32
      %c0 = arith.constant 0 : i32
      %f = func.constant @pinned : (i32) -> i32
      return %c0 : i32
    }
    func.func private @left(%a: i32) -> i32 {
      %0 = func.call @leftLeaf(%a) : (i32) -> i32
      return %0 : i32
    }
    func.func private @leftLeaf(%a: i32) -> i32 { return %a : i32 }
    func.func private @shared(%a: i32) -> i32 {
      %0 = func.call @sharedLeaf(%a) : (i32) -> i32
      return %0 : i32
    }
    func.func private @sharedLeaf(%a: i32) -> i32 { return %a : i32 }
    func.func private @pinned(%a: i32) -> i32 { return %a : i32 }
  )mlir");

  // A site inside a chosen subtree goes with it, and the stand-in of a
  // result nothing uses any more goes too.
  OwningOpRef<ModuleOp> leftGone =
      applyTo(reduction, *rightGone, {"@left", "@leftLeaf"});
  expectIR(*leftGone, R"mlir(
    func.func @main(%a: i32) -> i32 {
      %c0 = arith.constant 0 : i32
      %1 = func.call @shared(%c0) : (i32) -> i32
      %c0_0 = arith.constant 0 : i32
      %f = func.constant @pinned : (i32) -> i32
      return %c0_0 : i32
    }
    func.func private @shared(%a: i32) -> i32 {
      %0 = func.call @sharedLeaf(%a) : (i32) -> i32
      return %0 : i32
    }
    func.func private @sharedLeaf(%a: i32) -> i32 { return %a : i32 }
    func.func private @pinned(%a: i32) -> i32 { return %a : i32 }
  )mlir");
}

TEST_F(StructureReductionsTest, EraseCallSubtreeCutsInstanceHierarchies) {
  // In a graph region an instance may be used before it is defined; an
  // instance that an inner reference names pins its module.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    hw.module private @Leaf(%a: i8) -> (i8) { hw.output %a : i8 }
    hw.module private @Mid(%a: i8) -> (i8) {
      %0 = hw.instance "leaf" @Leaf(%a) : (i8) -> i8
      hw.output %0 : i8
    }
    hw.module private @Named(%a: i8) -> (i8) { hw.output %a : i8 }
    hw.module @Top(%a: i8) -> (i8, i8) {
      %w = hw.wire %0 {inner_sym = "keep"} : i8
      %0 = hw.instance "mid" @Mid(%1) : (i8) -> i8
      %1 = hw.instance "named" @Named(%a) {inner_sym = "named"} : (i8) -> i8
      hw.output %w, %1 : i8, i8
    }
    "ktest.op"() {refs = [#hw.innerNameRef<@Top::@named>]} : () -> ()
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("erase-call-subtree");
  EXPECT_EQ(matchLabels(reduction, *module), (Labels{"@Mid", "@Leaf"}));
  OwningOpRef<ModuleOp> midGone = applyTo(reduction, *module, {"@Mid"});
  expectIR(*midGone, R"mlir(
    hw.module private @Named(%a: i8) -> (i8) { hw.output %a : i8 }
    hw.module @Top(%a: i8) -> (i8, i8) {
      %w = hw.wire %c0 {inner_sym = "keep"} : i8
      %c0 = arith.constant 0 : i8
      %1 = hw.instance "named" @Named(%a) {inner_sym = "named"} : (i8) -> i8
      hw.output %w, %1 : i8, i8
    }
    "ktest.op"() {refs = [#hw.innerNameRef<@Top::@named>]} : () -> ()
  )mlir");
}

//===----------------------------------------------------------------------===//
// erase-dead-symbols
//===----------------------------------------------------------------------===//

/// Dead chains, a diamond, a cycle and a self call among private symbols
/// that live operations refer to in every way a reference can be held.
constexpr const char *deadSymbols = R"mlir(
  func.func private @chainEnd() { return }
  func.func private @early() {
    func.call @earlyEnd() : () -> ()
    return
  }
  func.func private @earlyEnd() { return }
  func.func private @chainTop() {
    func.call @chainEnd() : () -> ()
    return
  }
  func.func @main() attributes {uses = @byAttr} {
    %t = "ktest.op"() : () -> !ktest.ref<@inType>
    func.call @called() : () -> ()
    return
  }
  func.func private @byAttr() {
    func.call @belowByAttr() : () -> ()
    return
  }
  func.func private @belowByAttr() { return }
  func.func private @inType() { return }
  func.func private @called() { return }
  "ktest.op"() {nested = @nestedRoot::@x, probe = #hw.innerNameRef<@Probed::@w>,
                opaque = #foo<"@inOpaque">} : () -> ()
  module @nestedRoot attributes {sym_visibility = "private"} {
    func.func @x() { return }
  }
  hw.module private @Probed(%a: i8) -> (i8) {
    %w = hw.wire %a {inner_sym = "w"} : i8
    hw.output %w : i8
  }
  func.func private @inOpaque() { return }
  func.func nested @nestedVisibility() { return }
  "foo.holder"() {sym_name = "unregistered", sym_visibility = "private",
                  target = @byUnregistered} : () -> ()
  func.func private @byUnregistered() { return }
  func.func private @bottom() { return }
  func.func private @right() {
    func.call @bottom() : () -> ()
    return
  }
  func.func private @left() {
    func.call @bottom() : () -> ()
    return
  }
  func.func private @top() {
    func.call @left() : () -> ()
    func.call @right() : () -> ()
    return
  }
  func.func private @ping() {
    func.call @pong() : () -> ()
    return
  }
  func.func private @pong() {
    func.call @ping() : () -> ()
    func.call @afterCycle() : () -> ()
    return
  }
  func.func private @afterCycle() { return }
  func.func private @self() {
    func.call @self() : () -> ()
    return
  }
  func.func private @declaration()
  hw.module private @Target(%a: i8) -> (i8) {
    %w = hw.wire %a {inner_sym = "w"} : i8
    hw.output %w : i8
  }
  hw.module private @Prober(%a: i8) -> (i8) {
    %w = hw.wire %a {probe = #hw.innerNameRef<@Target::@w>} : i8
    hw.output %w : i8
  }
)mlir";

TEST_F(StructureReductionsTest, EraseDeadSymbolsListsReferrersFirst) {
  OwningOpRef<ModuleOp> module = parse(deadSymbols);
  ASSERT_TRUE(module);
  // What @main, the holders and the module's other live operations refer
  // to stays, by attribute, type, call, nested, inner or opaque reference,
  // and so does what that refers to (@belowByAttr); a nested symbol and an
  // operation that is no symbol are live. Each dead chain comes from its
  // top, the one whose top comes first in the module first, so @chainEnd,
  // first in the module, follows @chainTop; the diamond's sides come in
  // module order before the bottom they share, the cycle as one, in module
  // order, before what it calls; @Target follows @Prober, which names it.
  EXPECT_EQ(
      matchLabels(get("erase-dead-symbols"), *module),
      (Labels{"@early", "@earlyEnd", "@chainTop", "@chainEnd", "@top", "@right",
              "@left", "@bottom", "@ping", "@pong", "@afterCycle", "@self",
              "@declaration", "@Prober", "@Target"}));
}

TEST_F(StructureReductionsTest, EraseDeadSymbolsTakesEveryReferrerAlong) {
  OwningOpRef<ModuleOp> module = parse(deadSymbols);
  ASSERT_TRUE(module);
  Reduction &reduction = get("erase-dead-symbols");
  struct Case {
    Labels chosen, erased;
  };
  const Case cases[] = {
      {{"@chainTop"}, {"@chainTop"}},
      {{"@chainEnd"}, {"@chainEnd", "@chainTop"}},
      {{"@left"}, {"@left", "@top"}},
      {{"@bottom"}, {"@bottom", "@right", "@left", "@top"}},
      {{"@pong"}, {"@ping", "@pong"}},
      {{"@afterCycle"}, {"@ping", "@pong", "@afterCycle"}},
      {{"@self"}, {"@self"}},
      {{"@Target"}, {"@Target", "@Prober"}},
      {{"@Prober"}, {"@Prober"}},
      {{"@earlyEnd", "@right"}, {"@early", "@earlyEnd", "@right", "@top"}},
  };
  Labels before;
  for (Operation *op : getTopLevelOps(*module))
    before.push_back(labelOf(op));
  for (const Case &c : cases) {
    SCOPED_TRACE(llvm::join(c.chosen, ","));
    OwningOpRef<ModuleOp> reduced = applyTo(reduction, *module, c.chosen);
    Labels erased;
    SmallVector<Operation *> left = getTopLevelOps(*reduced);
    for (const std::string &label : before)
      if (llvm::none_of(left,
                        [&](Operation *op) { return labelOf(op) == label; }))
        erased.push_back(label);
    Labels expected = c.erased;
    llvm::sort(expected, [&](const std::string &a, const std::string &b) {
      return llvm::find(before, a) < llvm::find(before, b);
    });
    EXPECT_EQ(erased, expected);
  }
  expectEverySubsetApplies(reduction, deadSymbols);
}

TEST_F(StructureReductionsTest, EraseDeadSymbolsLeavesLiveModulesAlone) {
  // A public root, a module with only public symbols or nothing private
  // but what the root reaches: no match, and no candidate to judge.
  for (const char *source : {R"mlir(
         func.func @main() {
           func.call @callee() : () -> ()
           return
         }
         func.func private @callee() { return }
       )mlir",
                             R"mlir(
         func.func @a() { return }
         func.func @b() { return }
       )mlir"}) {
    OwningOpRef<ModuleOp> module = parse(source);
    ASSERT_TRUE(module);
    EXPECT_EQ(matchLabels(get("erase-dead-symbols"), *module), Labels{});
  }
}

TEST_F(StructureReductionsTest, SymbolErasuresLeaveNeededSymbolsAlone) {
  // A symbol that the search found needed is no match of either reduction
  // and stays when all their matches are chosen: "erase-call-subtree" leaves
  // it uncalled, and of the dead symbols only those it refers to would take
  // it along.
  struct Case {
    const char *source;
    void (*add)(MLIRContext *, ReducePatternSet &, SymbolErasures *);
    const char *needed;
    Labels matches, remaining;
  };
  const Case cases[] = {
      {callForest,
       addEraseCallSubtree,
       "shared",
       {"@right", "@twice", "@belowTwice", "@selfish", "@left", "@leftLeaf",
        "@sharedLeaf"},
       {"@main", "@shared", "@pinned"}},
      {deadSymbols,
       addEraseDeadSymbols,
       "bottom",
       {"@early", "@earlyEnd", "@chainTop", "@chainEnd", "@top", "@right",
        "@left", "@ping", "@pong", "@afterCycle", "@self", "@declaration",
        "@Prober", "@Target"},
       {"@main", "@byAttr", "@belowByAttr", "@inType", "@called", "<ktest.op>",
        "@nestedRoot", "@Probed", "@inOpaque", "@nestedVisibility",
        "@unregistered", "@byUnregistered", "@bottom"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.needed);
    SymbolErasures shared;
    shared.markNeeded(StringAttr::get(&context, c.needed));
    ReducePatternSet set;
    c.add(&context, set, &shared);
    OwningOpRef<ModuleOp> module = parse(c.source);
    ASSERT_TRUE(module);
    EXPECT_EQ(matchLabels(set[0], *module), c.matches);
    OwningOpRef<ModuleOp> reduced = applyTo(set[0], *module);
    Labels remaining;
    for (Operation *op : getTopLevelOps(*reduced))
      remaining.push_back(labelOf(op));
    EXPECT_EQ(remaining, c.remaining);
  }
}

/// Returns four layers of 30 functions, the first one's visibility
/// `rootVisibility`, the others private, each calling three of the next
/// layer, so that most callees have several callers.
std::string layeredCalls(llvm::StringRef rootVisibility) {
  std::string text;
  llvm::raw_string_ostream os(text);
  constexpr unsigned layers = 4, width = 30;
  for (unsigned layer = 0; layer < layers; ++layer)
    for (unsigned i = 0; i < width; ++i) {
      os << "func.func " << (layer ? "private" : rootVisibility) << " @f"
         << layer << "_" << i << "(%a: i32) -> i32 {\n";
      std::string last = "%a";
      for (unsigned j = 0; layer + 1 < layers && j < 3; ++j) {
        os << "  %" << j << " = func.call @f" << layer + 1 << "_"
           << (i * 7 + j * 11) % width << "(" << last << ") : (i32) -> i32\n";
        last = "%" + std::to_string(j);
      }
      os << "  return " << last << " : i32\n}\n";
    }
  return text;
}

TEST_F(StructureReductionsTest, SymbolErasuresBuildWithoutCloningWhatGoes) {
  // For every chunk that the first levels of a search try, applying it to
  // a clone that lacks what it erases gives what applying it to a whole
  // clone gives.
  struct Case {
    void (*add)(MLIRContext *, ReducePatternSet &, SymbolErasures *);
    std::string source;
  };
  const Case cases[] = {{addEraseCallSubtree, layeredCalls("")},
                        {addEraseDeadSymbols, layeredCalls("private")}};
  for (const Case &c : cases) {
    SymbolErasures shared;
    ReducePatternSet set;
    c.add(&context, set, &shared);
    Reduction &reduction = set[0];
    SCOPED_TRACE(reduction.getName());
    ErasurePlan *plan = shared.getPlan(reduction);
    ASSERT_TRUE(plan);
    OwningOpRef<ModuleOp> module = parse(c.source);
    ASSERT_TRUE(module);
    reduction.beforeReduction(*module);
    SmallVector<uint64_t> ids;
    reduction.matches(*module,
                      [&](uint64_t, uint64_t id) { ids.push_back(id); });
    ASSERT_GT(ids.size(), 60u);
    size_t topLevel = module->getBody()->getOperations().size();
    for (size_t size = ids.size(); size >= ids.size() / 8; size /= 2)
      for (size_t begin = 0; begin < ids.size(); begin += size) {
        ArrayRef<uint64_t> chunk =
            ArrayRef(ids).slice(begin, std::min(size, ids.size() - begin));
        OwningOpRef<ModuleOp> whole(cast<ModuleOp>((*module)->clone()));
        ASSERT_TRUE(succeeded(reduction.rewriteMatches(*whole, chunk)));
        llvm::BitVector erased(topLevel);
        plan->markErased(chunk, erased);
        OwningOpRef<ModuleOp> part = cloneModuleWithout(*module, erased);
        ASSERT_TRUE(part);
        ASSERT_TRUE(succeeded(plan->applyToClone(*part, chunk)));
        EXPECT_TRUE(succeeded(verify(*part)));
        EXPECT_EQ(print(*part), print(*whole)) << begin << " + " << size;
      }
  }
}

//===----------------------------------------------------------------------===//
// erase-symbol-with-uses
//===----------------------------------------------------------------------===//

TEST_F(StructureReductionsTest, EraseSymbolWithUsesRefusesNonCallReferences) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @main(%a: i32) -> i32 {
      %0 = func.call @helper(%a) : (i32) -> i32
      %1 = func.call @self(%0) : (i32) -> i32
      %f = func.constant @byConstant : (i32) -> i32
      "ktest.op"() {target = @inAttribute} : () -> ()
      %t = "ktest.op"() : () -> !ktest.ref<@inType>
      "foo.call"() {callee = @byUnregistered} : () -> ()
      "ktest.op"() {target = @nestedRoot::@x} : () -> ()
      func.call @twice() {again = @twice} : () -> ()
      "ktest.op"() {target = #hw.innerNameRef<@innerTarget::@w>} : () -> ()
      return %1 : i32
    }
    func.func private @helper(%a: i32) -> i32 {
      %0 = func.call @leaf(%a) : (i32) -> i32
      return %0 : i32
    }
    func.func private @leaf(%a: i32) -> i32 { return %a : i32 }
    func.func private @self(%a: i32) -> i32 {
      %f = func.constant @self : (i32) -> i32
      %0 = func.call @self(%a) : (i32) -> i32
      return %0 : i32
    }
    func.func private @byConstant(%a: i32) -> i32 { return %a : i32 }
    func.func private @inAttribute() { return }
    func.func private @inType() { return }
    func.func private @byUnregistered() { return }
    module @nestedRoot { func.func @x() { return } }
    func.func private @twice() { return }
    hw.module @innerTarget() { hw.output }
    func.func private @shadowed() { return }
    module @scope {
      func.func private @shadowed() { return }
      func.func @user() {
        func.call @shadowed() : () -> ()
        return
      }
    }
    ktest.symbol @notCallable {}
  )mlir");
  ASSERT_TRUE(module);
  // A reference from inside the symbol itself goes with it; a call under a
  // nested symbol table names that table's symbol, and counts against the
  // top-level one of the same name.
  EXPECT_EQ(matchLabels(get("erase-symbol-with-uses"), *module),
            (Labels{"@main", "@helper", "@leaf", "@self"}));
}

TEST_F(StructureReductionsTest, EraseSymbolWithUsesMatchesHardwareModules) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    hw.module @Leaf(%a: i8) -> (i8) { hw.output %a : i8 }
    hw.module @Mid(%a: i8) -> (i8) {
      %0 = hw.instance "leaf" @Leaf(%a) {inner_sym = "unreferenced"} : (i8) -> i8
      hw.output %0 : i8
    }
    hw.module @Named(%a: i8) -> (i8) { hw.output %a : i8 }
    hw.module @Wired(%a: i8) -> (i8) {
      %w = hw.wire %a {inner_sym = "w"} : i8
      hw.output %w : i8
    }
    hw.module @Top(%a: i8) -> (i8) {
      %0 = hw.instance "mid" @Mid(%a) : (i8) -> i8
      %1 = hw.instance "named" @Named(%0) {inner_sym = "named"} : (i8) -> i8
      %2 = hw.instance "wired" @Wired(%1) : (i8) -> i8
      hw.output %2 : i8
    }
    "ktest.op"() {refs = [#hw.innerNameRef<@Top::@named>,
                          #hw.innerNameRef<@Wired::@w>]} : () -> ()
  )mlir");
  ASSERT_TRUE(module);
  // @Named is refused because an inner reference names one of its instances;
  // @Wired because one points into it. @Top itself is only the module of an
  // inner reference held outside it.
  EXPECT_EQ(matchLabels(get("erase-symbol-with-uses"), *module),
            (Labels{"@Leaf", "@Mid"}));
}

TEST_F(StructureReductionsTest, EraseSymbolWithUsesReplacesCallResults) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @main(%a: i32, %m: memref<4xf32>) -> (i32, memref<4xf32>) {
      %0 = arith.addi %a, %a : i32
      %1:2 = func.call @pair(%0, %m) : (i32, memref<4xf32>) -> (i32, memref<4xf32>)
      %2 = func.call @chain(%1#0) : (i32) -> i32
      %3 = func.call @unused(%a) : (i32) -> i32
      return %2, %1#1 : i32, memref<4xf32>
    }
    func.func private @pair(%a: i32, %m: memref<4xf32>) -> (i32, memref<4xf32>) {
      %0 = func.call @chain(%a) : (i32) -> i32
      return %0, %m : i32, memref<4xf32>
    }
    func.func private @chain(%a: i32) -> i32 { return %a : i32 }
    func.func private @unused(%a: i32) -> i32 { return %a : i32 }
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("erase-symbol-with-uses");

  // One symbol: its calls go, their used results become constants (poison
  // for a memref), and the producers left unused go with them.
  OwningOpRef<ModuleOp> pairGone = applyTo(reduction, *module, {"@pair"});
  expectIR(*pairGone, R"mlir(
    func.func @main(%a: i32, %m: memref<4xf32>) -> (i32, memref<4xf32>) {
      %c0 = arith.constant 0 : i32
      %p = ub.poison : memref<4xf32>
      %2 = func.call @chain(%c0) : (i32) -> i32
      %3 = func.call @unused(%a) : (i32) -> i32
      return %2, %p : i32, memref<4xf32>
    }
    func.func private @chain(%a: i32) -> i32 { return %a : i32 }
    func.func private @unused(%a: i32) -> i32 { return %a : i32 }
  )mlir");

  // A call that feeds another erased call, and calls inside an erased
  // symbol: nothing is left but what the remaining return needs.
  OwningOpRef<ModuleOp> allGone =
      applyTo(reduction, *module, {"@pair", "@chain", "@unused"});
  expectIR(*allGone, R"mlir(
    func.func @main(%a: i32, %m: memref<4xf32>) -> (i32, memref<4xf32>) {
      %p = ub.poison : memref<4xf32>
      %c0 = arith.constant 0 : i32
      return %c0, %p : i32, memref<4xf32>
    }
  )mlir");
}

TEST_F(StructureReductionsTest, EraseSymbolWithUsesErasesInstancesInGraphs) {
  // In a graph region an instance may be used before it is defined, and its
  // inputs may come from other erased instances.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    hw.module @Leaf(%a: i8) -> (i8) { hw.output %a : i8 }
    hw.module @Other(%a: i8) -> (i8) { hw.output %a : i8 }
    hw.module @Top(%a: i8) -> (i8, i8) {
      %w = hw.wire %1 {inner_sym = "keep"} : i8
      %0 = hw.instance "other" @Other(%a) : (i8) -> i8
      %1 = hw.instance "leaf" @Leaf(%0) : (i8) -> i8
      hw.output %w, %1 : i8, i8
    }
  )mlir");
  ASSERT_TRUE(module);
  OwningOpRef<ModuleOp> result =
      applyTo(get("erase-symbol-with-uses"), *module, {"@Leaf", "@Other"});
  expectIR(*result, R"mlir(
    hw.module @Top(%a: i8) -> (i8, i8) {
      %w = hw.wire %c0 {inner_sym = "keep"} : i8
      %c0 = arith.constant 0 : i8
      hw.output %w, %c0 : i8, i8
    }
  )mlir");
}

//===----------------------------------------------------------------------===//
// function-to-declaration
//===----------------------------------------------------------------------===//

TEST_F(StructureReductionsTest, FunctionToDeclarationMatchesBodiesThatCanGo) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @public(%a: i32) -> i32 { return %a : i32 }
    func.func private @private() { return }
    func.func private @declaration(i32)
    func.func @pointedInto() {
      "ktest.op"() {inner_sym = "x"} : () -> ()
      return
    }
    hw.module @hardware() { hw.output }
    module @nested {
      func.func @inner() { return }
    }
    llvm.func @llvmDefinition() { llvm.return }
    llvm.func internal @internalDefinition() { llvm.return }
    "ktest.op"() {ref = #hw.innerNameRef<@pointedInto::@x>} : () -> ()
  )mlir");
  ASSERT_TRUE(module);
  // A public function needs to become private (id 1); an internal LLVM
  // function has no declaration form at all.
  EXPECT_EQ(
      matchLabels(get("function-to-declaration"), *module),
      (Labels{"@public:1", "@private:0", "@inner:1", "@llvmDefinition:0"}));
}

TEST_F(StructureReductionsTest, FunctionToDeclarationLeavesCallsValid) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @main(%a: i32) -> i32 {
      %0 = func.call @callee(%a) : (i32) -> i32
      return %0 : i32
    }
    func.func @callee(%a: i32) -> i32 {
      %0 = arith.muli %a, %a : i32
      return %0 : i32
    }
    llvm.func @llvmDefinition() { llvm.return }
  )mlir");
  ASSERT_TRUE(module);
  OwningOpRef<ModuleOp> result =
      applyTo(get("function-to-declaration"), *module,
              {"@callee:1", "@llvmDefinition:0"});
  expectIR(*result, R"mlir(
    func.func @main(%a: i32) -> i32 {
      %0 = func.call @callee(%a) : (i32) -> i32
      return %0 : i32
    }
    func.func private @callee(i32) -> i32
    llvm.func @llvmDefinition()
  )mlir");
}

//===----------------------------------------------------------------------===//
// inline-region
//===----------------------------------------------------------------------===//

TEST_F(StructureReductionsTest, InlineRegionMatchesRegionsThatCanStandIn) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%c: i1, %i: index, %a: i32) {
      %0 = scf.if %c -> i32 {
        scf.yield %a : i32
      } else {
        scf.yield %a : i32
      } loc("ifElse")
      scf.if %c {
        scf.yield
      } loc("ifOnly")
      %1 = scf.execute_region -> i32 {
        scf.yield %a : i32
      } loc("region")
      %2 = scf.execute_region -> i32 {
        cf.br ^bb1
      ^bb1:
        scf.yield %a : i32
      } loc("blocks")
      %3 = scf.index_switch %i -> i32
      case 2 {
        scf.yield %a : i32
      }
      default {
        scf.yield %a : i32
      } loc("switch")
      affine.if affine_set<(d0) : (d0 >= 0)>(%i) {
        affine.yield
      } else {
        affine.yield
      } loc("affineIf")
      %4 = scf.while (%x = %a) : (i32) -> i32 {
        scf.condition(%c) %x : i32
      } do {
      ^bb0(%y: i32):
        scf.yield %y : i32
      } loc("while")
      return
    }
  )mlir");
  ASSERT_TRUE(module);
  EXPECT_EQ(matchLabels(get("inline-region"), *module),
            (Labels{"ifElse:0", "ifElse:1", "ifOnly:0", "region:0", "switch:0",
                    "switch:1", "affineIf:0", "affineIf:1"}));
}

TEST_F(StructureReductionsTest, InlineRegionReplacesResultsByYieldedValues) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%a: i32, %b: i32) -> i32 {
      %c = arith.cmpi slt, %a, %b : i32
      %0 = scf.if %c -> i32 {
        %inner = scf.if %c -> i32 {
          %m = arith.muli %a, %b : i32
          scf.yield %m : i32
        } else {
          scf.yield %b : i32
        } loc("inner")
        scf.yield %inner : i32
      } else {
        %s = arith.subi %a, %b : i32
        scf.yield %s : i32
      } loc("outer")
      return %0 : i32
    }
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("inline-region");

  // The else branch; the condition goes as nothing else uses it.
  OwningOpRef<ModuleOp> elseKept = applyTo(reduction, *module, {"outer:1"});
  expectIR(*elseKept, R"mlir(
    func.func @f(%a: i32, %b: i32) -> i32 {
      %s = arith.subi %a, %b : i32
      return %s : i32
    }
  )mlir");

  // Nested choices are applied inner first; of two ids of one operation the
  // first is taken.
  OwningOpRef<ModuleOp> thenKept =
      applyTo(reduction, *module, {"inner:0", "outer:0", "outer:1"});
  expectIR(*thenKept, R"mlir(
    func.func @f(%a: i32, %b: i32) -> i32 {
      %m = arith.muli %a, %b : i32
      return %m : i32
    }
  )mlir");
}

TEST_F(StructureReductionsTest, InlineRegionInlinesSwitchCasesAndAffineIfs) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%i: index, %m: memref<8xf32>) -> f32 {
      %0 = scf.index_switch %i -> f32
      case 2 {
        %v = affine.load %m[0] : memref<8xf32>
        scf.yield %v : f32
      }
      default {
        %z = arith.constant 0.0 : f32
        scf.yield %z : f32
      } loc("switch")
      affine.for %j = 0 to 8 {
        affine.if affine_set<(d0) : (d0 - 4 >= 0)>(%j) {
          affine.store %0, %m[%j] : memref<8xf32>
        } loc("affineIf")
      }
      return %0 : f32
    }
  )mlir");
  ASSERT_TRUE(module);
  OwningOpRef<ModuleOp> result =
      applyTo(get("inline-region"), *module, {"switch:1", "affineIf:0"});
  expectIR(*result, R"mlir(
    func.func @f(%i: index, %m: memref<8xf32>) -> f32 {
      %v = affine.load %m[0] : memref<8xf32>
      affine.for %j = 0 to 8 {
        affine.store %v, %m[%j] : memref<8xf32>
      }
      return %v : f32
    }
  )mlir");
}

//===----------------------------------------------------------------------===//
// inline-loop-body
//===----------------------------------------------------------------------===//

TEST_F(StructureReductionsTest, InlineLoopBodyMatchesLoopsWithOneLowerBound) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%lb: index, %ub: index, %n: index) {
      scf.for %i = %lb to %ub step %n {
        scf.yield
      } loc("scfFor")
      affine.for %i = 0 to 8 {
      } loc("constant")
      affine.for %i = affine_map<(d0) -> (d0 + 1)>(%n) to 8 {
      } loc("mapped")
      affine.for %i = max affine_map<(d0) -> (d0, 2)>(%n) to 8 {
      } loc("maximum")
      scf.parallel (%i) = (%lb) to (%ub) step (%n) {
        scf.reduce
      } loc("parallel")
      return
    }
  )mlir");
  ASSERT_TRUE(module);
  EXPECT_EQ(matchLabels(get("inline-loop-body"), *module),
            (Labels{"scfFor:0", "constant:0", "mapped:0"}));
}

TEST_F(StructureReductionsTest, InlineLoopBodyRunsTheBodyOnce) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%lb: index, %ub: index, %a: i32) -> (i32, i32) {
      %c1 = arith.constant 1 : index
      %0:2 = scf.for %i = %lb to %ub step %c1 iter_args(%x = %a, %y = %a)
          -> (i32, i32) {
        %k = arith.index_cast %i : index to i32
        %s = arith.addi %x, %k : i32
        scf.yield %y, %s : i32, i32
      } loc("loop")
      return %0#0, %0#1 : i32, i32
    }
  )mlir");
  ASSERT_TRUE(module);
  // The iteration arguments swap places once; the step goes as nothing else
  // uses it.
  OwningOpRef<ModuleOp> result = applyTo(get("inline-loop-body"), *module);
  expectIR(*result, R"mlir(
    func.func @f(%lb: index, %ub: index, %a: i32) -> (i32, i32) {
      %k = arith.index_cast %lb : index to i32
      %s = arith.addi %a, %k : i32
      return %a, %s : i32, i32
    }
  )mlir");
}

TEST_F(StructureReductionsTest, InlineLoopBodyKeepsAffineIndicesValid) {
  // The induction variables are affine dimensions of the ops inside; what
  // replaces them must be one too, for each loop and for both together.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%m: memref<16x16xf32>, %n: index) {
      affine.for %i = affine_map<(d0) -> (d0 + 1)>(%n) to 16 {
        affine.for %j = affine_map<(d0) -> (d0)>(%i) to 16 {
          %v = affine.load %m[%i, %j] : memref<16x16xf32>
          affine.store %v, %m[%j, %i] : memref<16x16xf32>
        } loc("inner")
      } loc("outer")
      affine.for %k = 3 to 16 {
        %w = affine.load %m[%k, %k] : memref<16x16xf32>
        affine.store %w, %m[%k, %k + 1] : memref<16x16xf32>
      } loc("constant")
      return
    }
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("inline-loop-body");
  for (const Labels &chosen : {Labels{"outer:0"}, Labels{"inner:0"},
                               Labels{"outer:0", "inner:0", "constant:0"}}) {
    SCOPED_TRACE(chosen.front() + " and " + std::to_string(chosen.size() - 1) +
                 " more");
    OwningOpRef<ModuleOp> result = applyTo(reduction, *module, chosen);
    for (const std::string &label : chosen)
      EXPECT_FALSE(hasLabel(*result, label)) << label;
  }
  OwningOpRef<ModuleOp> all = applyTo(reduction, *module);
  expectIR(*all, R"mlir(
    func.func @f(%m: memref<16x16xf32>, %n: index) {
      %i = affine.apply affine_map<(d0) -> (d0 + 1)>(%n)
      %v = affine.load %m[%i, %i] : memref<16x16xf32>
      affine.store %v, %m[%i, %i] : memref<16x16xf32>
      %c3 = arith.constant 3 : index
      %w = affine.load %m[%c3, %c3] : memref<16x16xf32>
      affine.store %w, %m[%c3, %c3 + 1] : memref<16x16xf32>
      return
    }
  )mlir");
}

//===----------------------------------------------------------------------===//
// prune-function-arguments
//===----------------------------------------------------------------------===//

TEST_F(StructureReductionsTest, PruneFunctionArgumentsMatchesUnusedArguments) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @main(%a: i32) {
      func.call @twoUnused(%a, %a, %a) : (i32, i32, i32) -> ()
      func.call @declared(%a) : (i32) -> ()
      %f = func.constant @byConstant : (i32) -> ()
      return
    }
    func.func private @twoUnused(%a: i32, %b: i32, %c: i32) {
      "ktest.op"(%b) : (i32) -> ()
      return
    }
    func.func private @declared(i32)
    func.func @public(%a: i32) { return }
    func.func private @byConstant(%a: i32) { return }
    func.func private @byUnregistered(%a: i32) { return }
    "foo.call"() {callee = @byUnregistered} : () -> ()
    hw.module private @Port(%a: i8, %b: i8) -> (i8) { hw.output %b : i8 }
    hw.module @PublicPort(%a: i8) { hw.output }
    hw.module private @PointedInto(%a: i8, %unused: i8) {
      %w = hw.wire %a {inner_sym = "w"} : i8
      hw.output
    }
    "ktest.op"() {ref = #hw.innerNameRef<@PointedInto::@w>} : () -> ()
  )mlir");
  ASSERT_TRUE(module);
  // Functions with any other reference keep their arguments; public ones
  // with only calls, or none, do not.
  EXPECT_EQ(
      matchLabels(get("prune-function-arguments"), *module, bySymbolAndIndex),
      (Labels{"@twoUnused#0", "@twoUnused#2", "@declared#0", "@public#0",
              "@Port#0", "@PublicPort#0"}));
}

TEST_F(StructureReductionsTest, PruneFunctionArgumentsUpdatesEveryCall) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @main(%a: i32) -> i32 {
      %x = arith.muli %a, %a : i32
      %0 = func.call @f(%x, %a, %a) {arg_attrs = [{}, {ktest.b}, {}]}
          : (i32, i32, i32) -> i32
      return %0 : i32
    }
    func.func private @f(%a: i32, %b: i32, %c: i32) -> i32 {
      %0 = func.call @f(%b, %b, %b) : (i32, i32, i32) -> i32
      return %b : i32
    }
    hw.module private @Leaf(%a: i8, %b: i8) -> (i8) { hw.output %b : i8 }
    hw.module @Top(%a: i8) -> (i8) {
      %n = arith.addi %a, %a : i8
      %0 = hw.instance "leaf" @Leaf(%n, %a) : (i8, i8) -> i8
      hw.output %0 : i8
    }
  )mlir");
  ASSERT_TRUE(module);
  // The recursive call changes too; the operands' producers go when unused.
  OwningOpRef<ModuleOp> result =
      applyTo(get("prune-function-arguments"), *module, {}, bySymbolAndIndex);
  expectIR(*result, R"mlir(
    func.func @main(%a: i32) -> i32 {
      %0 = func.call @f(%a) {arg_attrs = [{ktest.b}]} : (i32) -> i32
      return %0 : i32
    }
    func.func private @f(%b: i32) -> i32 {
      %0 = func.call @f(%b) : (i32) -> i32
      return %b : i32
    }
    hw.module private @Leaf(%b: i8) -> (i8) { hw.output %b : i8 }
    hw.module @Top(%a: i8) -> (i8) {
      %0 = hw.instance "leaf" @Leaf(%a) : (i8) -> i8
      hw.output %0 : i8
    }
  )mlir");
}

TEST_F(StructureReductionsTest, PruneFunctionArgumentsKeepsOperandSegments) {
  // An LLVM call keeps its operands in segments that its argument range does
  // not update by itself.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    llvm.func @main(%a: i32, %b: i32) -> i32 {
      %0 = llvm.call @helper(%a, %b, %a) : (i32, i32, i32) -> i32
      llvm.return %0 : i32
    }
    llvm.func internal @helper(%x: i32, %y: i32, %z: i32) -> i32
        attributes {sym_visibility = "private"} {
      llvm.return %y : i32
    }
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("prune-function-arguments");
  EXPECT_EQ(matchLabels(reduction, *module, bySymbolAndIndex),
            (Labels{"@helper#0", "@helper#2"}));
  OwningOpRef<ModuleOp> result =
      applyTo(reduction, *module, {}, bySymbolAndIndex);
  expectIR(*result, R"mlir(
    llvm.func @main(%a: i32, %b: i32) -> i32 {
      %0 = llvm.call @helper(%b) : (i32) -> i32
      llvm.return %0 : i32
    }
    llvm.func internal @helper(%y: i32) -> i32
        attributes {sym_visibility = "private"} {
      llvm.return %y : i32
    }
  )mlir");
}

//===----------------------------------------------------------------------===//
// prune-function-results
//===----------------------------------------------------------------------===//

TEST_F(StructureReductionsTest, PruneFunctionResultsMatchesResultsNoCallUses) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @main(%a: i32) -> i32 {
      %0:2 = func.call @pair(%a) : (i32) -> (i32, i32)
      %1:2 = func.call @pair(%0#1) : (i32) -> (i32, i32)
      %2 = func.call @public(%a) : (i32) -> i32
      %3 = func.call @declared(%a) : (i32) -> i32
      %4 = func.call @branches(%a) : (i32) -> i32
      %f = func.constant @byConstant : (i32) -> i32
      return %1#1 : i32
    }
    func.func private @pair(%a: i32) -> (i32, i32) { return %a, %a : i32, i32 }
    func.func @public(%a: i32) -> i32 { return %a : i32 }
    func.func private @declared(i32) -> i32
    func.func private @branches(%a: i32) -> i32 {
      cf.br ^bb1
    ^bb1:
      return %a : i32
    }
    func.func private @byConstant(%a: i32) -> i32 { return %a : i32 }
    hw.module private @Leaf(%a: i8) -> (i8, i8) { hw.output %a, %a : i8, i8 }
    hw.module @Top(%a: i8) -> (i8) {
      %0:2 = hw.instance "leaf" @Leaf(%a) : (i8) -> (i8, i8)
      hw.output %0#0 : i8
    }
    llvm.func internal @oneResult() -> i32
        attributes {sym_visibility = "private"} {
      %0 = llvm.mlir.constant(0 : i32) : i32
      llvm.return %0 : i32
    }
    llvm.func @llvmCaller() {
      %0 = llvm.call @oneResult() : () -> i32
      llvm.return
    }
  )mlir");
  ASSERT_TRUE(module);
  // Every result alone first, then those whose producer only returns use
  // with it; the one result of an LLVM function becomes void.
  EXPECT_EQ(
      matchLabels(get("prune-function-results"), *module, byResultAndWay),
      (Labels{"@main#0", "@pair#0", "@public#0", "@declared#0", "@branches#0",
              "@Leaf#1", "@Top#0", "@oneResult#0", "@main#0 with producers",
              "@Top#0 with producers", "@oneResult#0 with producers"}));
}

TEST_F(StructureReductionsTest, PruneFunctionResultsRebuildsCalls) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @main(%a: i32) -> i32 {
      %0:3 = func.call @f(%a) {res_attrs = [{}, {ktest.kept}, {}], tag}
          : (i32) -> (i32, i32, i32)
      return %0#1 : i32
    }
    func.func private @f(%a: i32) -> (i32, i32, i32) {
      %m = arith.muli %a, %a : i32
      %c = arith.cmpi slt, %a, %m : i32
      cf.cond_br %c, ^bb1, ^bb2
    ^bb1:
      return %m, %a, %m : i32, i32, i32
    ^bb2:
      %s = arith.subi %a, %a : i32
      return %s, %a, %a : i32, i32, i32
    }
    hw.module private @Leaf(%a: i8) -> (i8, i8) {
      %n = arith.addi %a, %a : i8
      hw.output %n, %a : i8, i8
    }
    hw.module @Top(%a: i8) -> (i8) {
      %0:2 = hw.instance "leaf" @Leaf(%a) {inner_sym = "leaf"} : (i8) -> (i8, i8)
      hw.output %0#1 : i8
    }
    "ktest.op"() {entries = [@main, @Top]} : () -> ()
  )mlir");
  ASSERT_TRUE(module);
  // A result chosen both ways goes alone, leaving its producers. The entry
  // points, referenced from an attribute, keep their results.
  Reduction &reduction = get("prune-function-results");
  OwningOpRef<ModuleOp> alone = applyTo(reduction, *module, {}, byResultAndWay);
  expectIR(*alone, R"mlir(
    func.func @main(%a: i32) -> i32 {
      %0 = func.call @f(%a) {res_attrs = [{ktest.kept}], tag} : (i32) -> i32
      return %0 : i32
    }
    func.func private @f(%a: i32) -> i32 {
      %m = arith.muli %a, %a : i32
      %c = arith.cmpi slt, %a, %m : i32
      cf.cond_br %c, ^bb1, ^bb2
    ^bb1:
      return %a : i32
    ^bb2:
      %s = arith.subi %a, %a : i32
      return %a : i32
    }
    hw.module private @Leaf(%a: i8) -> (i8) {
      %n = arith.addi %a, %a : i8
      hw.output %a : i8
    }
    hw.module @Top(%a: i8) -> (i8) {
      %0 = hw.instance "leaf" @Leaf(%a) {inner_sym = "leaf"} : (i8) -> i8
      hw.output %0 : i8
    }
    "ktest.op"() {entries = [@main, @Top]} : () -> ()
  )mlir");
  // With their producers, only those that the returns alone used go: the
  // multiplication still feeds the branch condition, so the last result is
  // not offered that way.
  OwningOpRef<ModuleOp> result =
      applyTo(reduction, *module,
              {"@f#0 with producers", "@f#2", "@Leaf#0 with producers"},
              byResultAndWay);
  expectIR(*result, R"mlir(
    func.func @main(%a: i32) -> i32 {
      %0 = func.call @f(%a) {res_attrs = [{ktest.kept}], tag} : (i32) -> i32
      return %0 : i32
    }
    func.func private @f(%a: i32) -> i32 {
      %m = arith.muli %a, %a : i32
      %c = arith.cmpi slt, %a, %m : i32
      cf.cond_br %c, ^bb1, ^bb2
    ^bb1:
      return %a : i32
    ^bb2:
      return %a : i32
    }
    hw.module private @Leaf(%a: i8) -> (i8) { hw.output %a : i8 }
    hw.module @Top(%a: i8) -> (i8) {
      %0 = hw.instance "leaf" @Leaf(%a) {inner_sym = "leaf"} : (i8) -> i8
      hw.output %0 : i8
    }
    "ktest.op"() {entries = [@main, @Top]} : () -> ()
  )mlir");
}

//===----------------------------------------------------------------------===//
// rename-symbols
//===----------------------------------------------------------------------===//

TEST_F(StructureReductionsTest, RenameSymbolsMatchesLongNamesThatAreNotWords) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @Foo() { return }
    func.func @Bar_1() { return }
    func.func @abc() { return }
    func.func @longName() { return }
    firrtl.circuit @Circuit {
      firrtl.module @Module {}
    }
  )mlir");
  ASSERT_TRUE(module);
  auto byIndex = [](ModuleOp, uint64_t id) { return std::to_string(id); };
  // @longName, "Circuit" and @Module.
  EXPECT_EQ(matchLabels(get("rename-symbols"), *module, byIndex),
            (Labels{"0", "1", "2"}));

  OwningOpRef<ModuleOp> unknown = parse(R"mlir(
    func.func @longName() { return }
    "foo.scope"() ({ "foo.use"() {ref = @longName} : () -> () }) : () -> ()
  )mlir");
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(matchLabels(get("rename-symbols"), *unknown, byIndex).empty())
      << "an unregistered operation with regions may hide references";
}

TEST_F(StructureReductionsTest, RenameSymbolsUpdatesEveryKindOfReference) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @Foo() { return }
    func.func @caller() {
      func.call @callee() : () -> ()
      func.call @Foo() : () -> ()
      "ktest.op"() {nested = @Circuit::@Module,
                    inner = #hw.innerNameRef<@Adder::@w>,
                    typed = !ktest.ref<@callee>} : () -> ()
      return
    }
    func.func private @callee() { return }
    func.func private @inValueType() { return }
    hw.module @Adder(%a: i8) -> (i8) {
      %w = hw.wire %a {inner_sym = "w"} : i8
      %t = "ktest.op"() : () -> !ktest.ref<@inValueType>
      hw.output %w : i8
    }
    hw.module @TopLevel(%a: i8) -> (i8) {
      %0 = hw.instance "adder" @Adder(%a) : (i8) -> i8
      hw.output %0 : i8
    }
    firrtl.circuit @Circuit {
      firrtl.module @Module {
        "ktest.op"() {local = @Module} : () -> ()
      }
    }
  )mlir");
  ASSERT_TRUE(module);
  // Each table hands out its own words, skipping the ones it holds ("Foo").
  // A symbol that the type of a value names keeps its name.
  OwningOpRef<ModuleOp> result = applyTo(get("rename-symbols"), *module);
  expectIR(*result, R"mlir(
    func.func @Foo() { return }
    func.func @Bar() {
      func.call @Baz() : () -> ()
      func.call @Foo() : () -> ()
      "ktest.op"() {nested = @Quuux::@Foo,
                    inner = #hw.innerNameRef<@Qux::@w>,
                    typed = !ktest.ref<@Baz>} : () -> ()
      return
    }
    func.func private @Baz() { return }
    func.func private @inValueType() { return }
    hw.module @Qux(%a: i8) -> (i8) {
      %w = hw.wire %a {inner_sym = "w"} : i8
      %t = "ktest.op"() : () -> !ktest.ref<@inValueType>
      hw.output %w : i8
    }
    hw.module @Quux(%a: i8) -> (i8) {
      %0 = hw.instance "adder" @Qux(%a) : (i8) -> i8
      hw.output %0 : i8
    }
    firrtl.circuit @Quuux {
      firrtl.module @Foo {
        "ktest.op"() {local = @Foo} : () -> ()
      }
    }
  )mlir");
}

TEST_F(StructureReductionsTest, RenameSymbolsIsDeterministicForASubset) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @first() { return }
    func.func @second() { return }
    func.func @third() {
      func.call @second() : () -> ()
      return
    }
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("rename-symbols");
  auto byIndex = [](ModuleOp, uint64_t id) { return std::to_string(id); };
  OwningOpRef<ModuleOp> once = applyTo(reduction, *module, {"1", "2"}, byIndex);
  OwningOpRef<ModuleOp> again =
      applyTo(reduction, *module, {"1", "2"}, byIndex);
  EXPECT_EQ(print(*once), print(*again));
  expectIR(*once, R"mlir(
    func.func @first() { return }
    func.func @Foo() { return }
    func.func @Bar() {
      func.call @Foo() : () -> ()
      return
    }
  )mlir");
}

} // namespace

namespace {

/// Returns the names of the functions that hold `calls`, in their order.
Labels callerNames(ArrayRef<CallOpInterface> calls) {
  Labels names;
  for (CallOpInterface call : calls)
    names.push_back(call->getParentOfType<func::FuncOp>().getSymName().str());
  return names;
}

// A large module is indexed on several threads: every symbol's calls stay
// in walk order, and its uses are those that one thread finds.
TEST_F(StructureReductionsTest, SymbolUserIndexOfALargeModuleIsOneThreads) {
  constexpr unsigned functions = 300;
  std::string text;
  Labels callers;
  for (unsigned i = 0; i < functions; ++i) {
    std::string name = "f" + std::to_string(i);
    text += "func.func private @" + name + "() {\n  call @leaf() : () -> ()\n";
    if (i + 1 < functions)
      text += "  call @f" + std::to_string(i + 1) + "() : () -> ()\n";
    text += "  return\n}\n";
    callers.push_back(name);
  }
  text += "func.func private @leaf() {\n  return\n}\n"
          "func.func @taker() attributes {ref = @f7, inside = @f9::@x} {\n"
          "  return\n}\n";
  OwningOpRef<ModuleOp> module = parse(text);
  ASSERT_TRUE(module);
  MLIRContext oneThread(getTestRegistry(), MLIRContext::Threading::DISABLED);
  oneThread.loadAllAvailableDialects();
  OwningOpRef<ModuleOp> sameModule = parseModule(oneThread, text);
  ASSERT_TRUE(sameModule);

  SymbolUserIndex shared(*module), single(*sameModule);
  EXPECT_EQ(callerNames(shared.getCalls(StringAttr::get(&context, "leaf"))),
            callers);
  for (StringRef symbol :
       {"leaf", "f0", "f1", "f7", "f9", "f150", "f299", "taker", "nothing"}) {
    StringAttr here = StringAttr::get(&context, symbol);
    StringAttr there = StringAttr::get(&oneThread, symbol);
    EXPECT_EQ(callerNames(shared.getCalls(here)),
              callerNames(single.getCalls(there)))
        << symbol.str();
    EXPECT_EQ(shared.hasForeignNonCallUse(here),
              single.hasForeignNonCallUse(there))
        << symbol.str();
    EXPECT_EQ(shared.hasNonCallUse(here), single.hasNonCallUse(there))
        << symbol.str();
    EXPECT_EQ(shared.hasReferenceInside(here), single.hasReferenceInside(there))
        << symbol.str();
  }
  EXPECT_TRUE(shared.hasForeignNonCallUse(StringAttr::get(&context, "f7")));
  EXPECT_TRUE(shared.hasReferenceInside(StringAttr::get(&context, "f9")));
}

} // namespace
