//===- HWDropInnerSymTest.cpp - Dropping unreferenced inner symbols -------===//
//
// Which inner symbols "hw-drop-inner-sym" finds unnamed, under the scoping
// of inner symbols, and that removing them clears inherent attributes kept
// as properties as well as entries of the attribute dictionary. Operations
// are named by their locations, since their inner symbols go.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "hw/HWReductions.h"
#include "hw/InnerSymbolTable.h"
#include "mlir/IR/Verifier.h"
#include "reduce/Reduction.h"
#include "reducer/Matches.h"

#include <string>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::test;

namespace {

/// Returns the name that `op` has as its location, or null.
StringRef labelOf(Operation *op) {
  auto loc = dyn_cast<NameLoc>(op->getLoc());
  return loc ? loc.getName().getValue() : StringRef();
}

/// Returns the operation under `root` whose location is named `label`.
Operation *findByLoc(Operation *root, StringRef label) {
  Operation *found = nullptr;
  root->walk([&](Operation *op) {
    if (labelOf(op) == label)
      found = op;
  });
  return found;
}

class HWDropInnerSymTest : public IRTest {
protected:
  HWDropInnerSymTest() {
    DialectRegistry registry;
    hw::registerReducePatternProvider(registry);
    context.appendDialectRegistry(registry);
    ReducePatternInterfaceCollection(&context).populateReducePatterns(patterns);
    for (uint64_t i = 0; i < patterns.size(); ++i)
      if (patterns[i].getName() == "hw-drop-inner-sym")
        reduction = &patterns[i];
  }

