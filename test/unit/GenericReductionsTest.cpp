//===- GenericReductionsTest.cpp - Dialect-independent reductions ---------===//

#include "TestSupport.h"

#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/IR/Verifier.h"
#include "reduce/GenericReductions.h"
#include "reduce/Reduction.h"

#include <optional>
#include <string>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::test;

namespace {

/// A reduction that only has a name, to mark places in a pattern set.
struct Marker : Reduction {
  // The parameter hides the field of the same name, so `std::move(name)` moves from the argument
  // while the initializer fills the member that `getName` returns.
  explicit Marker(std::string name) : name(std::move(name)) {}
  std::string getName() const override { return name; }
  std::string name;
};

// The fold over the comma operator adds the markers from left to right, so the order of the
// template arguments is the insertion order. Each benefit appears both as the pattern's benefit
// and in its name: `addMarkers<0, 1>` adds "marker-0" at benefit 0, then "marker-1" at benefit 1.
template <uint32_t... Benefits> void addMarkers(ReducePatternSet &patterns) {
  (patterns.add<Marker, Benefits>("marker-" + std::to_string(Benefits)), ...);
}

// Reads the set by index in its current order, so a call before and one after `sortByBenefit` show
// what the sort moved.
std::vector<std::string> namesOf(const ReducePatternSet &patterns) {
  std::vector<std::string> names;
  for (uint64_t i = 0; i < patterns.size(); ++i)
    names.push_back(patterns[i].getName());
  return names;
}

// Insertion order, which the tests below also use as indices: `canonicalize` is 1 and
// `unused-symbol-pruner` is 4. Adding or moving a reduction means changing those indices, the flag
// checks by name and the counts of 6 and 12.
const std::vector<std::string> kGenericNames = {
    "symbol-dce",           "canonicalize",         "cse",
    "make-symbols-private", "unused-symbol-pruner", "operation-pruner"};

/// A fixture that holds the generic reductions, each reachable by name.
class GenericReductionsTest : public ReductionFixture {
protected:
  // A virtual call in a constructor runs the version of the class under construction, so a base
  // constructor could not reach this override. It is called here, once `context` and `patterns` of
  // the base exist.
  GenericReductionsTest() { populate(patterns); }

  // Passes no rewrite limit. Tests that need a limit fill a set of their own.
  void populate(ReducePatternSet &set) override {
    populateGenericReducePatterns(&context, set);
  }

