//===- HWReductionsTest.cpp - The hardware dialect's reductions -----------===//

#include "TestSupport.h"

#include "hw/HWDialect.h"
#include "hw/HWOps.h"
#include "hw/HWReductions.h"
#include "mlir/IR/Verifier.h"
#include "reduce/Reduction.h"
#include "reducer/Matches.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/StringExtras.h"

#include <string>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::test;

namespace {

/// A context whose hardware dialect carries the reduce pattern provider,
/// attached after the dialect was loaded.
class HWReductionsTest : public ReductionFixture {
protected:
  // The registry has to be appended before the pattern set is filled. The interface collection
  // looks at the dialects as they are when it is built, so a set populated first would lack the
  // provider's reductions.
  HWReductionsTest() {
    DialectRegistry registry;
    hw::registerReducePatternProvider(registry);
    context.appendDialectRegistry(registry);
    // The virtual call is made from a constructor, so it resolves to the override of this class.
    // `patterns` is a member of the base class and therefore already constructed.
    populate(patterns);
  }

  /// Only the contributed reductions.
  void populate(ReducePatternSet &set) override {
    // The collection is built anew on each call, so it sees the dialects and interfaces the
    // context has at that moment.
    ReducePatternInterfaceCollection(&context).populateReducePatterns(set);
  }

  /// Runs `reduction` the way the driver does on all of its matches at once:
  /// indexes `module`, collects the matches, rewrites a copy in reverse walk
  /// order and returns the copy, which must verify.
  OwningOpRef<ModuleOp> applyAll(Reduction &reduction, ModuleOp module) {
    // Indexing comes first because matching consults the index. It is built on `module`, although
    // the rewrites below run on a copy, so the copy must have the same structure.
    reduction.beforeReduction(module);
    std::vector<reducer::Match> found =
        reducer::collectMatches(reduction, module);
    // The clone is taken after matching, so the matches found on `module` fit it operation by
    // operation. `module` itself stays unchanged, and the returned reference owns the copy.
    OwningOpRef<ModuleOp> copy(cast<ModuleOp>(module->clone()));
    // EXPECT rather than ASSERT, since a fatal GoogleTest assertion returns without a value and
    // cannot be used in a function that returns one.
    EXPECT_TRUE(succeeded(reducer::applyMatches(reduction, *copy, found)));
    EXPECT_TRUE(succeeded(verify(*copy))) << print(*copy);
    return copy;
  }

  /// Calls `rewriteMatches(op, ids)` with a hook that records each reported
  /// operation, which must still be in place under `module`, once.
  LogicalResult rewriteRecording(Reduction &reduction, ModuleOp module,
                                 Operation *op, ArrayRef<uint64_t> ids) {
    // The ancestor check follows parent links, so it only holds if the hook runs before the
    // operation is unlinked. A second report of the same operation fails the insertion check. The
    // name is copied into a string because the operation is about to go away.
    reduction.opErasedHook = [this, module](Operation *erased) {
      EXPECT_TRUE(module->isProperAncestor(erased));
      EXPECT_TRUE(reported.insert(erased).second);
      reportedNames.push_back(erased->getName().getStringRef().str());
    };
    LogicalResult result = reduction.rewriteMatches(op, ids);
    // The hook captures this fixture and `module`. Clearing it keeps a later direct call on the
    // same reduction from recording into the lists.
    reduction.opErasedHook = nullptr;
    return result;
  }

  /// Returns `reduction`'s match ids on `op` as "in<N>"/"out<N>" words.
  std::string portMatches(Reduction &reduction, Operation *op) {
    std::vector<std::string> words;
    // The words follow the order in which the reduction reports its matches, so expectations built
    // on them check that order too.
    reduction.matches(op, [&](uint64_t benefit, uint64_t id) {
      EXPECT_EQ(benefit, 1u);
      // Bit 32 marks an output port and the bits below it hold the port number: id 1 becomes
      // "in1", and (1 << 32) | 1 becomes "out1".
      uint64_t tag = uint64_t(1) << 32;
      words.push_back(((id & tag) ? "out" : "in") + std::to_string(id & ~tag));
    });
    // Without a match the result is the empty string, which the expectations use for modules that
    // must keep all their ports.
    return llvm::join(words, " ");
  }