  ReducePatternSet patterns;
  Reduction *reduction = nullptr;
};

// Inner references name (scope, inner symbol) pairs; the scope of an inner
// symbol is the nearest enclosing operation with a symbol name.
constexpr StringLiteral fixture = R"mlir(
  "ktest.op"() {refs = [#hw.innerNameRef<@Top::@named>,
                        #hw.innerNameRef<@Other::@elsewhere>,
                        #hw.innerNameRef<@prop::@own>,
                        #hw.innerNameRef<@Top::@scoped>,
                        #hw.innerNameRef<@Nowhere::@top>]} : () -> ()
  hw.module @Leaf(%a: i8) -> (i8) {
    hw.output %a : i8
  }
  hw.module @Other() {
    hw.output
  }
  hw.module @Top(%x: i8) -> (i8) {
    %0 = hw.wire %x {inner_sym = "named"} : i8 loc("named")
    %1 = hw.wire %0 {inner_sym = "free"} : i8 loc("free")
    %2 = hw.wire %1 {inner_sym = "elsewhere"} : i8 loc("elsewhere")
    %3 = hw.wire %2 : i8 loc("plain")
    %4 = hw.instance "u" @Leaf(%3) {inner_sym = "u"} : (i8) -> i8 loc("instance")
    %5 = ktest.prop(%4) {sym_name = "prop", inner_sym = "own"}
        : (i8) -> i8 loc("own")
    %6 = ktest.prop(%5) {sym_name = "prop2", inner_sym = "scoped"}
        : (i8) -> i8 loc("scoped")
    %7 = "x.op"(%6) {inner_sym = "generic"} : (i8) -> i8 loc("generic")
    %8 = "x.op"(%7) {inner_sym = 7 : i32} : (i8) -> i8 loc("number")
    %9 = "x.op"(%8) <{inner_sym = "props", keep = 1 : i32}> : (i8) -> i8
        loc("properties")
    hw.output %9 : i8
  }
  "x.op"() {inner_sym = "top"} : () -> () loc("top")
)mlir";

TEST_F(HWDropInnerSymTest, MatchesInnerSymbolsNoInnerReferenceNames) {
  OwningOpRef<ModuleOp> module = parse(fixture);
  ASSERT_TRUE(module && reduction);
  reduction->beforeReduction(*module);
  struct Case {
    const char *label;
    uint64_t benefit;
  } cases[] = {
      {"named", 0},      // @Top::@named
      {"free", 1},       // an hw.wire nothing names
      {"elsewhere", 1},  // named in another module only
      {"plain", 0},      // has no inner symbol
      {"instance", 1},   // an hw.instance nothing names
      {"own", 1},        // @prop::@own points into the operation, not at it
      {"scoped", 0},     // its own symbol name does not scope its inner symbol
      {"generic", 1},    // held in the attribute dictionary
      {"number", 1},     // no reference names anything but a string
      {"properties", 1}, // kept as a property of an unregistered operation
      {"top", 1},        // no enclosing symbol, so nothing can name it
  };
  for (const Case &c : cases) {
    Operation *op = findByLoc(*module, c.label);
    ASSERT_TRUE(op) << c.label;
    EXPECT_EQ(reduction->match(op), c.benefit) << c.label;
  }
}

TEST_F(HWDropInnerSymTest, RemovesInherentAndDictionaryInnerSymbols) {
  OwningOpRef<ModuleOp> module = parse(fixture);
  ASSERT_TRUE(module && reduction);
  reduction->beforeReduction(*module);
  std::vector<reducer::Match> found =
      reducer::collectMatches(*reduction, *module);
  OwningOpRef<ModuleOp> copy(cast<ModuleOp>((*module)->clone()));
  ASSERT_TRUE(succeeded(reducer::applyMatches(*reduction, *copy, found)));
  ASSERT_TRUE(succeeded(verify(*copy))) << print(*copy);

  StringRef innerSym = hw::InnerSymbolTable::kInnerSymAttrName;
  for (const char *label : {"free", "elsewhere", "instance", "own", "generic",
                            "number", "properties", "top"}) {
    Operation *op = findByLoc(*copy, label);
    ASSERT_TRUE(op) << label;
    EXPECT_FALSE(op->hasAttr(innerSym)) << label;
    auto properties =
        dyn_cast_or_null<DictionaryAttr>(op->getPropertiesAsAttribute());
    EXPECT_FALSE(properties && properties.contains(innerSym)) << label;
    EXPECT_FALSE(op->getAttrDictionary().contains(innerSym)) << label;
  }
  // The properties of "hw.wire", "ktest.prop" and the unregistered
  // operation hold no inner symbol either, not even one without a value, and
  // their other entries stay.
  OwningOpRef<ModuleOp> expected = parse(R"mlir(
    "ktest.op"() {refs = [#hw.innerNameRef<@Top::@named>,
                          #hw.innerNameRef<@Other::@elsewhere>,
                          #hw.innerNameRef<@prop::@own>,
                          #hw.innerNameRef<@Top::@scoped>,
                          #hw.innerNameRef<@Nowhere::@top>]} : () -> ()
    hw.module @Leaf(%a: i8) -> (i8) {
      hw.output %a : i8
    }
    hw.module @Other() {
      hw.output
    }
    hw.module @Top(%x: i8) -> (i8) {
      %0 = hw.wire %x {inner_sym = "named"} : i8
      %1 = hw.wire %0 : i8
      %2 = hw.wire %1 : i8
      %3 = hw.wire %2 : i8
      %4 = hw.instance "u" @Leaf(%3) : (i8) -> i8
      %5 = ktest.prop(%4) {sym_name = "prop"} : (i8) -> i8
      %6 = ktest.prop(%5) {sym_name = "prop2", inner_sym = "scoped"}
          : (i8) -> i8
      %7 = "x.op"(%6) : (i8) -> i8
      %8 = "x.op"(%7) : (i8) -> i8
      %9 = "x.op"(%8) <{keep = 1 : i32}> : (i8) -> i8
      hw.output %9 : i8
    }
    "x.op"() : () -> ()
  )mlir");
  ASSERT_TRUE(expected);
  EXPECT_EQ(print(*copy), print(*expected));
}

TEST_F(HWDropInnerSymTest, RewriteLeavesANamedOrUnnamedOperationAlone) {
  // The driver may hand the rewrite an operation whose match no longer holds.
  OwningOpRef<ModuleOp> module = parse(fixture);
  ASSERT_TRUE(module && reduction);
  reduction->beforeReduction(*module);
  std::string before = print(*module);
  for (const char *label : {"named", "scoped", "plain"}) {
    EXPECT_TRUE(succeeded(reduction->rewrite(findByLoc(*module, label))))
        << label;
    ASSERT_TRUE(succeeded(verify(*module)));
  }
  EXPECT_EQ(print(*module), before);
}

} // namespace
