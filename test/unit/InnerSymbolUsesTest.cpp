//===- InnerSymbolUsesTest.cpp - The symbol use index ---------------------===//

#include "TestSupport.h"

#include "hw/HWAttributes.h"
#include "mlir/IR/Verifier.h"
#include "reduce/ReductionUtils.h"

#include <string>
#include <utility>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reduce;
using namespace kelvo::test;

namespace {

class InnerSymbolUsesTest : public IRTest {
protected:
  StringAttr name(StringRef text) { return StringAttr::get(&context, text); }

  hw::InnerRefAttr innerRef(StringRef module, StringRef inner) {
    return hw::InnerRefAttr::get(name(module), name(inner));
  }

  /// Returns the operation labeled `label`; fails the test when none is.
  Operation *labeled(Operation *root, StringRef label) {
    Operation *op = findLabeled(root, label);
    EXPECT_TRUE(op) << "no operation labeled " << label.str();
    return op;
  }
};

/// Parses its modules with as many operations that refer to nothing around
/// their top-level operations as the parameter says: references are found
/// among many operations as among few.
class LargeOrSmallBodyTest : public InnerSymbolUsesTest,
                             public ::testing::WithParamInterface<unsigned> {
protected:
  std::string padded(StringRef source, unsigned count) {
    std::string filler;
    for (unsigned i = 0; i < count; ++i)
      filler += "  \"x.filler\"() : () -> ()\n";
    std::string text = source.str();
    bool explicitModule = StringRef(text).ltrim().starts_with("module");
    text.insert(explicitModule ? text.rfind('}') : text.size(), filler);
    text.insert(explicitModule ? text.find("{\n") + 2 : 0, filler);
    return text;
  }
};

INSTANTIATE_TEST_SUITE_P(BodySizes, LargeOrSmallBodyTest,
                         ::testing::Values(0u, 300u));

//===----------------------------------------------------------------------===//
// Flat symbol references
//===----------------------------------------------------------------------===//

// References in every place the index looks: attributes of the root, nested
// array and dictionary elements, parameters of result and block-argument
// types, and the nested parts of a nested reference.
constexpr StringLiteral kSymbolRefs = R"mlir(
  module attributes {held.by.root = @onRoot} {
    ktest.symbol @foo {}
    ktest.symbol @outer {}
    "x.attrs"() {plain = @foo, list = [1, [@inArray]],
                 dict = {k = {j = @inDict}},
                 nested = @outer::@middle::@leaf} : () -> ()
    %0 = "x.result"() : () -> tuple<!ktest.ref<@inResultType>>
    "x.region"() ({
    ^bb0(%arg0: !ktest.ref<[@inBlockArgType]>):
      "x.end"() : () -> ()
    }) : () -> ()
    "x.located"() : () -> () loc(fused<@inLocation>["file.mlir"])
  }
)mlir";

TEST_P(LargeOrSmallBodyTest, FlatReferencesAreFoundWhereverTheyAreHeld) {
  OwningOpRef<ModuleOp> module = parse(padded(kSymbolRefs, GetParam()));
  ASSERT_TRUE(module);
  InnerSymbolUses uses(module->getOperation());

  const std::pair<StringRef, bool> cases[] = {
      {"onRoot", true},
      {"foo", true},
      {"inArray", true},
      {"inDict", true},
      {"inResultType", true},
      {"inBlockArgType", true},
      // A nested reference counts under its nested parts only.
      {"middle", true},
      {"leaf", true},
      {"outer", false},
      // Locations are not searched.
      {"inLocation", false},
      {"nowhere", false},
  };
  for (auto [symbol, expected] : cases) {
    EXPECT_EQ(uses.hasSymbolRef(name(symbol)), expected) << symbol.str();
    EXPECT_EQ(uses.hasRef(name(symbol)), expected) << symbol.str();
    // Flat references never count as inner references.
    EXPECT_FALSE(uses.hasInnerRef(name(symbol))) << symbol.str();
  }

  EXPECT_TRUE(uses.hasSymbolRef(labeled(*module, "foo")));
  EXPECT_TRUE(uses.hasRef(labeled(*module, "foo")));
  EXPECT_FALSE(uses.hasSymbolRef(labeled(*module, "outer")));
  EXPECT_FALSE(uses.hasRef(labeled(*module, "outer")));
  // An operation without a symbol name has no symbol reference.
  EXPECT_FALSE(uses.hasSymbolRef(findOp(*module, "x.attrs")));
}