  /// Returns the match of the operation labeled `label` (see `findLabeled`).
  uint64_t matchLabeled(Reduction &reduction, ModuleOp module,
                        StringRef label) {
    // A label that is not found fails the test here and then yields 0. A case that expects 0
    // therefore cannot pass by mistake when its operation is missing from the module.
    Operation *op = findLabeled(module, label);
    EXPECT_TRUE(op) << "no operation labeled " << label.str();
    return op ? reduction.match(op) : 0;
  }
};

//===----------------------------------------------------------------------===//
// Registry
//===----------------------------------------------------------------------===//

TEST_F(GenericReductionsTest, RegistersSixReductionsInOrderWithTheirFlags) {
  EXPECT_EQ(namesOf(patterns), kGenericNames);
  for (uint64_t i = 0; i < patterns.size(); ++i) {
    const Reduction &reduction = patterns[i];
    SCOPED_TRACE(reduction.getName());
    // Making a symbol private can lengthen the printed module, as `func.func @f` becomes
    // `func.func private @f`. This reduction alone must therefore accept a larger candidate.
    EXPECT_EQ(reduction.acceptSizeIncrease(),
              reduction.getName() == "make-symbols-private");
    EXPECT_FALSE(reduction.isOneShot());
    // The hook starts out empty. The pruner tests below install their own to observe erasures.
    EXPECT_FALSE(reduction.opErasedHook);
  }
  // Already in benefit order.
  patterns.sortByBenefit();
  // Equal names before and after show that the insertion order already has falling benefits, so
  // sorting leaves this set as it is.
  EXPECT_EQ(namesOf(patterns), kGenericNames);
}

TEST_F(GenericReductionsTest, BenefitsPlaceEachReductionBetweenMarkers) {
  // A stable sort puts each generic reduction after the marker of its own
  // benefit, which was added earlier, and before the next lower marker.
  ReducePatternSet set;
  // The markers go in by rising benefit and ahead of the generic reductions, so the sort has to
  // reverse them, and a generic reduction with the same benefit as a marker lands right behind it.
  addMarkers<0, 1, 2, 98, 99, 100, 101, 102, 103, 104>(set);
  // The 5 is the rewrite limit for the canonicalizer. It must not affect names, order or benefits.
  populateGenericReducePatterns(&context, set, 5);
  std::vector<std::string> expected = {
      "marker-0",   "marker-1",   "marker-2",   "marker-98",  "marker-99",
      "marker-100", "marker-101", "marker-102", "marker-103", "marker-104"};
  expected.insert(expected.end(), kGenericNames.begin(), kGenericNames.end());
  EXPECT_EQ(namesOf(set), expected);

  set.sortByBenefit();
  // The neighbours give the exact benefits: `symbol-dce` stands after marker-103 and before
  // marker-102, so its benefit is 103. In the same way `canonicalize` has 102, `cse` 101,
  // `make-symbols-private` 100, `unused-symbol-pruner` 99 and `operation-pruner` 1.
  EXPECT_EQ(namesOf(set), (std::vector<std::string>{
                              "marker-104", "marker-103", "symbol-dce",
                              "marker-102", "canonicalize", "marker-101", "cse",
                              "marker-100", "make-symbols-private", "marker-99",
                              "unused-symbol-pruner", "marker-98", "marker-2",
                              "marker-1", "operation-pruner", "marker-0"}));
}

TEST_F(GenericReductionsTest, EachCallAddsIndependentReductions) {
  // The fixture's constructor has already added six, so this second call must append six more
  // rather than replace or skip them.
  populateGenericReducePatterns(&context, patterns);
  ASSERT_EQ(patterns.size(), 12u);
  std::vector<std::string> twice = kGenericNames;
  twice.insert(twice.end(), kGenericNames.begin(), kGenericNames.end());
  EXPECT_EQ(namesOf(patterns), twice);
  // Entries i and i + 6 share a name, so only their addresses can show that they are separate
  // objects.
  for (uint64_t i = 0; i < 6; ++i)
    EXPECT_NE(&patterns[i], &patterns[i + 6]) << kGenericNames[i];

  // Each pruner keeps an index of its own.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    ktest.symbol @s {}
    "x.user"() {r = @s} : () -> ()
  )mlir");
  ASSERT_TRUE(module);
  Operation *symbol = findLabeled(*module, "s");
  // Prepares only the first of the two `unused-symbol-pruner` entries, 4 and 4 + 6 = 10. The first
  // then sees the reference from `x.user` and declines @s, while the second, with nothing indexed,
  // still matches it. A shared index would give 0 for both.
  patterns[4].beforeReduction(*module);
  EXPECT_EQ(patterns[4].match(symbol), 0u);
  EXPECT_EQ(patterns[10].match(symbol), 1u);
}

//===----------------------------------------------------------------------===//
// Canonicalizer
//===----------------------------------------------------------------------===//

// Two folds that leave the constant dead. The constant comes first, where
// the canonicalizer would move it anyway.
constexpr StringLiteral kFoldable = R"mlir(
  func.func @f(%x: i32, %y: i32) -> (i32, i32) {
    %c0 = arith.constant 0 : i32
    %0 = arith.addi %x, %c0 : i32
    %1 = arith.ori %y, %c0 : i32
    return %0, %1 : i32, i32
  }
)mlir";

