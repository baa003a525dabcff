//===- OperationPruningTest.cpp - Transitive pruning of unused ops --------===//

#include "TestSupport.h"

#include "mlir/IR/Verifier.h"
#include "reduce/Reduction.h"
#include "reduce/ReductionUtils.h"
#include "llvm/ADT/DenseSet.h"

#include <string>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reduce;
using namespace kelvo::test;

namespace {

struct Pruning : Reduction {
  std::string getName() const override { return "pruning"; }
};

using Labels = std::vector<std::string>;

/// Returns the name of the first unit attribute of `op`, its label in the
/// fixtures, or its operation name when it has none.
std::string labelOf(Operation *op) {
  for (NamedAttribute attr : op->getDiscardableAttrs())
    if (isa<UnitAttr>(attr.getValue()))
      return attr.getName().str();
  return op->getName().getStringRef().str();
}

/// Returns the labels of the operations under `module`, in program order.
Labels labelsIn(ModuleOp module) {
  Labels labels;
  module.walk<WalkOrder::PreOrder>([&](Operation *op) {
    if (op != module.getOperation())
      labels.push_back(labelOf(op));
  });
  return labels;
}

class OperationPruningTest : public IRTest {
protected:
  /// Sets the hook of `reduction` to record the label of each operation it
  /// is called with, checking that the operation is still in place under the
  /// module and reported for the first time.
  void recordErasures(Reduction &reduction, ModuleOp module) {
    reduction.opErasedHook = [this, module](Operation *op) {
      EXPECT_TRUE(module->isProperAncestor(op)) << labelOf(op);
      EXPECT_TRUE(reported.insert(op).second) << labelOf(op);
      erased.push_back(labelOf(op));
    };
  }

  /// Prunes from the operations labeled `start`, in worklist order, with a
  /// recording hook; the module must verify afterwards.
  void prune(ModuleOp module, ArrayRef<StringRef> start) {
    SmallVector<Operation *> worklist;
    for (StringRef label : start) {
      worklist.push_back(findLabeled(module, label));
      ASSERT_TRUE(worklist.back()) << label.str();
    }
    Pruning reduction;
    recordErasures(reduction, module);
    pruneUnusedOps(worklist, reduction);
    EXPECT_TRUE(worklist.empty());
    EXPECT_TRUE(succeeded(verify(module)));
  }

  Labels erased;
  llvm::DenseSet<Operation *> reported;
};

struct PruneCase {
  const char *title;
  const char *source;
  std::vector<StringRef> start;
  Labels erased;
  Labels remaining;
};

TEST_F(OperationPruningTest, ErasesUnusedProducersLastOperandFirst) {
  const PruneCase cases[] = {
      {"chain",
       R"mlir(
         %a = ktest.op {A} : () -> i32
         %b = ktest.op(%a) {B} : (i32) -> i32
         ktest.op(%b) {C} : (i32) -> ()
       )mlir",
       {"C"},
       {"C", "B", "A"},
       {}},
      {"producer used twice by one operation",
       R"mlir(
         %a = ktest.op {A} : () -> i32
         ktest.op(%a, %a) {B} : (i32, i32) -> ()
       )mlir",
       {"B"},
       {"B", "A"},
       {}},
      // A is popped first through C while B still uses it, and is erased
      // when the copy that B pushed comes up.
      {"diamond",
       R"mlir(
         %a = ktest.op {A} : () -> i32
         %b = ktest.op(%a) {B} : (i32) -> i32
         %c = ktest.op(%a) {C} : (i32) -> i32
         ktest.op(%b, %c) {D} : (i32, i32) -> ()
       )mlir",
       {"D"},
       {"D", "C", "B", "A"},
       {}},
      {"operands examined last to first, each branch to its end",
       R"mlir(
         %a0 = ktest.op {A0} : () -> i32
         %a = ktest.op(%a0) {A} : (i32) -> i32
         %b = ktest.op {B} : () -> i32
         %c0 = ktest.op {C0} : () -> i32
         %c = ktest.op(%c0) {C} : (i32) -> i32
         ktest.op(%a, %b, %c) {D} : (i32, i32, i32) -> ()
       )mlir",
       {"D"},
       {"D", "C", "C0", "B", "A", "A0"},
       {}},
      {"producer with another user",
       R"mlir(
         %a = ktest.op {A} : () -> i32
         %b = ktest.op(%a) {B} : (i32) -> i32
         ktest.op(%b) {C} : (i32) -> ()
         ktest.op(%b) {Keep} : (i32) -> ()
       )mlir",
       {"C"},
       {"C"},
       {"A", "B", "Keep"}},
      {"producers with inner symbols",
       R"mlir(
         %a = ktest.op {A} : () -> i32
         %b = ktest.op(%a) {B, inner_sym = "b"} : (i32) -> i32
         %c = ktest.prop {inner_sym = "c", C} : () -> i32
         ktest.op(%b, %c) {D} : (i32, i32) -> ()
       )mlir",
       {"D"},
       {"D"},
       {"A", "B", "C"}},
      {"producer in an enclosing region",
       R"mlir(
         %a = ktest.op {A} : () -> i32
         ktest.container attributes {Box} : () -> () {
           ktest.op(%a) {B} : (i32) -> ()
         }
       )mlir",
       {"B"},
       {"B", "A"},
       {"Box"}},
      {"start with a used result",
       R"mlir(
         %a = ktest.op {A} : () -> i32
         %b = ktest.op(%a) {B} : (i32) -> i32
         ktest.op(%b) {C} : (i32) -> ()
       )mlir",
       {"B"},
       {},
       {"A", "B", "C"}},
      {"start with an inner symbol",
       R"mlir(
         %a = ktest.op {A} : () -> i32
         ktest.op(%a) {B, inner_sym = "b"} : (i32) -> ()
       )mlir",
       {"B"},
       {},
       {"A", "B"}},
      {"start listed twice",
       R"mlir(
         %a = ktest.op {A} : () -> i32
         ktest.op(%a) {B} : (i32) -> ()
       )mlir",
       {"B", "B"},
       {"B", "A"},
       {}},
      // Worklist order decides: C comes off first, so A still has a user
      // when C pushes it; B then frees it.
      {"several starts",
       R"mlir(
         %a = ktest.op {A} : () -> i32
         ktest.op(%a) {B} : (i32) -> ()
         ktest.op(%a) {C} : (i32) -> ()
       )mlir",
       {"B", "C"},
       {"C", "B", "A"},
       {}},
      // Operations inside an erased one go with it unreported, and are never
      // examined again when they stand on the worklist.
      {"nested operations",
       R"mlir(
         %a = ktest.op {A} : () -> i32
         ktest.container(%a) attributes {Outer} : (i32) -> () {
           ktest.container attributes {Middle} : () -> () {
             ktest.op {Leaf} : () -> ()
           }
           ktest.op {Tail} : () -> ()
         }
       )mlir",
       {"Leaf", "Tail", "Middle", "Outer"},
       {"Outer", "A"},
       {}},
  };
  for (const PruneCase &c : cases) {
    SCOPED_TRACE(c.title);
    erased.clear();
    reported.clear();
    OwningOpRef<ModuleOp> module = parse(c.source);
    ASSERT_TRUE(module);
    prune(*module, c.start);
    EXPECT_EQ(erased, c.erased);
    EXPECT_EQ(labelsIn(*module), c.remaining);
  }
}