  // Holds addresses for the duplicate check only; they must not be dereferenced once the rewrite
  // has returned. Like the names below, the set is not cleared between calls, so a test that
  // rewrites twice accumulates both runs.
  llvm::DenseSet<Operation *> reported;
  // Names in the order of the reports, readable after the operations are gone.
  std::vector<std::string> reportedNames;
};

/// Returns whether `text` contains `part`, for readable expectations.
testing::AssertionResult contains(const std::string &text, StringRef part) {
  if (StringRef(text).contains(part))
    return testing::AssertionSuccess();
  // The whole text goes into the message, so a failed EXPECT_TRUE shows the printed module that
  // was searched.
  return testing::AssertionFailure() << "'" << part.str() << "' not in:\n"
                                     << text;
}

//===----------------------------------------------------------------------===//
// Provider
//===----------------------------------------------------------------------===//

TEST_F(HWReductionsTest, ProviderContributesTheListedReductionsOnce) {
  ArrayRef<hw::ReducePatternDescription> table =
      hw::getReducePatternDescriptions();
  // Fatal, because the loop indexes `patterns` by table position. The loop then also requires that
  // the patterns come in table order.
  ASSERT_EQ(patterns.size(), table.size());
  for (auto [index, info] : llvm::enumerate(table)) {
    EXPECT_EQ(patterns[index].getName(), info.name.str());
    EXPECT_FALSE(info.description.empty()) << info.name.str();
  }
  // Guards the fixed indices below. Adding, reordering or reprioritising a reduction has to be
  // repeated here.
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].name, "hw-erase-instance");
  EXPECT_EQ(table[0].benefit, 96u);
  EXPECT_EQ(table[1].name, "hw-remove-unused-port");
  EXPECT_EQ(table[1].benefit, 76u);
  EXPECT_EQ(table[2].name, "hw-drop-inner-sym");
  EXPECT_EQ(table[2].benefit, 30u);

  // A second registration of the same extension attaches nothing more.
  DialectRegistry again;
  hw::registerReducePatternProvider(again);
  context.appendDialectRegistry(again);
  ReducePatternSet more;
  ReducePatternInterfaceCollection(&context).populateReducePatterns(more);
  // Had the provider been attached twice, the three reductions would be counted twice, giving 6
  // instead of 3.
  EXPECT_EQ(more.size(), table.size());
}

// Covers the opposite order to the fixture: the extension is registered while the dialect is only
// available, and must take effect when the dialect is loaded.
TEST_F(HWReductionsTest, ProviderReachesContextsThatLoadTheDialectLater) {
  DialectRegistry registry;
  registry.insert<hw::HWDialect>();
  hw::registerReducePatternProvider(registry);
  // A context built from a registry knows the dialect but does not load it, so the first
  // collection has no interface to ask.
  MLIRContext fresh(registry);
  ReducePatternSet none;
  ReducePatternInterfaceCollection(&fresh).populateReducePatterns(none);
  EXPECT_EQ(none.size(), 0u);

  fresh.loadDialect<hw::HWDialect>();
  // A new set and a new collection are needed: the earlier collection was built before the dialect
  // was loaded.
  ReducePatternSet some;
  ReducePatternInterfaceCollection(&fresh).populateReducePatterns(some);
  EXPECT_EQ(some.size(), hw::getReducePatternDescriptions().size());
}

//===----------------------------------------------------------------------===//
// hw-erase-instance
//===----------------------------------------------------------------------===//

constexpr StringLiteral instanceFixture = R"mlir(
module attributes {kelvo.refs = [#hw.innerNameRef<@Top::@named>,
                           #hw.innerNameRef<@Other::@elsewhere>]} {
  hw.module @Leaf(%a: i8) -> (i8) {
    hw.output %a : i8
  }
  hw.module @Other() {
    hw.output
  }
  hw.module @Top(%x: i8) -> (i8) {
    %0 = hw.instance "plain" @Leaf(%x) {plain} : (i8) -> i8
    %1 = hw.instance "named" @Leaf(%0) {inner_sym = "named"} : (i8) -> i8
    %2 = hw.instance "unnamed" @Leaf(%1) {inner_sym = "unreferenced"} : (i8) -> i8
    %3 = hw.instance "elsewhere" @Leaf(%2) {inner_sym = "elsewhere"} : (i8) -> i8
    %w = hw.wire %3 {inner_sym = "wire"} : i8
    hw.output %w : i8
  }
}
)mlir";