TEST_F(GenericReductionsTest, CanonicalizerTakesTheRewriteLimitAsGiven) {
  struct Case {
    std::optional<long> limit;
    unsigned expectedArithOps;
  };
  // -1 is MLIR's own "no limit"; any other negative value, like 0, stops
  // the rewriter before its first rewrite.
  const Case cases[] = {{std::nullopt, 0}, {1000, 0}, {-1, 0}, {0, 3}, {-5, 3}};
  for (const Case &c : cases) {
    std::string title =
        c.limit ? "limit " + std::to_string(*c.limit) : "no limit";
    SCOPED_TRACE(title);
    ReducePatternSet set;
    populateGenericReducePatterns(&context, set, c.limit);
    // The test goes on to use index 1, so a changed order stops it here instead of testing another
    // reduction.
    ASSERT_EQ(set[1].getName(), "canonicalize");
    OwningOpRef<ModuleOp> module = parse(kFoldable);
    ASSERT_TRUE(module);
    std::string before = print(*module);
    ASSERT_EQ(set[1].match(*module), 1u);
    // Success is expected for limits 0 and -5 too: stopping at the limit before anything is
    // rewritten is not a failure.
    EXPECT_TRUE(succeeded(set[1].rewrite(*module)));
    EXPECT_TRUE(succeeded(verify(*module)));
    // The source holds three arith operations: the constant, `addi` and `ori`. Adding and or-ing
    // zero fold to %x and %y, which leaves the constant without users, so an unlimited run ends at
    // 0 and a run without rewrites stays at 3.
    unsigned arithOps = 0;
    module->walk([&](Operation *op) {
      arithOps += op->getName().getDialectNamespace() == "arith";
    });
    EXPECT_EQ(arithOps, c.expectedArithOps);
    if (c.expectedArithOps == 3) {
      // The count alone would miss an operation that was moved or altered in place, so the text
      // must match as well.
      EXPECT_EQ(print(*module), before);
    }
  }
}

TEST_F(GenericReductionsTest, CanonicalizerLeavesRegionsUnsimplified) {
  // Region simplification would merge the two identical successors and then
  // the blocks.
  context.getOrLoadDialect<cf::ControlFlowDialect>();
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%c: i1) {
      cf.cond_br %c, ^bb1(%c : i1), ^bb2(%c : i1)
    ^bb1(%a: i1):
      return
    ^bb2(%b: i1):
      return
    }
  )mlir");
  ASSERT_TRUE(module);
  // Calls `rewrite` without asking `match` first; it works on the whole module and does not depend
  // on an earlier match.
  ASSERT_TRUE(succeeded(get("canonicalize").rewrite(*module)));
  EXPECT_TRUE(succeeded(verify(*module)));
  // The entry block, ^bb1 and ^bb2 all remain.
  EXPECT_EQ(findLabeled(*module, "f")->getRegion(0).getBlocks().size(), 3u);
}

//===----------------------------------------------------------------------===//
// make-symbols-private
//===----------------------------------------------------------------------===//

TEST_F(GenericReductionsTest, MakeSymbolsPrivateMatchesNonPrivateSymbols) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    module @top {
      ktest.symbol @pub {}
      ktest.symbol nested @nest {}
      ktest.symbol private @priv {}
      "x.named"() {sym_name = "notASymbol"} : () -> ()
      module @namedModule {
        ktest.symbol @deep {}
      }
      module attributes {x.unnamedModule} {}
    }
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("make-symbols-private");
  // Visibility `nested` counts as not private, so "nest" matches like "pub". "notASymbol" has a
  // `sym_name`, but its unregistered operation is no symbol, and "x.unnamedModule" is a module
  // without a name to hide. "top" is the parsed root itself, since a single top-level module is
  // not wrapped in another.
  const std::pair<StringRef, uint64_t> cases[] = {
      {"top", 0},         {"pub", 1},
      {"deep", 1},        {"nest", 1},
      {"priv", 0},        {"notASymbol", 0},
      {"namedModule", 1}, {"x.unnamedModule", 0}};
  for (auto [label, expected] : cases)
    EXPECT_EQ(matchLabeled(reduction, *module, label), expected) << label.str();

  // The root the driver holds never matches, whatever its visibility.
  ModuleOp root = *module;
  EXPECT_EQ(reduction.match(root), 0u);
  SymbolTable::setSymbolVisibility(root, SymbolTable::Visibility::Public);
  EXPECT_EQ(reduction.match(root), 0u);

  // Four labels get past the match check: "pub", "deep", "nest" and "namedModule". The rewrite
  // changes visibility in place, so `op` stays valid for the checks after it, and the final match
  // of 0 shows that the reduction does not offer the same symbol again.
  for (auto [label, expected] : cases) {
    Operation *op = findLabeled(*module, label);
    if (reduction.match(op) == 0)
      continue;
    EXPECT_TRUE(succeeded(reduction.rewrite(op))) << label.str();
    ASSERT_TRUE(succeeded(verify(*module))) << label.str();
    EXPECT_EQ(SymbolTable::getSymbolVisibility(op),
              SymbolTable::Visibility::Private)
        << label.str();
    EXPECT_EQ(reduction.match(op), 0u) << label.str();
  }

  // Rewriting a private symbol again succeeds and keeps it private.
  Operation *priv = findLabeled(*module, "priv");
  EXPECT_TRUE(succeeded(reduction.rewrite(priv)));
  EXPECT_EQ(SymbolTable::getSymbolVisibility(priv),
            SymbolTable::Visibility::Private);
  EXPECT_TRUE(succeeded(verify(*module)));
}