TEST_F(OperationPruningTest, HookSeesARegionOperationWholeAndOnlyIt) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    ktest.container attributes {R} : () -> () {
      ktest.op {N1} : () -> ()
      ktest.op {N2} : () -> ()
    }
  )mlir");
  ASSERT_TRUE(module);
  // What a caller that needs the nested operations does: walk the reported
  // one, which must still hold them.
  std::vector<Labels> seen;
  Pruning reduction;
  reduction.opErasedHook = [&](Operation *op) {
    Labels held;
    op->walk([&](Operation *nested) { held.push_back(labelOf(nested)); });
    seen.push_back(held);
  };
  pruneUnusedOps(findLabeled(*module, "R"), reduction);
  EXPECT_EQ(seen, (std::vector<Labels>{{"N1", "N2", "R"}}));
  EXPECT_TRUE(module->getBody()->empty());
}

TEST_F(OperationPruningTest, InnerSymbolFollowsTheAttributeLookupRule) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    %a = ktest.prop {A} : () -> i32
    %b = ktest.prop {B} : () -> i32
    ktest.op(%a, %b) {C} : (i32, i32) -> ()
  )mlir");
  ASSERT_TRUE(module);
  // B keeps a discardable "inner_sym" beside its unset inherent one, which
  // the lookup does not read; A's inherent one is set.
  findLabeled(*module, "A")
      ->setInherentAttr(StringAttr::get(&context, "inner_sym"),
                        StringAttr::get(&context, "a"));
  findLabeled(*module, "B")
      ->setDiscardableAttr("inner_sym", StringAttr::get(&context, "b"));
  ASSERT_TRUE(succeeded(verify(*module)));
  prune(*module, {"C"});
  EXPECT_EQ(erased, (Labels{"C", "B"}));
  EXPECT_EQ(labelsIn(*module), (Labels{"A"}));
}

TEST_F(OperationPruningTest, EmptyAndNullWorklistsDoNothing) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    ktest.op {A} : () -> ()
  )mlir");
  ASSERT_TRUE(module);
  Pruning reduction;
  recordErasures(reduction, *module);
  for (size_t nulls : {0, 1, 3}) {
    SmallVector<Operation *> worklist(nulls, nullptr);
    pruneUnusedOps(worklist, reduction);
    EXPECT_TRUE(worklist.empty()) << nulls << " null entries";
  }
  EXPECT_TRUE(erased.empty());
  EXPECT_EQ(labelsIn(*module), (Labels{"A"}));
}

TEST_F(OperationPruningTest, SingleOperationFormPrunesFromThatOperation) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    %a = ktest.op {A} : () -> i32
    %b = ktest.op(%a) {B} : (i32) -> i32
    ktest.op(%b) {C} : (i32) -> ()
  )mlir");
  ASSERT_TRUE(module);
  Pruning reduction;
  recordErasures(reduction, *module);

  pruneUnusedOps(findLabeled(*module, "B"), reduction);
  EXPECT_TRUE(erased.empty());
  EXPECT_EQ(labelsIn(*module), (Labels{"A", "B", "C"}));

  pruneUnusedOps(findLabeled(*module, "C"), reduction);
  EXPECT_EQ(erased, (Labels{"C", "B", "A"}));
  EXPECT_TRUE(module->getBody()->empty());
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(OperationPruningTest, EmptyHookErasesWithoutCalls) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    %a = ktest.op {A} : () -> i32
    ktest.container(%a) attributes {B} : (i32) -> () {
      ktest.op {C} : () -> ()
    }
  )mlir");
  ASSERT_TRUE(module);
  Pruning reduction;
  pruneUnusedOps(findLabeled(*module, "B"), reduction);
  EXPECT_TRUE(module->getBody()->empty());
  EXPECT_TRUE(succeeded(verify(*module)));
}

} // namespace