TEST_F(HWReductionsTest, EraseInstanceMatchesInstancesNoInnerRefNames) {
  OwningOpRef<ModuleOp> module = parse(instanceFixture);
  ASSERT_TRUE(module);
  Reduction &reduction = get("hw-erase-instance");
  reduction.beforeReduction(*module);

  struct Case {
    const char *label;
    uint64_t benefit;
  } cases[] = {
      {"plain", 1},        {"named", 0}, // @Top::@named is referenced
      {"unreferenced", 1}, // an inner symbol alone does not hold it
      {"elsewhere", 1},    // the reference names another module's symbol
      {"wire", 0},         // not an instance
      {"Top", 0},
  };
  // A label may be a bare attribute ("plain"), an inner symbol ("unreferenced", on the instance
  // called "unnamed") or a symbol name ("Top"). A benefit of 0 means no match.
  for (const Case &c : cases) {
    Operation *op = findLabeled(*module, c.label);
    ASSERT_TRUE(op) << c.label;
    EXPECT_EQ(reduction.match(op), c.benefit) << c.label;
  }
}

// The erased instance's result still feeds hw.output, so something must replace it: a zero
// constant for integer, index and float types, and poison for a type that has no such constant.
TEST_F(HWReductionsTest, EraseInstanceFeedsUsersAStandInPerType) {
  struct Case {
    const char *type;
    const char *standIn;
  } cases[] = {
      {"i8", "arith.constant 0 : i8"},
      {"index", "arith.constant 0 : index"},
      {"f32", "arith.constant 0.000000e+00 : f32"},
      {"!ktest.ref<@Leaf>", "ub.poison : !ktest.ref<@Leaf>"},
  };
  for (const Case &c : cases) {
    std::string type = c.type;
    std::string source = "hw.module @Leaf() -> (" + type +
                         ") {\n"
                         "  %0 = \"ktest.op\"() : () -> " +
                         type +
                         "\n"
                         "  hw.output %0 : " +
                         type +
                         "\n"
                         "}\n"
                         "hw.module @Top() -> (" +
                         type +
                         ") {\n"
                         "  %0 = hw.instance \"i\" @Leaf() : () -> " +
                         type + "\n  hw.output %0 : " + type + "\n}\n";
    OwningOpRef<ModuleOp> module = parse(source);
    ASSERT_TRUE(module) << c.type;
    OwningOpRef<ModuleOp> result = applyAll(get("hw-erase-instance"), *module);
    std::string text = print(*result);
    EXPECT_FALSE(contains(text, "hw.instance")) << c.type;
    EXPECT_TRUE(contains(text, c.standIn)) << c.type;
  }
}

TEST_F(HWReductionsTest, EraseInstancePrunesProducersItAloneUsed) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    hw.module @Leaf(%a: i8, %b: i8) {
      hw.output
    }
    hw.module @Top(%x: i8) -> (i8) {
      %only = arith.addi %x, %x {only} : i8
      %shared = arith.muli %x, %x {shared} : i8
      %named = arith.subi %x, %x {inner_sym = "keep"} : i8
      hw.instance "gone" @Leaf(%only, %shared) {gone} : (i8, i8) -> ()
      hw.instance "gone2" @Leaf(%named, %named) : (i8, i8) -> ()
      hw.output %shared : i8
    }
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("hw-erase-instance");
  reduction.beforeReduction(*module);
  // The instance is the only user of %only, so arith.addi goes with it. %shared also feeds
  // hw.output, so arith.muli stays although it loses one user.
  Operation *instance = findLabeled(*module, "gone");
  ASSERT_TRUE(succeeded(rewriteRecording(reduction, *module, instance, {0})));
  ASSERT_TRUE(succeeded(verify(*module)));
  std::string text = print(*module);
  EXPECT_FALSE(contains(text, "hw.instance \"gone\""));
  EXPECT_FALSE(contains(text, "arith.addi"));
  EXPECT_TRUE(contains(text, "arith.muli"));
  // The erased instance is the rewrite's own; only the producer is reported.
  EXPECT_EQ(reportedNames, std::vector<std::string>{"arith.addi"});

  // An operation with an inner symbol is never pruned.
  ASSERT_TRUE(succeeded(rewriteRecording(reduction, *module,
                                         findOp(*module, "hw.instance"), {0})));
  ASSERT_TRUE(succeeded(verify(*module)));
  // Erasing "gone2" leaves %named without users, and no reference names its inner symbol "keep".
  // Pruning is thus stricter than matching, where an unreferenced inner symbol does not hold an
  // instance.
  EXPECT_TRUE(contains(print(*module), "arith.subi"));
}