//===----------------------------------------------------------------------===//
// unused-symbol-pruner
//===----------------------------------------------------------------------===//

constexpr StringLiteral kSymbols = R"mlir(
  module @top {
    ktest.symbol @used {}
    ktest.symbol private @usedPrivately {}
    module @unused {
      ktest.symbol @nestedUnused {}
      ktest.op {nestedOp} : () -> ()
    }
    "x.user"() {refs = [@used, @usedPrivately]} : () -> ()
    "x.named"() {sym_name = "notASymbol"} : () -> ()
    ktest.prop {unsetName} : () -> ()
    %0 = "x.valued"() {sym_name = "valued"} : () -> i32
    "x.consumer"(%0) : (i32) -> ()
    "x.selfContained"() ({
      %1 = "x.inner"() : () -> i32
      "x.innerUser"(%1) : (i32) -> ()
    }) {sym_name = "selfContained"} : () -> ()
    hw.module @M() {
      %c = arith.constant 0 : i8
      %w = hw.wire %c {inner_sym = "w"} : i8
      hw.output
    }
    "x.innerUser"() {r = #hw.innerNameRef<@M::@w>} : () -> ()
  }
)mlir";

TEST_F(GenericReductionsTest, UnusedSymbolPrunerMatchesUnreferencedNames) {
  OwningOpRef<ModuleOp> module = parse(kSymbols);
  ASSERT_TRUE(module);
  Reduction &reduction = get("unused-symbol-pruner");
  // Collects the references that `match` consults, so it has to run on this module before the
  // first match.
  reduction.beforeReduction(*module);
  // A `sym_name` is enough here, so "notASymbol" matches although `make-symbols-private` declines
  // it. Visibility plays no part: "usedPrivately" is kept by its reference alone. "unsetName" has
  // no name that could be unreferenced.
  const std::pair<StringRef, uint64_t> cases[] = {
      {"used", 0},
      {"usedPrivately", 0},
      {"unused", 1},
      {"nestedUnused", 1},
      {"notASymbol", 1},
      {"unsetName", 0},
      // Its result is still used elsewhere.
      {"valued", 0},
      // Uses among the operations inside it go with it.
      {"selfContained", 1},
      // Inner references into @M keep it.
      {"M", 0},
      {"w", 0},
      // The root the driver holds is never erased.
      {"top", 0},
  };
  for (auto [label, expected] : cases)
    EXPECT_EQ(matchLabeled(reduction, *module, label), expected) << label.str();
}

TEST_F(GenericReductionsTest, UnusedSymbolPrunerWeighsUsesOfItsOwnResults) {
  // The holder's result feeds an operation inside it, which goes with it; a
  // user outside would be left dangling.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    %h = "x.holder"() ({
      "x.inner"(%h) : (i32) -> ()
    }) {sym_name = "holder"} : () -> i32
    "x.consumer"() : () -> ()
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("unused-symbol-pruner");
  reduction.beforeReduction(*module);
  EXPECT_EQ(matchLabeled(reduction, *module, "holder"), 1u);
  Operation *holder = findLabeled(*module, "holder");
  Operation *consumer = findOp(*module, "x.consumer");
  // Adds a use outside the holder without another `beforeReduction`. The match must drop to 0 at
  // once, so uses of results are read from the current IR and not from the prepared index.
  consumer->insertOperands(0, holder->getResult(0));
  ASSERT_TRUE(succeeded(verify(*module)));
  EXPECT_EQ(matchLabeled(reduction, *module, "holder"), 0u);
  // Removing the outside use leaves only the one inside the holder, and the match returns, again
  // without a new preparation.
  consumer->eraseOperands(0);
  EXPECT_EQ(matchLabeled(reduction, *module, "holder"), 1u);
}