TEST_F(InnerSymbolUsesTest, OnlyTheTreeUnderTheRootIsSearched) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    %0 = "x.outside"() : () -> !ktest.ref<@operandType>
    "x.root"() ({
      "x.inside"(%0) {r = @inside} : (!ktest.ref<@operandType>) -> ()
    }) {r = @onRoot} : () -> ()
    "x.sibling"() {r = @sibling} : () -> ()
  )mlir");
  ASSERT_TRUE(module);
  InnerSymbolUses uses(findOp(*module, "x.root"));

  EXPECT_TRUE(uses.hasSymbolRef(name("onRoot")));
  EXPECT_TRUE(uses.hasSymbolRef(name("inside")));
  EXPECT_FALSE(uses.hasSymbolRef(name("sibling")));
  // The type of a value defined outside is not searched where it is used.
  EXPECT_FALSE(uses.hasSymbolRef(name("operandType")));
}

TEST_F(InnerSymbolUsesTest, SymbolNameMustBeASetStringAttribute) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    "x.user"() {r = [@propName, @dictOnly, @five]} : () -> ()
    ktest.prop {sym_name = "propName", propSet} : () -> ()
    ktest.prop {propUnset} : () -> ()
    "x.int"() {sym_name = 5 : i64, intName} : () -> ()
  )mlir");
  ASSERT_TRUE(module);
  // The parser would move "sym_name" into the properties; a discardable
  // entry of that name beside an unset inherent one needs the C++ API.
  Operation *unset = labeled(*module, "propUnset");
  unset->setDiscardableAttr("sym_name", name("dictOnly"));
  ASSERT_TRUE(succeeded(verify(*module)));
  InnerSymbolUses uses(module->getOperation());
  ASSERT_TRUE(uses.hasSymbolRef(name("dictOnly")));

  EXPECT_TRUE(uses.hasSymbolRef(labeled(*module, "propSet")));
  EXPECT_TRUE(uses.hasRef(labeled(*module, "propSet")));
  // The inherent "sym_name" is unset, so the dictionary entry is not read.
  EXPECT_FALSE(uses.hasSymbolRef(unset));
  EXPECT_FALSE(uses.hasRef(unset));
  EXPECT_FALSE(uses.hasSymbolRef(labeled(*module, "intName")));
  EXPECT_FALSE(uses.hasRef(labeled(*module, "intName")));
}

//===----------------------------------------------------------------------===//
// Inner references
//===----------------------------------------------------------------------===//