TEST_F(HWReductionsTest, EraseInstanceHandlesCyclesOfTheGraphRegion) {
  // Erasing "a" leaves "b" without users; "b" goes too and is reported, so
  // the driver would skip it as a target.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    hw.module @Loop(%in: i8) -> (i8) {
      hw.output %in : i8
    }
    hw.module @Top() -> (i8) {
      %a = hw.instance "a" @Loop(%b) {a} : (i8) -> i8
      %b = hw.instance "b" @Loop(%a) : (i8) -> i8
      %self = hw.instance "self" @Loop(%self) {self} : (i8) -> i8
      hw.output %a : i8
    }
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("hw-erase-instance");
  reduction.beforeReduction(*module);
  ASSERT_TRUE(succeeded(
      rewriteRecording(reduction, *module, findLabeled(*module, "a"), {0})));
  ASSERT_TRUE(succeeded(verify(*module)));
  EXPECT_EQ(reportedNames, std::vector<std::string>{"hw.instance"});

  // An instance that only feeds itself needs no stand-in.
  ASSERT_TRUE(succeeded(
      rewriteRecording(reduction, *module, findLabeled(*module, "self"), {0})));
  ASSERT_TRUE(succeeded(verify(*module)));
  std::string text = print(*module);
  EXPECT_FALSE(contains(text, "hw.instance"));
  EXPECT_EQ(StringRef(text).count("arith.constant"), 1u) << text;
}

TEST_F(HWReductionsTest, EraseInstanceIgnoresATargetThatIsNoInstance) {
  OwningOpRef<ModuleOp> module = parse(instanceFixture);
  ASSERT_TRUE(module);
  Reduction &reduction = get("hw-erase-instance");
  reduction.beforeReduction(*module);
  std::string before = print(*module);
  // A target the reduction does not handle counts as success without a change, not as a failure.
  EXPECT_TRUE(succeeded(reduction.rewrite(findLabeled(*module, "wire"))));
  EXPECT_EQ(print(*module), before);
}

//===----------------------------------------------------------------------===//
// hw-remove-unused-port
//===----------------------------------------------------------------------===//

constexpr StringLiteral portFixture = R"mlir(
module attributes {kelvo.held = @Held, kelvo.typed = !ktest.ref<@Typed>} {
  hw.module @Leaf(%a: i8, %unused: i8) -> (i8, i8) {
    hw.output %a, %a : i8, i8
  }
  hw.module @Between(%a: i8) -> (i8) {
    hw.output %a : i8
  }
  hw.module @Top(%x: i8) -> (i8) {
    %0:2 = hw.instance "l0" @Leaf(%x, %x) : (i8, i8) -> (i8, i8)
    hw.output %0#0 : i8
  }
  hw.module @Other(%x: i8) -> (i8) {
    %0:2 = hw.instance "l1" @Leaf(%x, %x) : (i8, i8) -> (i8, i8)
    %1 = hw.instance "b" @Between(%0#0) : (i8) -> i8
    hw.output %1 : i8
  }
  hw.module @Held(%unused: i8) -> (i8) {
    %c = arith.constant 0 : i8
    hw.output %c : i8
  }
  hw.module @Typed(%unused: i8) {
    hw.output
  }
  hw.module @Scoped(%unused: i8) {
    hw.output
  }
  builtin.module @nested {
    hw.module @Scoped(%unused: i8) {
      hw.output
    }
    hw.module @User(%x: i8) {
      hw.instance "s" @Scoped(%x) : (i8) -> ()
      hw.output
    }
  }
}
)mlir";

// An input matches if the body does not use its argument, an output if no instance's result for it
// is used. In @Leaf, %a feeds both outputs, so "in0" is absent. Either kind also requires that
// nothing but instances refers to the module's symbol.
TEST_F(HWReductionsTest, RemoveUnusedPortMatchesEachRemovablePort) {
  OwningOpRef<ModuleOp> module = parse(portFixture);
  ASSERT_TRUE(module);
  Reduction &reduction = get("hw-remove-unused-port");
  reduction.beforeReduction(*module);

  struct Case {
    const char *module;
    const char *matches;
  } cases[] = {
      // Output 0 feeds @Top's output at "l0"; output 1 no instance uses.
      {"Leaf", "in1 out1"},
      {"Between", ""},
      // No instance: every output port is unused.
      {"Top", "out0"},
      {"Other", "out0"},
      // Held by a symbol reference in an attribute or a type.
      {"Held", ""},
      {"Typed", ""},
      // The nested table's instance resolves its own @Scoped, but a name
      // used outside the top-level table holds the top-level one too.
      {"Scoped", ""},
      // Not directly in the top-level module.
      {"User", ""},
  };
  // One index serves all cases, since matching leaves the module as it is.
  for (const Case &c : cases) {
    Operation *op = findLabeled(*module, c.module);
    ASSERT_TRUE(op) << c.module;
    EXPECT_EQ(portMatches(reduction, op), c.matches) << c.module;
  }
}