TEST_F(GenericReductionsTest, UnusedSymbolPrunerErasesWithoutHookCalls) {
  OwningOpRef<ModuleOp> module = parse(kSymbols);
  ASSERT_TRUE(module);
  Reduction &reduction = get("unused-symbol-pruner");
  int hookCalls = 0;
  reduction.opErasedHook = [&](Operation *) { ++hookCalls; };
  reduction.beforeReduction(*module);

  // One preparation serves all three erasures. The labels are looked up anew in each round, so no
  // pointer is held across an erasure.
  for (StringRef label : {"unused", "selfContained", "notASymbol"}) {
    Operation *op = findLabeled(*module, label);
    ASSERT_EQ(reduction.match(op), 1u) << label.str();
    EXPECT_TRUE(succeeded(reduction.rewrite(op))) << label.str();
    ASSERT_TRUE(succeeded(verify(*module))) << label.str();
  }
  // "nestedUnused" and "nestedOp" were never rewritten themselves; they go because they lie inside
  // @unused.
  for (StringRef gone :
       {"unused", "nestedUnused", "nestedOp", "selfContained", "notASymbol"})
    EXPECT_FALSE(findLabeled(*module, gone)) << gone.str();
  // `x.inner` carries no label, so it is looked up by operation name. It goes with the region of
  // "selfContained".
  EXPECT_FALSE(findOp(*module, "x.inner"));
  EXPECT_TRUE(findLabeled(*module, "used"));
  // Code that relies on `opErasedHook` hears nothing of these erasures, in contrast to
  // `operation-pruner`, which reports the operations it erases.
  EXPECT_EQ(hookCalls, 0);
}

TEST_F(GenericReductionsTest, UnusedSymbolPrunerSeesTheModuleOfItsLastCall) {
  OwningOpRef<ModuleOp> module = parse(kSymbols);
  ASSERT_TRUE(module);
  Reduction &reduction = get("unused-symbol-pruner");
  // Before any preparation every symbol name counts as unreferenced.
  EXPECT_EQ(matchLabeled(reduction, *module, "used"), 1u);

  reduction.beforeReduction(*module);
  EXPECT_EQ(matchLabeled(reduction, *module, "used"), 0u);
  // Erases the only reference to @used, yet the next match still gives 0, because the index keeps
  // what it saw at preparation. Until it is rebuilt, a stale entry keeps a symbol that could go.
  findOp(*module, "x.user")->erase();
  ASSERT_TRUE(succeeded(verify(*module)));
  EXPECT_EQ(matchLabeled(reduction, *module, "used"), 0u);

  // Preparing again must replace the old index, not add to it. `x.user` held the references to
  // both symbols, so both match now.
  reduction.beforeReduction(*module);
  EXPECT_EQ(matchLabeled(reduction, *module, "used"), 1u);
  EXPECT_EQ(matchLabeled(reduction, *module, "usedPrivately"), 1u);
}

//===----------------------------------------------------------------------===//
// operation-pruner
//===----------------------------------------------------------------------===//

constexpr StringLiteral kPrunable = R"mlir(
  %a = ktest.op {A} : () -> i32
  %b = ktest.op(%a) {B} : (i32) -> i32
  %c = ktest.op(%b) {C} : (i32) -> i32
  ktest.op {noResults} : () -> ()
  ktest.symbol @referenced {}
  ktest.symbol @free {}
  "x.user"() {r = @referenced, user} : () -> ()
  %s = ktest.prop {inner_sym = "s"} : () -> i32
  module attributes {x.nestedModule} {}
  func.func @f() {
    return {ret}
  }
  func.func @g() {
    "x.end"() {unknownEnd} : () -> ()
  }
  hw.module @M(%in: i8) -> (i8) {
    %w = hw.wire %in {inner_sym = "w"} : i8
    %v = hw.wire %in {inner_sym = "v"} : i8
    hw.output %in : i8
  }
  "x.innerUser"() {r = #hw.innerNameRef<@M::@w>} : () -> ()
)mlir";