// @M holds inner symbols directly, under an unnamed wrapper, under an
// ancestor whose "sym_name" is no string, and under the nested symbol @S.
constexpr StringLiteral kInnerRefs = R"mlir(
  "x.refs"() {r = #hw.innerNameRef<@M::@x>,
              s = [{k = #hw.innerNameRef<@S::@y>}]} : () -> ()
  "x.typed"() : () -> !ktest.ref<#hw.innerNameRef<@T::@t>>
  "x.mod"() ({
    "x.op"() {inner_sym = "x", direct} : () -> ()
    "x.op"() {inner_sym = "y", directY} : () -> ()
    "x.wrap"() ({
      "x.wrap"() ({
        "x.op"() {inner_sym = "x", deep} : () -> ()
      }) : () -> ()
    }) : () -> ()
    "x.bad"() ({
      "x.op"() {inner_sym = "x", underIntName} : () -> ()
    }) {sym_name = 7 : i64} : () -> ()
    "x.sub"() ({
      "x.op"() {inner_sym = "x", shadowed} : () -> ()
      "x.op"() {inner_sym = "y", inS} : () -> ()
    }) {sym_name = "S"} : () -> ()
    "x.op"() {sym_name = "N", inner_sym = "x", namedWithInner} : () -> ()
    "x.op"() {sym_name = "S", inner_sym = "none", namedLikeS} : () -> ()
    "x.op"() {noInnerSym} : () -> ()
    "x.op"() {inner_sym = 3 : i64, intInnerSym} : () -> ()
  }) {sym_name = "M"} : () -> ()
  "x.op"() {inner_sym = "x", noNamedAncestor} : () -> ()
)mlir";

TEST_P(LargeOrSmallBodyTest, InnerReferencesAreRecordedByModuleAndPair) {
  OwningOpRef<ModuleOp> module = parse(padded(kInnerRefs, GetParam()));
  ASSERT_TRUE(module);
  InnerSymbolUses uses(module->getOperation());

  for (StringRef module : {"M", "S", "T"}) {
    EXPECT_TRUE(uses.hasInnerRef(name(module))) << module.str();
    EXPECT_TRUE(uses.hasRef(name(module))) << module.str();
  }
  EXPECT_FALSE(uses.hasInnerRef(name("x")));
  // The pair set is not consulted by name-only queries.
  EXPECT_FALSE(uses.hasRef(name("x")));

  struct Case {
    StringRef module, inner;
    bool expected;
  };
  const Case pairs[] = {{"M", "x", true},  {"S", "y", true},
                        {"T", "t", true},  {"M", "y", false},
                        {"S", "x", false}, {"x", "M", false}};
  for (const Case &c : pairs) {
    std::string text = (c.module + "::" + c.inner).str();
    EXPECT_EQ(uses.hasInnerRef(name(c.module), name(c.inner)), c.expected)
        << text;
    EXPECT_EQ(uses.hasInnerRef(innerRef(c.module, c.inner)), c.expected)
        << text;
  }
}

TEST_F(InnerSymbolUsesTest, InnerSymbolIsLookedUpInTheNearestNamedAncestor) {
  OwningOpRef<ModuleOp> module = parse(kInnerRefs);
  ASSERT_TRUE(module);
  InnerSymbolUses uses(module->getOperation());

  const std::pair<StringRef, bool> cases[] = {
      {"direct", true},
      {"directY", false},
      {"deep", true},
      // A "sym_name" that is no string does not stop the climb.
      {"underIntName", true},
      // @S is the nearest named ancestor; (M, x) does not count there.
      {"shadowed", false},
      {"inS", true},
      // A symbol name decides alone: (M, x) is recorded, but no inner
      // reference names @N as its module.
      {"namedWithInner", false},
      {"namedLikeS", true},
      {"noInnerSym", false},
      {"intInnerSym", false},
      {"noNamedAncestor", false},
  };
  for (auto [label, expected] : cases) {
    Operation *op = labeled(*module, label);
    ASSERT_TRUE(op);
    EXPECT_EQ(uses.hasInnerRef(op), expected) << label.str();
    EXPECT_EQ(uses.hasRef(op), expected) << label.str();
  }

  // The operation that holds the inner symbols is inner-referenced as a
  // module, whichever inner symbols it holds.
  EXPECT_TRUE(uses.hasInnerRef(labeled(*module, "M")));
  EXPECT_TRUE(uses.hasInnerRef(labeled(*module, "S")));

  // An operation in no block has no ancestor to be looked up in.
  Operation *detached = labeled(*module, "direct")->clone();
  EXPECT_FALSE(uses.hasInnerRef(detached));
  EXPECT_FALSE(uses.hasRef(detached));
  detached->destroy();
}

//===----------------------------------------------------------------------===//
// Empty indexes and moves
//===----------------------------------------------------------------------===//

/// Returns whether any of the eight queries answers true for the symbol
/// names, inner-symbol names and operations of `module`.
bool answersAnything(const InnerSymbolUses &uses, ModuleOp module,
                     MLIRContext &context) {
  bool any = false;
  auto ask = [&](StringRef symbol, StringRef inner) {
    StringAttr symbolName = StringAttr::get(&context, symbol);
    StringAttr innerName = StringAttr::get(&context, inner);
    any |= uses.hasInnerRef(symbolName) ||
           uses.hasInnerRef(symbolName, innerName) ||
           uses.hasInnerRef(hw::InnerRefAttr::get(symbolName, innerName)) ||
           uses.hasSymbolRef(symbolName) || uses.hasRef(symbolName);
  };
  for (StringRef symbol : {"M", "S", "T", "foo", "middle", "leaf"})
    for (StringRef inner : {"x", "y", "t"})
      ask(symbol, inner);
  module.walk([&](Operation *op) {
    any |= uses.hasInnerRef(op) || uses.hasSymbolRef(op) || uses.hasRef(op);
  });
  return any;
}

TEST_F(InnerSymbolUsesTest, EmptyIndexAnswersFalseToEveryQuery) {
  OwningOpRef<ModuleOp> inner = parse(kInnerRefs);
  OwningOpRef<ModuleOp> flat = parse(kSymbolRefs);
  ASSERT_TRUE(inner && flat);
  InnerSymbolUses empty;
  EXPECT_FALSE(answersAnything(empty, *inner, context));
  EXPECT_FALSE(answersAnything(empty, *flat, context));
}

TEST_F(InnerSymbolUsesTest, MoveAssignmentReplacesTheTargetAndEmptiesSource) {
  OwningOpRef<ModuleOp> inner = parse(kInnerRefs);
  OwningOpRef<ModuleOp> flat = parse(kSymbolRefs);
  ASSERT_TRUE(inner && flat);

  InnerSymbolUses target(flat->getOperation());
  ASSERT_TRUE(target.hasSymbolRef(name("foo")));
  InnerSymbolUses source(inner->getOperation());
  ASSERT_TRUE(answersAnything(source, *inner, context));

  target = std::move(source);
  EXPECT_FALSE(answersAnything(source, *inner, context));
  EXPECT_FALSE(answersAnything(source, *flat, context));
  EXPECT_TRUE(target.hasInnerRef(name("M"), name("x")));
  EXPECT_TRUE(target.hasInnerRef(labeled(*inner, "deep")));
  // Nothing of the index the target held before survives.
  EXPECT_FALSE(target.hasSymbolRef(name("foo")));
  EXPECT_FALSE(target.hasSymbolRef(name("inArray")));
}

TEST_F(InnerSymbolUsesTest, IndexOutlivesTheOperationsItWasBuiltFrom) {
  OwningOpRef<ModuleOp> module = parse(kInnerRefs);
  ASSERT_TRUE(module);
  InnerSymbolUses uses(module->getOperation());
  findOp(*module, "x.refs")->erase();
  ASSERT_TRUE(succeeded(verify(*module)));
  EXPECT_TRUE(uses.hasInnerRef(name("M"), name("x")));
  EXPECT_TRUE(uses.hasInnerRef(labeled(*module, "direct")));
  module = {};
  EXPECT_TRUE(uses.hasRef(name("S")));
}

//===----------------------------------------------------------------------===//
// Agreement with a plain walk
//===----------------------------------------------------------------------===//

// The index opens the builtin kinds it knows without a walker; every answer
// must be what a fresh AttrTypeWalker over every value gives.
TEST_F(InnerSymbolUsesTest, AnswersAsAWalkOfEveryValueWould) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    #ktest_space = {space = @a10}
    module attributes {x.top = [{a = @a1, b = [@a2::@a3, 7 : i8]}, "s"]} {
      hw.module @M(%x: i8) -> (i8) {
        %w = hw.wire %x {inner_sym = "w"} : i8
        hw.output %w : i8
      }
      "x.mixed"() {r = #hw.innerNameRef<@M::@w>,
                   d = {deep = {deeper = [[@a4], {e = @a5::@a6}]}},
                   f = 1.5 : f32, u, i = 3 : index,
                   t = !ktest.ref<{k = [@a7]}>,
                   dense = dense<[1, 2]> : tensor<2xi32>} : () -> ()
      %0:2 = "x.typed"() : () -> (!ktest.ref<#hw.innerNameRef<@M::@q>>, i1)
      %1:4 = "x.shaped"() : () -> (tensor<2xi8, {e = @a8}>,
          memref<4xf32, #ktest_space>, vector<2xi1>,
          tuple<(i8) -> !ktest.ref<@a9>>)
    }
  )mlir");
  ASSERT_TRUE(module);

  llvm::DenseSet<StringAttr> flat, innerModules, names;
  llvm::DenseSet<std::pair<StringAttr, StringAttr>> pairs;
  auto record = [&](auto element) {
    AttrTypeWalker walker;
    walker.addWalk([&](Attribute attr) {
      if (auto ref = dyn_cast<SymbolRefAttr>(attr)) {
        names.insert(ref.getRootReference());
        if (ref.getNestedReferences().empty())
          flat.insert(ref.getRootReference());
      }
      if (auto inner = dyn_cast<hw::InnerRefAttr>(attr)) {
        innerModules.insert(inner.getModule());
        pairs.insert({inner.getModule(), inner.getName()});
        names.insert(inner.getName());
      }
      return WalkResult::advance();
    });
    walker.walk(element);
  };
  module->walk([&](Operation *op) {
    for (NamedAttribute attr : op->getAttrDictionary())
      record(attr.getValue());
    for (Type type : op->getResultTypes())
      record(type);
    for (Region &region : op->getRegions())
      for (Block &block : region)
        for (BlockArgument arg : block.getArguments())
          record(arg.getType());
  });
  // @a1, @a3, @a4, @a6 to @a10 and, as the module of the inner references,
  // @M.
  ASSERT_EQ(flat.size(), 9u) << "the fixture lost references";

  InnerSymbolUses index(*module);
  for (StringAttr symbol : names) {
    EXPECT_EQ(index.hasSymbolRef(symbol), flat.contains(symbol))
        << symbol.str();
    EXPECT_EQ(index.hasInnerRef(symbol), innerModules.contains(symbol))
        << symbol.str();
    for (StringAttr inner : names)
      EXPECT_EQ(index.hasInnerRef(symbol, inner),
                pairs.contains({symbol, inner}))
          << symbol.str() << "::" << inner.str();
  }
}

} // namespace