TEST_F(HWReductionsTest, RemoveUnusedPortIgnoresInnerReferencesIntoTheModule) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    module attributes {kelvo.inner = #hw.innerNameRef<@M::@w>} {
      hw.module @M(%unused: i8, %x: i8) {
        %w = hw.wire %x {inner_sym = "w"} : i8
        hw.output
      }
    }
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("hw-remove-unused-port");
  reduction.beforeReduction(*module);
  // The attribute mentions @M, but only to name the wire inside it, which does not depend on the
  // port list; a plain symbol reference, as to @Held above, would block the match. Input 1 feeds
  // the wire, so only input 0 is left.
  EXPECT_EQ(portMatches(reduction, findLabeled(*module, "M")), "in0");
}

TEST_F(HWReductionsTest, RemoveUnusedPortRebuildsEveryInstance) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    hw.module @Leaf(%a: i8 {kelvo.a}, %unused: i16 {kelvo.u})
        -> (i8 {kelvo.o0}, i32 {kelvo.o1}) {
      %c = arith.constant 0 : i32
      hw.output %a, %c : i8, i32
    }
    hw.module @A(%x: i8, %y: i16) -> (i8) {
      %0:2 = hw.instance "a" @Leaf(%x, %y) {inner_sym = "a", mark,
          arg_attrs = [{kelvo.a}, {kelvo.u}],
          res_attrs = [{kelvo.o0}, {kelvo.o1}]}
          : (i8, i16) -> (i8, i32)
      hw.output %0#0 : i8
    }
    hw.module @NoInstances(%x: i8) {
      hw.output
    }
    hw.module @C(%x: i8, %y: i16) -> (i8) {
      %0:2 = hw.instance "c" @Leaf(%x, %y) : (i8, i16) -> (i8, i32)
      hw.output %0#0 : i8
    }
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("hw-remove-unused-port");
  reduction.beforeReduction(*module);
  // @Leaf is instantiated in @A and @C, with @NoInstances between them, so the rewrite must reach
  // instances in separate modules and pass over one that has none.
  Operation *leaf = findLabeled(*module, "Leaf");
  ASSERT_EQ(portMatches(reduction, leaf), "in1 out1");

  uint64_t tag = uint64_t(1) << 32;
  // Both ids count ports as they were at matching time, so they are handed over in one call rather
  // than one after the other.
  ASSERT_TRUE(
      succeeded(rewriteRecording(reduction, *module, leaf, {1, tag | 1})));
  ASSERT_TRUE(succeeded(verify(*module))) << print(*module);
  // An operation's result count is fixed at creation, so each instance is replaced by a new one
  // and the old one is reported.
  EXPECT_EQ(reportedNames,
            (std::vector<std::string>{"hw.instance", "hw.instance"}));

  std::string text = print(*module);
  // Port attributes must shrink in step with the ports: {kelvo.u} and {kelvo.o1} go with input 1
  // and output 1, and the others stay with their own ports.
  EXPECT_TRUE(contains(
      text, "hw.module @Leaf(%arg0: i8 {kelvo.a}) -> (i8 {kelvo.o0})"));
  EXPECT_TRUE(contains(text, "hw.output %arg0 : i8"));
  // The new instance carries over its inner symbol and the extra attribute `mark`, while both
  // per-port arrays drop from two entries to one.
  EXPECT_TRUE(contains(text, "%0 = hw.instance \"a\" @Leaf(%arg0) {arg_attrs = "
                             "[{kelvo.a}], inner_sym = \"a\", mark, "
                             "res_attrs = [{kelvo.o0}]} : (i8) -> i8"));
  // This instance had no per-port arrays, and the rebuilt one must not gain any.
  EXPECT_TRUE(
      contains(text, "%0 = hw.instance \"c\" @Leaf(%arg0) : (i8) -> i8"));
  // Users of the old result 0 now take the result of the new instance, printed as %0 because only
  // one is left.
  EXPECT_TRUE(contains(text, "hw.output %0 : i8"));
}