TEST_F(GenericReductionsTest, OperationPrunerMatchesUnusedUnreferencedOps) {
  OwningOpRef<ModuleOp> module = parse(kPrunable);
  ASSERT_TRUE(module);
  Reduction &reduction = get("operation-pruner");
  reduction.beforeReduction(*module);
  const std::pair<StringRef, uint64_t> cases[] = {
      // Results in use.
      {"A", 0},
      {"B", 0},
      {"C", 1},
      {"noResults", 1},
      // Symbol references count; symbols nothing names match.
      {"referenced", 0},
      {"free", 1},
      {"f", 1},
      {"user", 1},
      // Inner symbols count only when an inner reference names them.
      {"s", 1},
      {"w", 0},
      {"v", 1},
      {"M", 0},
      // Modules and terminators never match. An operation of an unknown
      // dialect has no terminator trait, wherever it stands (kelvo-reduce
      // declines the match where it ends its block).
      {"x.nestedModule", 0},
      {"ret", 0},
      {"unknownEnd", 1},
  };
  // "A" and "B" decline because the next operation in the chain uses their result, while "C" ends
  // the chain. "M" and "w" are both held by the one inner reference `@M::@w`; "v" sits in the same
  // module unreferenced and matches.
  for (auto [label, expected] : cases)
    EXPECT_EQ(matchLabeled(reduction, *module, label), expected) << label.str();
  // The source has several top-level operations, so the parser wraps them in an implicit module.
  // That root has no label and is passed directly.
  EXPECT_EQ(reduction.match(*module), 0u);
  EXPECT_EQ(reduction.match(findOp(*module, "hw.output")), 0u);
}

TEST_F(GenericReductionsTest, OperationPrunerErasesTheUnusedChain) {
  OwningOpRef<ModuleOp> module = parse(kPrunable);
  ASSERT_TRUE(module);
  Reduction &reduction = get("operation-pruner");
  std::vector<std::string> erased;
  // The hook must run while the operation is still in the module: the ancestor check needs its
  // parent links, and the label is read from its attributes. Calling it after the erasure would
  // hand it a dangling pointer.
  reduction.opErasedHook = [&](Operation *op) {
    EXPECT_TRUE(module->getOperation()->isProperAncestor(op));
    for (StringRef label : {"A", "B", "C"})
      if (op->hasAttr(label))
        erased.push_back(label.str());
  };
  reduction.beforeReduction(*module);

  // Rewriting "C" alone removes the chain: without "C" the result of "B" is unused, and without
  // "B" that of "A" is too. Users go before the operations they use, which gives the order C, B,
  // A.
  EXPECT_TRUE(succeeded(reduction.rewrite(findLabeled(*module, "C"))));
  EXPECT_TRUE(succeeded(verify(*module)));
  EXPECT_EQ(erased, (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_FALSE(findLabeled(*module, "A"));

  // An unreferenced inner symbol matches, but pruning keeps it.
  erased.clear();
  // Forgets the chain's entries, so that the empty check below speaks only for this rewrite.
  Operation *withInnerSym = findLabeled(*module, "s");
  ASSERT_EQ(reduction.match(withInnerSym), 1u);
  // Success does not mean that the module changed: here the rewrite succeeds and leaves the
  // operation alone, so a match followed by a successful rewrite can still produce the same
  // module.
  EXPECT_TRUE(succeeded(reduction.rewrite(withInnerSym)));
  EXPECT_TRUE(succeeded(verify(*module)));
  EXPECT_TRUE(erased.empty());
  // Compares the pointer, so it must be the very same operation, not a recreated one.
  EXPECT_EQ(findLabeled(*module, "s"), withInnerSym);
}

} // namespace