TEST_F(HWReductionsTest, RemoveUnusedPortAppliesAllMatchesOfADesign) {
  // All at once, as the driver's first candidate: @Leaf loses its unused
  // ports at both instances and @Top and @Other their outputs.
  OwningOpRef<ModuleOp> module = parse(portFixture);
  ASSERT_TRUE(module);
  OwningOpRef<ModuleOp> result =
      applyAll(get("hw-remove-unused-port"), *module);
  std::string text = print(*result);
  // @Leaf keeps output 0 even though @Top drops the output that used it: the matches were
  // collected while it was still in use. Another round of matching would be needed to find it.
  EXPECT_TRUE(contains(text, "hw.module @Leaf(%arg0: i8) -> i8"));
  EXPECT_TRUE(contains(text, "hw.module @Top(%arg0: i8) {"));
  EXPECT_TRUE(contains(text, "hw.instance \"l0\" @Leaf(%arg0) : (i8) -> i8"));
  EXPECT_TRUE(contains(text, "hw.instance \"l1\" @Leaf(%arg0) : (i8) -> i8"));
  // @Held has an unused input but is named by a symbol reference, so its signature stays whole.
  EXPECT_TRUE(contains(text, "hw.module @Held(%arg0: i8) -> i8"));
}

TEST_F(HWReductionsTest, RemoveUnusedPortSkipsPortsUsedSinceMatching) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    hw.module @Leaf(%a: i8, %b: i8) -> (i8, i8) {
      hw.output %a, %a : i8, i8
    }
    hw.module @Top(%x: i8) -> (i8) {
      %0:2 = hw.instance "l" @Leaf(%x, %x) : (i8, i8) -> (i8, i8)
      hw.output %0#0 : i8
    }
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("hw-remove-unused-port");
  reduction.beforeReduction(*module);
  auto leaf = cast<hw::HWModuleOp>(findLabeled(*module, "Leaf"));
  auto top = cast<hw::HWModuleOp>(findLabeled(*module, "Top"));
  ASSERT_EQ(portMatches(reduction, leaf), "in1 out1");

  // Input 1 and output 1 get used after matching; ids past the end and
  // unknown ids name nothing.
  auto output = cast<hw::OutputOp>(leaf.getBodyBlock()->getTerminator());
  // @Leaf now returns its second argument as output 1, which gives input 1 a use.
  output->setOperand(1, leaf.getArgument(1));
  Operation *instance = findOp(*module, "hw.instance");
  auto topOutput = cast<hw::OutputOp>(top.getBodyBlock()->getTerminator());
  // @Top now returns the instance's result 1 in place of result 0, so output 1 is in use. Output 0
  // has become unused, but its id is not among those requested below.
  topOutput->setOperand(0, instance->getResult(1));
  // Printed after the edits above, so the comparison covers only what the rewrite does.
  std::string before = print(*module);
  uint64_t tag = uint64_t(1) << 32;
  // The rewrite must check each id again: 1 and tag | 1 name ports now in use, and 7 and tag | 7
  // lie beyond the two inputs and two outputs. With nothing left to remove, it succeeds without
  // rebuilding anything.
  EXPECT_TRUE(
      succeeded(reduction.rewriteMatches(leaf, {1, tag | 1, 7, tag | 7})));
  EXPECT_EQ(print(*module), before);
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(HWReductionsTest, RemoveUnusedPortLeavesAModuleWhoseInstancesChanged) {
  // The index is only good for the module it was built on. An instance added
  // since, where the index looks, shows the rewrite that the copy it works on
  // is no copy of that module: it must change nothing rather than leave the
  // new instance with the old ports.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    hw.module @Leaf(%unused: i8) {
      hw.output
    }
    hw.module @Top(%x: i8) {
      hw.instance "l" @Leaf(%x) : (i8) -> ()
      hw.output
    }
  )mlir");
  ASSERT_TRUE(module);
  Reduction &reduction = get("hw-remove-unused-port");
  reduction.beforeReduction(*module);
  Operation *instance = findOp(*module, "hw.instance");
  // The clone goes in front of the indexed instance. Its operand is a block argument, so it is
  // valid there, and the block takes ownership of it.
  instance->getBlock()->push_front(instance->clone());

  std::string before = print(*module);
  // Input 0 is still unused, so only the changed instances can stop the removal.
  EXPECT_TRUE(
      succeeded(reduction.rewriteMatches(findLabeled(*module, "Leaf"), {0})));
  EXPECT_EQ(print(*module), before);
  // Had the port been removed with just one instance rebuilt, the other would still pass an
  // operand that @Leaf no longer takes.
  EXPECT_TRUE(succeeded(verify(*module)));
}

} // namespace
