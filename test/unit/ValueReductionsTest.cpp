//===- ValueReductionsTest.cpp - kelvo-reduce's value reductions ----------===//
//
// Which operations each value reduction matches, with which ids, and what
// applying its matches the way the driver does leaves behind. Operations in
// the fixtures are named by their locations, which do not print and so cannot
// change what is matched.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "common/ReductionCatalog.h"
#include "reducer/Matches.h"
#include "reductions/Reductions.h"

#include "mlir/Dialect/Affine/IR/AffineOps.h"
#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/Dialect/GPU/IR/GPUDialect.h"
#include "mlir/Dialect/Index/IR/IndexDialect.h"
#include "mlir/Dialect/LLVMIR/LLVMDialect.h"
#include "mlir/Dialect/Linalg/IR/Linalg.h"
#include "mlir/Dialect/Math/IR/Math.h"
#include "mlir/Dialect/MemRef/IR/MemRef.h"
#include "mlir/Dialect/Tensor/IR/Tensor.h"
#include "mlir/Dialect/UB/IR/UBOps.h"
#include "mlir/Dialect/Vector/IR/VectorOps.h"
#include "mlir/IR/Verifier.h"
#include "llvm/ADT/StringExtras.h"

#include <string>
#include <utility>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::reductions;
using namespace kelvo::test;

namespace {

/// A (result, operand) id of "forward-operand".
constexpr uint64_t forwardId(uint64_t result, uint64_t operand) {
  // The result index takes the high 32 bits and the operand index the low 32. Ids of result 0
  // therefore equal the plain operand index, which is why tables below write {0, 1} for
  // single-result operations, while forwardId(1, 0) is 4294967296. Sorted by id, every choice for
  // result 0 comes before the choices for result 1.
  return (result << 32) | operand;
}

/// The kinds of earlier value "merge-values" offers, in its id's low half:
/// a constant of the same value, any constant, any other value.
enum MergeKind : uint64_t { SameConstant, AnyConstant, OtherValue };

/// A fixture with the value reductions and the upstream dialects whose IR
/// they are tried on.
class ValueReductionsTest : public ReductionFixture {
protected:
  // Appending the registry only makes these dialects available to the context;
  // loadAllAvailableDialects then instantiates them, so it has to come second. The catalog is
  // filled here as well, before a test body runs, because tests look up a reduction's description
  // and benefit by name.
  ValueReductionsTest() {
    DialectRegistry registry;
    registry.insert<cf::ControlFlowDialect>();
    registry.insert<affine::AffineDialect, gpu::GPUDialect, index::IndexDialect,
                    linalg::LinalgDialect, LLVM::LLVMDialect, math::MathDialect,
                    memref::MemRefDialect, tensor::TensorDialect, ub::UBDialect,
                    vector::VectorDialect>();
    context.appendDialectRegistry(registry);
    context.loadAllAvailableDialects();
    describeAllReductions(catalog);
  }

  /// Applies, as the driver does, the matches of `reduction` in `module` that
  /// `choose` accepts, given the label of their operation and their id and
  /// position among all matches. Expects every rewrite to succeed and the
  /// result to verify.
  void apply(Reduction &reduction, ModuleOp module,
             llvm::function_ref<bool(StringRef, uint64_t, size_t)> choose) {
    // Tests know operations by label while the underlying helper hands out operation pointers, so
    // this lambda translates one into the other and passes id and position through untouched.
    // `choose` is a function_ref and owns nothing: the callable it points at has to outlive this
    // call, which a lambda written in the argument list does.
    applyChosen(reduction, module, module,
                [&](Operation *op, uint64_t id, size_t index) {
                  return choose(locationLabel(op), id, index);
                });
  }

  /// Applies the matches of `reduction` on the operations in `labels`.
  void applyOn(Reduction &reduction, ModuleOp module,
               std::vector<std::string> labels) {
    // Every id of a listed operation is accepted, so on a reduction with several ids per operation
    // this would select competing rewrites together. The tests use it for reductions whose
    // expected tables show just id 0 on each operation; where the id matters they call `apply`
    // with a predicate.
    apply(reduction, module, [&](StringRef label, uint64_t, size_t) {
      return llvm::is_contained(labels, label);
    });
  }

  // Filled once in the constructor and only read afterwards. Tests query it for data that belongs
  // to a reduction's registration, such as its benefit and description, rather than to its
  // matching.
  ReductionCatalog catalog;
};

//===----------------------------------------------------------------------===//
// Registration
//===----------------------------------------------------------------------===//

TEST_F(ValueReductionsTest, RegistersTheFamilyWithItsBenefits) {
  // Each pair is a reduction name and its exact benefit, so changing a benefit means changing this
  // table too. "drop-unused-visibility" cannot be added here: it is one-shot, and the loop below
  // expects every entry to run in the rounds. It has a test of its own further down.
  const std::vector<std::pair<std::string, uint32_t>> expected = {
      {"replace-with-zero", 60},   {"forward-operand", 55},
      {"replace-with-poison", 50}, {"drop-attribute", 20},
      {"simplify-constant", 15},   {"single-iteration-loops", 12},
      {"erase-dead-cycles", 10},   {"drop-visibility", 19},
      {"simplify-attribute", 14},  {"shrink-shapes", 13},
      {"merge-values", 45},        {"erase-unused-op", 1}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    Reduction &reduction = get(expected[i].first);
    const ReductionInfo *info = catalog.lookup(expected[i].first);
    // The next lines dereference `info`, so this has to be an ASSERT. It ends the whole test
    // rather than one iteration: entries after an unregistered name are not checked in that run.
    ASSERT_TRUE(info);
    EXPECT_EQ(info->benefit, expected[i].second);
    EXPECT_FALSE(info->description.empty());
    EXPECT_FALSE(reduction.acceptSizeIncrease());
    EXPECT_FALSE(reduction.isOneShot());
  }
}

TEST_F(ValueReductionsTest, LoadsTheDialectsOfBuiltConstantsUpFront) {
  // Candidates are built on clones; creating a constant of a dialect that is
  // not loaded yet would load it in the middle of a rewrite.
  MLIRContext fresh;
  // A new MLIRContext starts without the arith and ub dialects, unlike the fixture's context,
  // where everything is loaded already and this test could not fail. Only the two add calls touch
  // `fresh` before the expectations, so finding the dialects loaded shows that registering the
  // patterns is what loaded them.
  ReducePatternSet set;
  addReplaceWithZero(&fresh, set);
  addReplaceWithPoison(&fresh, set);
  // getLoadedDialect returns null for a dialect that is not loaded and does not load it on
  // request, so asking cannot make the expectation true by itself.
  EXPECT_TRUE(fresh.getLoadedDialect<arith::ArithDialect>());
  EXPECT_TRUE(fresh.getLoadedDialect<ub::UBDialect>());
}

//===----------------------------------------------------------------------===//
// forward-operand
//===----------------------------------------------------------------------===//

TEST_F(ValueReductionsTest, ForwardOperandMatchesOperandsOfTheResultType) {
  // The fixture puts one reason for or against a match on each operation. "pair" returns (index,
  // i32) from operands (i32, index): result 0 can take operand 1, and result 1 could take operand
  // 0 but has no use, so forwardId(0, 1) is the only id left. In "loop" the operands are lower
  // bound, upper bound, step and then the initial value, so %sq is operand 3. "self" has itself as
  // its only operand.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%a: i32, %b: i32, %m: memref<4xi32>, %i: index)
        -> (i32, i32, index, i32, i32) {
      %sum = arith.addi %a, %b : i32 loc("sum")
      %sq = arith.muli %sum, %sum : i32 loc("square")
      %dead = arith.subi %a, %b : i32 loc("dead")
      %ld = memref.load %m[%i] : memref<4xi32> loc("load")
      %pair:2 = ktest.op(%a, %i) : (i32, index) -> (index, i32) loc("pair")
      %named = "x.def"(%a) {sym_name = "s"} : (i32) -> i32 loc("symbol")
      %c = arith.constant 3 : i32 loc("const")
      %r = scf.for %iv = %i to %i step %i iter_args(%acc = %sq) -> (i32) {
        %n = arith.addi %acc, %c : i32 loc("inner")
        scf.yield %n : i32 loc("yield")
      } loc("loop")
      return %sq, %ld, %pair#0, %r, %named : i32, i32, index, i32, i32 loc("ret")
    }
    hw.module @g(%x: i8) -> (i8) {
      %p = hw.wire %q : i8 loc("p")
      %q = hw.wire %p : i8 loc("q")
      %s = hw.wire %s : i8 loc("self")
      %w = hw.wire %x {inner_sym = "w"} : i8 loc("named")
      hw.output %w : i8
    }
  )mlir");
  ASSERT_TRUE(module);
  // Duplicate operands give one match; results of other types, unused
  // results, terminators, symbols and an operation's own results give none.
  MatchTable expected = {{"sum", {0, 1}},
                         {"square", {0}},
                         {"pair", {forwardId(0, 1)}},
                         {"loop", {forwardId(0, 3)}},
                         {"inner", {0, 1}},
                         {"p", {0}},
                         {"q", {0}},
                         {"named", {0}}};
  // The wire labelled "named" is expected in the table although it carries an inner symbol,
  // whereas the operation with a sym_name is not. An inner symbol keeps an operation from being
  // pruned, but its result may still be forwarded.
  EXPECT_EQ(matchTable(get("forward-operand"), *module), expected);
}

// Rewrites go from the last operation to the first. The return first takes %2 in place of %3, then
// %1, then %0 and finally %a. Each step removes the last use of the operation it rewrites, so all
// four disappear and only the argument is left.
TEST_F(ValueReductionsTest, ForwardOperandCollapsesAChainAndPrunesIt) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%a: i32, %b: i32) -> i32 {
      %0 = arith.addi %a, %b : i32
      %1 = arith.muli %0, %b : i32
      %2 = arith.subi %1, %b : i32
      %3 = arith.xori %2, %a : i32
      return %3 : i32
    }
  )mlir");
  ASSERT_TRUE(module);
  // Every op gets both its ids; the first one, operand 0, wins.
  apply(get("forward-operand"), *module,
        [](StringRef, uint64_t, size_t) { return true; });
  expectIR(*module, R"mlir(
    func.func @f(%a: i32, %b: i32) -> i32 {
      return %a : i32
    }
  )mlir");
}

TEST_F(ValueReductionsTest, ForwardOperandAppliesOneIdPerResult) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%a: i32, %b: i32) -> (i32, i32, i32) {
      %p:2 = ktest.op(%a, %b) : (i32, i32) -> (i32, i32) loc("pair")
      %q:2 = ktest.op(%a, %b) : (i32, i32) -> (i32, i32) loc("half")
      return %p#0, %p#1, %q#1 : i32, i32, i32
    }
  )mlir");
  ASSERT_TRUE(module);
  // The ids of "pair" are 0 and 1 for result 0, and forwardId(1, 0) and forwardId(1, 1) for result
  // 1. The predicate rejects only forwardId(1, 0). That makes result 0 a contest between two
  // accepted ids while result 1 has a single candidate, so one application covers both situations.
  Reduction &reduction = get("forward-operand");
  // "pair": both ids of result 0 are chosen and the first, operand 0, wins;
  // result 1 gets operand 1, and the operation is dead. "half" has only
  // result 1 used; once that goes to operand 1 it is dead as well.
  apply(reduction, *module, [](StringRef label, uint64_t id, size_t) {
    if (label == "pair")
      return id != forwardId(1, 0);
    return id == forwardId(1, 1);
  });
  expectIR(*module, R"mlir(
    func.func @f(%a: i32, %b: i32) -> (i32, i32, i32) {
      return %a, %b, %b : i32, i32, i32
    }
  )mlir");
}

// Only result 1 is forwarded, to operand 0, so the return gets %a in second place. Result 0 is
// still returned, and an operation may be erased only when none of its results has a use, so the
// whole two-result operation has to stay, its now unused second result included.
TEST_F(ValueReductionsTest, ForwardOperandKeepsAnOperationThatIsStillUsed) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%a: i32, %b: i32) -> (i32, i32) {
      %p:2 = ktest.op(%a, %b) : (i32, i32) -> (i32, i32) loc("pair")
      return %p#0, %p#1 : i32, i32
    }
  )mlir");
  ASSERT_TRUE(module);
  apply(get("forward-operand"), *module,
        [](StringRef, uint64_t id, size_t) { return id == forwardId(1, 0); });
  expectIR(*module, R"mlir(
    func.func @f(%a: i32, %b: i32) -> (i32, i32) {
      %p:2 = ktest.op(%a, %b) : (i32, i32) -> (i32, i32)
      return %p#0, %a : i32, i32
    }
  )mlir");
}

// In a graph region an operation may use values defined after it, so forwarding can make an
// operation its own operand. Matches are collected before any rewrite: id 0 of "p" was recorded
// while operand 0 was %q, and by the time it is applied that operand is %p itself. An id therefore
// has to be checked again against the current operands when it is applied.
TEST_F(ValueReductionsTest, ForwardOperandInAGraphRegionCycle) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    hw.module @g(%x: i8) -> (i8) {
      %p = arith.addi %q, %x : i8 loc("p")
      %q = arith.xori %p, %x : i8 loc("q")
      hw.output %q : i8
    }
  )mlir");
  ASSERT_TRUE(module);
  // "q" goes to %p first (reverse order), which leaves "p" using itself;
  // forwarding that use to its own result is skipped, %x is taken instead.
  apply(get("forward-operand"), *module,
        [](StringRef label, uint64_t id, size_t) {
          // The conditional operator binds more loosely than ||, so "q" accepts id 0 alone and
          // every other label, here just "p", accepts 0 or 1. Offering "p" both ids is what lets
          // it fall back on %x once id 0 has become a self-reference.
          return label == "q" ? id == 0 : id == 0 || id == 1;
        });
  expectIR(*module, R"mlir(
    hw.module @g(%x: i8) -> (i8) {
      hw.output %x : i8
    }
  )mlir");
}

//===----------------------------------------------------------------------===//
// replace-with-zero and replace-with-poison
//===----------------------------------------------------------------------===//

constexpr StringLiteral kConstantFixture = R"mlir(
  func.func @f(%a: i32, %f: f32, %v: vector<4xf32>, %t: tensor<?xi32>,
               %m: memref<4xi32>, %i: index)
      -> (i32, f32, vector<4xf32>, tensor<?xi32>, index, memref<?xi32>,
          i32, !ktest.ref<1 : i32>, i32, i32, memref<4xi32>, i32, i32) {
    %int = arith.addi %a, %a : i32 loc("int")
    %float = arith.addf %f, %f : f32 loc("float")
    %vec = arith.addf %v, %v : vector<4xf32> loc("vector")
    %dyn = arith.addi %t, %t : tensor<?xi32> loc("dynamic")
    %idx = index.add %i, %i loc("index")
    %cast = memref.cast %m : memref<4xi32> to memref<?xi32> loc("memref")
    %mixed:2 = ktest.op(%a) : (i32) -> (i32, !ktest.ref<1 : i32>) loc("mixed")
    %half:2 = ktest.op(%a) : (i32) -> (i32, memref<4xi32>) loc("half")
    %c = arith.constant 1 : i32 loc("const")
    %p = ub.poison : memref<4xi32> loc("poison")
    %dead = arith.muli %a, %a : i32 loc("dead")
    %sym = "x.def"() {sym_name = "s"} : () -> i32 loc("symbol")
    %ll = llvm.add %a, %a : i32 loc("llvm")
    return %int, %float, %vec, %dyn, %idx, %cast, %mixed#0, %mixed#1,
           %half#0, %c, %p, %sym, %ll
        : i32, f32, vector<4xf32>, tensor<?xi32>, index, memref<?xi32>,
          i32, !ktest.ref<1 : i32>, i32, i32, memref<4xi32>, i32, i32
  }
)mlir";

// The two reductions must not overlap: an operation goes to zero when all its used results have a
// zero, and to poison when at least one used result has none. "mixed" shows the second rule, since
// its i32 alone could be zero but its !ktest.ref cannot. "half" shows that unused results do not
// count: its memref has no use, so the i32 decides and the operation gets a zero.
TEST_F(ValueReductionsTest, ZeroAndPoisonSplitTheOperationsByResultTypes) {
  OwningOpRef<ModuleOp> module = parse(kConstantFixture);
  ASSERT_TRUE(module);
  // Memrefs, dynamic shapes and dialect types have no zero. Constants, dead
  // operations, symbols and terminators match neither.
  MatchTable zero = {{"int", {0}},   {"float", {0}}, {"vector", {0}},
                     {"index", {0}}, {"half", {0}},  {"llvm", {0}}};
  MatchTable poison = {{"dynamic", {0}}, {"memref", {0}}, {"mixed", {0}}};
  EXPECT_EQ(matchTable(get("replace-with-zero"), *module), zero);
  EXPECT_EQ(matchTable(get("replace-with-poison"), *module), poison);
}

// The order of the expected constants follows from two facts: rewrites run backwards, and each new
// constant goes to the front of the block. The llvm zero is built first, then the index, vector
// and f32 zeros are each put before it, which gives f32, vector, index, llvm from top to bottom.
// "half" and "int" add nothing because they find the llvm i32 zero.
TEST_F(ValueReductionsTest, ZeroComesFromTheDialectAndIsShared) {
  OwningOpRef<ModuleOp> module = parse(kConstantFixture);
  ASSERT_TRUE(module);
  // Rewrites run last operation first: the zero i32 built for "llvm" by its
  // dialect serves "half" and "int" too. New zeros open the block.
  applyOn(get("replace-with-zero"), *module,
          {"int", "float", "vector", "index", "half", "llvm"});
  // %dead is still present although nothing uses it. Pruning follows operations that lose their
  // last use through a rewrite and does not sweep up those that were dead beforehand. The index
  // zero is an index.constant because the replaced operation belongs to the index dialect, while
  // the float and vector ones come from arith.
  expectIR(*module, R"mlir(
    func.func @f(%a: i32, %f: f32, %v: vector<4xf32>, %t: tensor<?xi32>,
                 %m: memref<4xi32>, %i: index)
        -> (i32, f32, vector<4xf32>, tensor<?xi32>, index, memref<?xi32>,
            i32, !ktest.ref<1 : i32>, i32, i32, memref<4xi32>, i32, i32) {
      %cst = arith.constant 0.000000e+00 : f32
      %cst_0 = arith.constant dense<0.000000e+00> : vector<4xf32>
      %idx0 = index.constant 0
      %ll = llvm.mlir.constant(0 : i32) : i32
      %dyn = arith.addi %t, %t : tensor<?xi32>
      %cast = memref.cast %m : memref<4xi32> to memref<?xi32>
      %mixed:2 = ktest.op(%a) : (i32) -> (i32, !ktest.ref<1 : i32>)
      %c = arith.constant 1 : i32
      %p = ub.poison : memref<4xi32>
      %dead = arith.muli %a, %a : i32
      %sym = "x.def"() {sym_name = "s"} : () -> i32
      return %ll, %cst, %cst_0, %dyn, %idx0, %cast, %mixed#0, %mixed#1,
             %ll, %c, %p, %sym, %ll
          : i32, f32, vector<4xf32>, tensor<?xi32>, index, memref<?xi32>,
            i32, !ktest.ref<1 : i32>, i32, i32, memref<4xi32>, i32, i32
    }
  )mlir");
}

TEST_F(ValueReductionsTest, PoisonReplacesEveryUsedResult) {
  OwningOpRef<ModuleOp> module = parse(kConstantFixture);
  ASSERT_TRUE(module);
  // The operations are handled in the order "mixed", "memref", "dynamic", each poison going to the
  // front. Within "mixed" the i32 of result 0 is built first and the !ktest.ref of result 1 lands
  // above it, so the return lists them as %3 and %2. The existing poison of type memref<4xi32>
  // cannot serve "memref", whose type is memref<?xi32>.
  applyOn(get("replace-with-poison"), *module, {"dynamic", "memref", "mixed"});
  expectIR(*module, R"mlir(
    func.func @f(%a: i32, %f: f32, %v: vector<4xf32>, %t: tensor<?xi32>,
                 %m: memref<4xi32>, %i: index)
        -> (i32, f32, vector<4xf32>, tensor<?xi32>, index, memref<?xi32>,
            i32, !ktest.ref<1 : i32>, i32, i32, memref<4xi32>, i32, i32) {
      %0 = ub.poison : tensor<?xi32>
      %1 = ub.poison : memref<?xi32>
      %2 = ub.poison : !ktest.ref<1 : i32>
      %3 = ub.poison : i32
      %int = arith.addi %a, %a : i32
      %float = arith.addf %f, %f : f32
      %vec = arith.addf %v, %v : vector<4xf32>
      %idx = index.add %i, %i
      %half:2 = ktest.op(%a) : (i32) -> (i32, memref<4xi32>)
      %c = arith.constant 1 : i32
      %p = ub.poison : memref<4xi32>
      %dead = arith.muli %a, %a : i32
      %sym = "x.def"() {sym_name = "s"} : () -> i32
      %ll = llvm.add %a, %a : i32
      return %int, %float, %vec, %0, %idx, %1, %3, %2, %half#0, %c, %p, %sym,
             %ll
          : i32, f32, vector<4xf32>, tensor<?xi32>, index, memref<?xi32>,
            i32, !ktest.ref<1 : i32>, i32, i32, memref<4xi32>, i32, i32
    }
  )mlir");
}

// In @g "named" is rewritten first, and the i8 zero built for the output also replaces "p" inside
// %q. The cycle is broken that way, but %q stays because the named wire still reads it. In @f the
// zero takes the last use of "sum", which in turn leaves the multiplication unused, so pruning has
// to continue from an erased operation to its operands.
TEST_F(ValueReductionsTest, ZeroPrunesProducersAndWorksInGraphRegions) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%a: i32) -> i32 {
      %0 = arith.muli %a, %a : i32
      %1 = arith.addi %0, %a : i32 loc("sum")
      return %1 : i32
    }
    hw.module @g(%x: i8) -> (i8) {
      %p = arith.addi %q, %x : i8 loc("p")
      %q = arith.xori %p, %x : i8 loc("q")
      %w = hw.wire %q {inner_sym = "w"} : i8 loc("named")
      hw.output %w : i8
    }
  )mlir");
  ASSERT_TRUE(module);
  // The named wire loses its uses but stays: inner symbols are not pruned.
  applyOn(get("replace-with-zero"), *module, {"sum", "p", "named"});
  expectIR(*module, R"mlir(
    func.func @f(%a: i32) -> i32 {
      %c0_i32 = arith.constant 0 : i32
      return %c0_i32 : i32
    }
    hw.module @g(%x: i8) -> (i8) {
      %c0_i8 = arith.constant 0 : i8
      %q = arith.xori %c0_i8, %x : i8
      %w = hw.wire %q {inner_sym = "w"} : i8
      hw.output %c0_i8 : i8
    }
  )mlir");
}

// Reuse depends on two things: the constant must dominate the rewritten operation, and no isolated
// region may lie between them. Both operations in the loop meet the conditions with the zero of
// @f, so %s ends up adding %c0_i32 to itself and no second zero appears. Using %outside inside @g
// would give IR that fails to verify, since a function body cannot refer to values from above.
TEST_F(ValueReductionsTest, ZeroReusesVisibleConstantsOnly) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    %outside = arith.constant 0 : i32
    func.func @f(%a: i32, %n: index) -> i32 {
      %c0_i32 = arith.constant 0 : i32
      %c1 = arith.constant 1 : index
      %r = scf.for %i = %c1 to %n step %c1 iter_args(%acc = %a) -> (i32) {
        %x = arith.addi %acc, %a : i32 loc("nested")
        %y = arith.index_cast %i : index to i32 loc("cast")
        %s = arith.addi %x, %y : i32
        scf.yield %s : i32
      }
      return %r : i32
    }
    func.func @g(%a: i32) -> i32 {
      %0 = arith.muli %a, %a : i32 loc("isolated")
      return %0 : i32
    }
  )mlir");
  ASSERT_TRUE(module);
  // The function's zero serves its loop; the module's is out of reach of an
  // isolated function, which gets a zero of its own.
  applyOn(get("replace-with-zero"), *module, {"nested", "cast", "isolated"});
  expectIR(*module, R"mlir(
    %outside = arith.constant 0 : i32
    func.func @f(%a: i32, %n: index) -> i32 {
      %c0_i32 = arith.constant 0 : i32
      %c1 = arith.constant 1 : index
      %r = scf.for %i = %c1 to %n step %c1 iter_args(%acc = %a) -> (i32) {
        %s = arith.addi %c0_i32, %c0_i32 : i32
        scf.yield %s : i32
      }
      return %r : i32
    }
    func.func @g(%a: i32) -> i32 {
      %c0_i32 = arith.constant 0 : i32
      return %c0_i32 : i32
    }
  )mlir");
}

// The arithmetic inside linalg.matmul exists in memory and would otherwise show up in these tables
// like the labelled addf. Only the body of linalg.generic may be edited, so "generic" is the one
// expected entry.
TEST_F(ValueReductionsTest, ValuesInBodiesFixedByTheirOperationStay) {
  // A named linalg operation does not print its body and verifies only with
  // the body its name implies; a generic one prints and takes any body.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    #id = affine_map<(d0) -> (d0)>
    func.func @f(%a: memref<4x4xf32>, %v: memref<4xf32>) {
      linalg.matmul ins(%a, %a : memref<4x4xf32>, memref<4x4xf32>)
                    outs(%a : memref<4x4xf32>)
      linalg.generic {indexing_maps = [#id, #id], iterator_types = ["parallel"]}
          ins(%v : memref<4xf32>) outs(%v : memref<4xf32>) {
      ^bb0(%in: f32, %out: f32):
        %s = arith.addf %in, %out : f32 loc("generic")
        linalg.yield %s : f32
      }
      return
    }
  )mlir");
  ASSERT_TRUE(module);
  MatchTable forward = {{"generic", {0, 1}}};
  MatchTable zero = {{"generic", {0}}};
  EXPECT_EQ(matchTable(get("forward-operand"), *module), forward);
  EXPECT_EQ(matchTable(get("replace-with-zero"), *module), zero);
  // The one editable value is an f32, which has a zero, so by the split between the two reductions
  // nothing is left for poison.
  EXPECT_TRUE(matchTable(get("replace-with-poison"), *module).empty());
}

//===----------------------------------------------------------------------===//
// drop-attribute
//===----------------------------------------------------------------------===//

/// Returns "label:name" for every discardable attribute under `module`, in
/// walk order.
std::vector<std::string> discardableAttributes(ModuleOp module) {
  // What counts as discardable depends on the operation. A registered operation's own attributes
  // are filtered out by name, which keeps the overflow flags of an addi off the list, while for an
  // unregistered one such as "x.op" every attribute counts, its symbol names included. Attribute
  // dictionaries are sorted by name, so the order within an operation is alphabetical and does not
  // follow the fixture's text.
  std::vector<std::string> found;
  for (Operation *op : opsInWalkOrder(module))
    for (NamedAttribute attr : op->getDiscardableAttrs())
      found.push_back(locationLabel(op) + ":" + attr.getName().str());
  return found;
}

/// Returns, for each match id of "drop-attribute" in `module`, the attribute
/// that applying that match alone to a clone removes, or "<none>".
std::vector<std::string> droppedByEachId(Reduction &reduction,
                                         ModuleOp module) {
  std::vector<std::string> before = discardableAttributes(module);
  // This runs on the module before its matches are collected, and the kernel launch test below
  // keeps the same order. Keep it when adding a test that calls collectMatches directly.
  reduction.beforeReduction(module);
  std::vector<Match> all = collectMatches(reduction, module);
  std::vector<std::string> dropped;
  for (const Match &match : all) {
    // The matches were collected once from `module`, and each is replayed on a new clone. Every id
    // is thus judged against the same starting IR, and one removal cannot renumber or hide the
    // next. The OwningOpRef erases the clone at the end of the iteration.
    OwningOpRef<ModuleOp> clone(cast<ModuleOp>(module->clone()));
    EXPECT_TRUE(succeeded(applyMatches(reduction, *clone, {match})));
    EXPECT_TRUE(succeeded(verify(*clone))) << print(*clone);
    std::vector<std::string> after = discardableAttributes(*clone);
    std::string gone = "<none>";
    for (const std::string &attr : before)
      if (!llvm::is_contained(after, attr))
        gone = attr;
    dropped.push_back(gone);
  }
  return dropped;
}

TEST_F(ValueReductionsTest, DropAttributeMatchesDiscardableAttributes) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    module attributes {test.flag} {
      func.func @f(%a: i32) -> i32
          attributes {llvm.emit_c_interface, tag = 1 : i32} {
        %0 = arith.addi %a, %a {keep.me = "x", other} : i32 loc("add")
        %1 = "x.op"(%0) {inner_sym = "i", note = 1, sym_name = "s"}
            : (i32) -> i32 loc("unregistered")
        %2 = arith.addi %1, %1 overflow<nsw> : i32 loc("inherent")
        "x.named"() {sym_name = "named"} : () -> () loc("named")
        "x.user"() {ref = @named} : () -> () loc("user")
        return %2 : i32
      } loc("func")
    } loc("module")
  )mlir");
  ASSERT_TRUE(module);
  // Every match is on the module, one per attribute in walk order; names
  // that references point at stay, and the names of an unknown operation go
  // when nothing points at them.
  Reduction &reduction = get("drop-attribute");
  // Nine ids on one operation, numbered 0 to 8, stand for the nine strings in the list below.
  // Attributes that must stay take no number: "x.named" is referred to by "x.user", so its name is
  // left out and the reference itself, coming next in the walk, gets id 8.
  MatchTable expected = {{"module", {0, 1, 2, 3, 4, 5, 6, 7, 8}}};
  EXPECT_EQ(matchTable(reduction, *module), expected);
  EXPECT_EQ(droppedByEachId(reduction, *module),
            (std::vector<std::string>{
                "module:test.flag", "func:llvm.emit_c_interface", "func:tag",
                "add:keep.me", "add:other", "unregistered:inner_sym",
                "unregistered:note", "unregistered:sym_name", "user:ref"}));

  // Seven of the nine ids are applied together. Those held back are 3, "add:keep.me", and 8, the
  // reference to @named. With its test.flag gone the module has no attributes left, so the
  // expected text starts directly with the function.
  apply(reduction, *module,
        [](StringRef, uint64_t id, size_t) { return id != 3 && id != 8; });
  expectIR(*module, R"mlir(
    func.func @f(%a: i32) -> i32 {
      %0 = arith.addi %a, %a {keep.me = "x"} : i32
      %1 = "x.op"(%0) : (i32) -> i32
      %2 = arith.addi %1, %1 overflow<nsw> : i32
      "x.named"() {sym_name = "named"} : () -> ()
      "x.user"() {ref = @named} : () -> ()
      return %2 : i32
    }
  )mlir");
}

// Verifying only the edited operation is not enough for this reduction, so the cases look at
// complete chunks: attributes removed together in one application. Each case names attributes
// instead of ids, and the code below turns ids back into names through their position.
TEST_F(ValueReductionsTest, DropAttributeKeepsWhatOtherOperationsNeed) {
  // A kernel launch requires its callee to be marked as a kernel and the
  // module to be marked as holding kernels; neither operation's own verifier
  // notices when its mark goes.
  constexpr StringLiteral source = R"mlir(
    module attributes {gpu.container_module, test.flag} {
      gpu.module @kernels {
        gpu.func @k() kernel attributes {test.tag} { gpu.return } loc("k")
      }
      func.func @main() {
        %c1 = arith.constant 1 : index
        gpu.launch_func @kernels::@k blocks in (%c1, %c1, %c1)
            threads in (%c1, %c1, %c1)
        return
      }
    } loc("module")
  )mlir";
  // `chosen` lists the attributes accepted as one chunk and `left` those still present afterwards,
  // in walk order. A chunk that is undone has all five in `left`, even if some of its attributes
  // could have gone alone. The module's test.flag shows this: it goes in the first case and comes
  // back in the fourth, where the kernel mark is in the same chunk.
  struct Case {
    std::vector<std::string> chosen;
    std::vector<std::string> left;
  };
  const std::string container = "module:gpu.container_module";
  const std::string flag = "module:test.flag";
  const std::string kernel = "k:gpu.kernel";
  const std::string tag = "k:test.tag";
  const std::string counts = "k:workgroup_attributions";
  // A chunk with one attribute that must stay is undone as a whole.
  const Case cases[] = {
      {{flag, tag, counts}, {container, kernel}},
      {{kernel}, {container, flag, kernel, tag, counts}},
      {{container}, {container, flag, kernel, tag, counts}},
      {{flag, kernel}, {container, flag, kernel, tag, counts}},
      {{container, flag, kernel, tag, counts},
       {container, flag, kernel, tag, counts}},
  };
  Reduction &reduction = get("drop-attribute");
  OwningOpRef<ModuleOp> original = parse(source);
  ASSERT_TRUE(original);
  // Ids follow walk order, as the test above shows; "gpu.func" keeps its
  // symbol name among its discardable attributes, where it is not matched.
  auto droppable = [](ModuleOp module) {
    std::vector<std::string> names = discardableAttributes(module);
    llvm::erase(names, "k:sym_name");
    return names;
  };
  std::vector<std::string> names = droppable(*original);
  ASSERT_EQ(names,
            (std::vector<std::string>{container, flag, kernel, tag, counts}));
  reduction.beforeReduction(*original);
  // Equal sizes are a precondition for indexing `names` by match id below, where a larger id would
  // read past the end. It has to be an ASSERT for that reason.
  ASSERT_EQ(collectMatches(reduction, *original).size(), names.size());
  for (const Case &c : cases) {
    SCOPED_TRACE(llvm::join(c.chosen, " "));
    // Each case starts from its own clone of the untouched module, so an attribute dropped in one
    // case is back for the next. Ids from the original stay valid on the clone because cloning
    // keeps operations and attributes in order.
    OwningOpRef<ModuleOp> module(cast<ModuleOp>((*original)->clone()));
    apply(reduction, *module, [&](StringRef, uint64_t id, size_t) {
      return llvm::is_contained(c.chosen, names[id]);
    });
    EXPECT_EQ(droppable(*module), c.left);
  }
}

//===----------------------------------------------------------------------===//
// simplify-constant
//===----------------------------------------------------------------------===//

constexpr StringLiteral kSimplifyFixture = R"mlir(
  func.func @f() {
    %0 = arith.constant 12345 : i32 loc("big")
    %1 = arith.constant 5 : i32 loc("digit")
    %2 = arith.constant 0 : i32 loc("zero")
    %3 = arith.constant 1 : index loc("one")
    %4 = arith.constant -1 : i64 loc("minus")
    %5 = arith.constant true loc("bool")
    %6 = arith.constant 2.5 : f32 loc("float")
    %7 = arith.constant -2.5 : f32 loc("negative-float")
    %8 = arith.constant dense<7> : vector<4xi32> loc("splat")
    %9 = arith.constant dense<42> : vector<4xi32> loc("wide-splat")
    %10 = arith.constant dense<[1, 2, 3, 4]> : tensor<4xi32> loc("array")
    %11 = arith.constant dense<[true, false]> : vector<2xi1> loc("bools")
    %12 = arith.constant dense_resource<blob> : tensor<3xi32> loc("resource")
    %13 = index.constant 100 loc("index")
    %14 = llvm.mlir.constant(300 : i32) : i32 loc("llvm")
    %15 = llvm.mlir.constant(300 : index) : i64 loc("other-type")
    %16 = "x.const"() {value = 99 : i32} : () -> i32 loc("unregistered")
    %17 = arith.addi %0, %0 : i32 loc("add")
    "x.use"(%0, %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14,
            %15, %16, %17)
        : (i32, i32, i32, index, i64, i1, f32, f32, vector<4xi32>,
           vector<4xi32>, tensor<4xi32>, vector<2xi1>, tensor<3xi32>, index,
           i32, i64, i32, i32) -> ()
    return
  }
  {-#
    dialect_resources: {
      builtin: {
        blob: "0x04000000010000000200000003000000"
      }
    }
  #-}
)mlir";

TEST_F(ValueReductionsTest, SimplifyConstantMatchesWhereTheValuePrintsShorter) {
  OwningOpRef<ModuleOp> module = parse(kSimplifyFixture);
  ASSERT_TRUE(module);
  MatchTable expected = {
      {"big", {0, 1}},        {"minus", {0, 1}},    {"negative-float", {0, 1}},
      {"wide-splat", {0, 1}}, {"array", {0, 1, 2}}, {"resource", {0, 1, 2}},
      {"index", {0, 1}},      {"llvm", {0, 1}}};
  EXPECT_EQ(matchTable(get("simplify-constant"), *module), expected);
}

TEST_F(ValueReductionsTest, SimplifyConstantSetsZeroOrOne) {
  OwningOpRef<ModuleOp> module = parse(kSimplifyFixture);
  ASSERT_TRUE(module);
  // Where both ids are chosen, 0 wins.
  apply(get("simplify-constant"), *module,
        [](StringRef label, uint64_t id, size_t) {
          // One is accepted wherever it is offered, while "big" and "resource" have all their ids
          // accepted so that zero competes with the others. That gives 0 for 12345 and dense<0>
          // for the resource, but 1 for -1 and dense<1> for the array. Constants that never
          // matched, such as "digit", keep their value whatever the predicate says.
          return id == 1 || label == "big" || label == "resource";
        });
  expectIR(*module, R"mlir(
    func.func @f() {
      %0 = arith.constant 0 : i32
      %1 = arith.constant 5 : i32
      %2 = arith.constant 0 : i32
      %3 = arith.constant 1 : index
      %4 = arith.constant 1 : i64
      %5 = arith.constant true
      %6 = arith.constant 2.5 : f32
      %7 = arith.constant 1.0 : f32
      %8 = arith.constant dense<7> : vector<4xi32>
      %9 = arith.constant dense<1> : vector<4xi32>
      %10 = arith.constant dense<1> : tensor<4xi32>
      %11 = arith.constant dense<[true, false]> : vector<2xi1>
      %12 = arith.constant dense<0> : tensor<3xi32>
      %13 = index.constant 1
      %14 = llvm.mlir.constant(1 : i32) : i32
      %15 = llvm.mlir.constant(300 : index) : i64
      %16 = "x.const"() {value = 99 : i32} : () -> i32
      %17 = arith.addi %0, %0 : i32
      "x.use"(%0, %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14,
              %15, %16, %17)
          : (i32, i32, i32, index, i64, i1, f32, f32, vector<4xi32>,
             vector<4xi32>, tensor<4xi32>, vector<2xi1>, tensor<3xi32>, index,
             i32, i64, i32, i32) -> ()
      return
    }
  )mlir");
  // The resource is no longer referenced, so it is not printed.
  EXPECT_EQ(print(*module).find("blob"), std::string::npos);
}

//===----------------------------------------------------------------------===//
// single-iteration-loops
//===----------------------------------------------------------------------===//

constexpr StringLiteral kLoopFixture = R"mlir(
  func.func @f(%n: index) {
    %c0 = arith.constant 0 : index
    %c1 = arith.constant 1 : index
    %c2 = arith.constant 2 : index
    %c4 = arith.constant 4 : index
    %c10 = arith.constant 10 : index
    %c12 = arith.constant 12 : index
    %a = arith.constant -3 : i32
    %b = arith.constant 5 : i32
    %s = arith.constant 2 : i32
    scf.for %i = %c0 to %c10 step %c1 { } loc("from-zero")
    scf.for %i = %c2 to %c12 step %c4 { } loc("from-two")
    scf.for %i = %c2 to %c4 step %c2 { } loc("once")
    scf.for %i = %c4 to %c2 step %c1 { } loc("never")
    scf.for %i = %c0 to %n step %c1 { } loc("dynamic")
    scf.for %i = %a to %b step %s : i32 { } loc("signed")
    scf.for unsigned %i = %a to %b step %s : i32 { } loc("unsigned")
    scf.for unsigned %i = %s to %a step %b : i32 { } loc("unsigned-wide")
    affine.for %i = 0 to 10 { } loc("affine")
    affine.for %i = 3 to 10 step 3 { } loc("affine-step")
    affine.for %i = 0 to 1 { } loc("affine-once")
    affine.for %i = 0 to %n { } loc("affine-dynamic")
    return
  }
)mlir";

// A loop matches unless it is known to run at most once. "from-two" visits 2, 6 and 10, "signed"
// visits -3, -1, 1 and 3, and "affine-step" visits 3, 6 and 9. "once" starts at 2 and the next
// value, 4, is already its bound; "never" starts above its bound. As an unsigned i32, -3 is
// 4294967293, so the signedness of the comparison decides both unsigned loops. An unknown upper
// bound counts as possibly many iterations.
TEST_F(ValueReductionsTest, SingleIterationLoopsMatchesConstantLoops) {
  OwningOpRef<ModuleOp> module = parse(kLoopFixture);
  ASSERT_TRUE(module);
  // Unsigned, -3 is the largest value but one, so "unsigned" never runs and
  // "unsigned-wide" runs many times.
  MatchTable expected = {{"from-zero", {0}},     {"from-two", {0}},
                         {"dynamic", {0}},       {"signed", {0}},
                         {"unsigned-wide", {0}}, {"affine", {0}},
                         {"affine-step", {0}},   {"affine-dynamic", {0}}};
  EXPECT_EQ(matchTable(get("single-iteration-loops"), *module), expected);
}

// The new upper bound is lower bound plus step, the smallest exclusive bound that still gives one
// full step: 2 + 4 = 6, -3 + 2 = -1, 2 + 5 = 7 and, for the affine loop, 3 + 3 = 6. Loops are
// rewritten last first and each new constant goes to the front of the block, so 7 is built first
// and 6 ends up on top.
TEST_F(ValueReductionsTest, SingleIterationLoopsSetsLowerBoundPlusStep) {
  OwningOpRef<ModuleOp> module = parse(kLoopFixture);
  ASSERT_TRUE(module);
  apply(get("single-iteration-loops"), *module,
        [](StringRef, uint64_t, size_t) { return true; });
  // From zero the step is the bound; other bounds open the block. %c10 and
  // %c12, no longer used, are pruned; a dynamic bound becomes a constant too.
  expectIR(*module, R"mlir(
    func.func @f(%n: index) {
      %c6 = arith.constant 6 : index
      %m1 = arith.constant -1 : i32
      %c7 = arith.constant 7 : i32
      %c0 = arith.constant 0 : index
      %c1 = arith.constant 1 : index
      %c2 = arith.constant 2 : index
      %c4 = arith.constant 4 : index
      %a = arith.constant -3 : i32
      %b = arith.constant 5 : i32
      %s = arith.constant 2 : i32
      scf.for %i = %c0 to %c1 step %c1 { }
      scf.for %i = %c2 to %c6 step %c4 { }
      scf.for %i = %c2 to %c4 step %c2 { }
      scf.for %i = %c4 to %c2 step %c1 { }
      scf.for %i = %c0 to %c1 step %c1 { }
      scf.for %i = %a to %m1 step %s : i32 { }
      scf.for unsigned %i = %a to %b step %s : i32 { }
      scf.for unsigned %i = %s to %c7 step %b : i32 { }
      affine.for %i = 0 to 1 { }
      affine.for %i = 3 to 6 step 3 { }
      affine.for %i = 0 to 1 { }
      affine.for %i = 0 to 1 { }
      return
    }
  )mlir");
  // Every loop now runs at most once, so a second pass finds nothing. Without this property the
  // reduction would keep offering matches that change nothing.
  EXPECT_TRUE(matchTable(get("single-iteration-loops"), *module).empty());
}

//===----------------------------------------------------------------------===//
// drop-visibility, simplify-attribute, shrink-shapes
//===----------------------------------------------------------------------===//

constexpr StringLiteral kVerifiedFixture = R"mlir(
  func.func private @g(memref<16xf32>)
  func.func private @helper() attributes {test.level = 300 : i32} {
    return
  }
  func.func @f(%x: f32) {
    %a = memref.alloca() : memref<16xf32>
    call @g(%a) : (memref<16xf32>) -> ()
    %b = memref.alloc() {alignment = 64 : i64} : memref<8x8xf32>
    %t = arith.constant dense<2.0> : tensor<4xf32>
    %c = arith.constant 500 : i32
    affine.for %i = 0 to 8 step 2 {
      affine.store %x, %b[%i, %i] : memref<8x8xf32>
    } {test.flag = true}
    call @helper() : () -> ()
    return
  }
)mlir";

// These reductions put their matches on the module and check the result of a whole chunk. Each
// case first accepts every id, which must leave the module as it was, and then a subset that must
// change it. The first half matters as much as the second: a chunk that was only partly undone
// would show up as a difference in the printed text.
TEST_F(ValueReductionsTest, VerifiedSimplificationsUndoAnInvalidChunk) {
  // Per reduction: the match ids on the module, and ids that verify alone.
  struct Case {
    const char *reduction;
    std::vector<uint64_t> ids;
    std::vector<uint64_t> valid;
  };
  // simplify-attribute: 0 and 1 for the level, the alignment and the step;
  // neither an alignment nor a step may be 0. shrink-shapes: no dimensions,
  // ones and halves for each of the three values; the buffer passed to @g
  // keeps its type and the stored one keeps two dimensions.
  const Case cases[] = {
      {"drop-visibility", {0, 1}, {1}},
      {"simplify-attribute", {0, 1, 2, 3, 4, 5}, {0, 3, 5}},
      {"shrink-shapes", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {4, 6}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.reduction);
    Reduction &reduction = get(c.reduction);
    OwningOpRef<ModuleOp> module = parse(kVerifiedFixture);
    ASSERT_TRUE(module);
    // The module in this fixture has no location label, so the table names it by its operation
    // name in angle brackets.
    MatchTable expected = {{"<builtin.module>", c.ids}};
    EXPECT_EQ(matchTable(reduction, *module), expected);

    // The text is kept in a string because the same module is edited in place. The second
    // application relies on the first having been undone completely: its ids are valid only as
    // long as the module still has the same matches in the same order.
    std::string before = print(*module);
    apply(reduction, *module, [](StringRef, uint64_t, size_t) { return true; });
    EXPECT_EQ(print(*module), before);
    apply(reduction, *module, [&](StringRef, uint64_t id, size_t) {
      return llvm::is_contained(c.valid, id);
    });
    EXPECT_NE(print(*module), before);
  }
}

// The three reductions run one after another on one module, each numbering its own matches from 0,
// so the ids in the predicates are unrelated to each other. They are the `valid` sets of the
// previous test; that one shows only that something changed, this one shows what.
TEST_F(ValueReductionsTest, VerifiedSimplificationsApplyTheValidEdits) {
  OwningOpRef<ModuleOp> module = parse(kVerifiedFixture);
  ASSERT_TRUE(module);
  apply(get("drop-visibility"), *module,
        [](StringRef, uint64_t id, size_t) { return id == 1; });
  apply(get("simplify-attribute"), *module, [](StringRef, uint64_t id, size_t) {
    return id == 0 || id == 3 || id == 5;
  });
  apply(get("shrink-shapes"), *module,
        [](StringRef, uint64_t id, size_t) { return id == 4 || id == 6; });
  // The affine loop has no step in this text because a step of 1 is the default and is not
  // printed. Setting the tensor constant to no dimensions changes its value together with its
  // type, since a dense attribute has to have the type of its result. The 1x1 buffer still takes
  // two indices, so the store needs no change.
  expectIR(*module, R"mlir(
    func.func private @g(memref<16xf32>)
    func.func @helper() attributes {test.level = 0 : i32} {
      return
    }
    func.func @f(%x: f32) {
      %a = memref.alloca() : memref<16xf32>
      call @g(%a) : (memref<16xf32>) -> ()
      %b = memref.alloc() {alignment = 1 : i64} : memref<1x1xf32>
      %t = arith.constant dense<2.0> : tensor<f32>
      %c = arith.constant 500 : i32
      affine.for %i = 0 to 8 {
        affine.store %x, %b[%i, %i] : memref<1x1xf32>
      } {test.flag = true}
      call @helper() : () -> ()
      return
    }
  )mlir");
}

// The two visibility reductions divide the private functions between them: a function with a
// reference goes to the one that runs in the rounds, one without to the one-shot. @used is called
// from @main and @recursive only from its own body, which is enough. So both end up public after
// the first application, and @unused only after the second.
TEST_F(ValueReductionsTest, VisibilitiesGoInTheRoundsOnlyWhereSomethingRefers) {
  // A symbol that only it refers to counts as referred to; the unreferenced
  // one keeps its mark until the one-shot reduction after the rounds.
  constexpr StringLiteral fixture = R"mlir(
    func.func private @used() {
      return
    }
    func.func private @unused() {
      return
    }
    func.func private @recursive() {
      call @recursive() : () -> ()
      return
    }
    func.func @main() {
      call @used() : () -> ()
      return
    }
  )mlir";
  OwningOpRef<ModuleOp> module = parse(fixture);
  ASSERT_TRUE(module);
  EXPECT_FALSE(get("drop-visibility").isOneShot());
  EXPECT_TRUE(get("drop-unused-visibility").isOneShot());
  const ReductionInfo *info = catalog.lookup("drop-unused-visibility");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->benefit, 3u);

  auto all = [](StringRef, uint64_t, size_t) { return true; };
  apply(get("drop-visibility"), *module, all);
  // This text is the state between the two applications and is stored because the second one edits
  // the same module. The third check below is the essential one: it shows that @unused was passed
  // over here, not merely made public in the end.
  std::string inRounds = print(*module);
  EXPECT_TRUE(StringRef(inRounds).contains("func.func @used()"));
  EXPECT_TRUE(StringRef(inRounds).contains("func.func @recursive()"));
  EXPECT_TRUE(StringRef(inRounds).contains("func.func private @unused()"));
  apply(get("drop-unused-visibility"), *module, all);
  EXPECT_TRUE(StringRef(print(*module)).contains("func.func @unused()"));
}

//===----------------------------------------------------------------------===//
// Every reduction on realistic IR
//===----------------------------------------------------------------------===//

constexpr StringLiteral kKernel = R"mlir(
  #map = affine_map<(d0) -> (d0 * 2)>
  module attributes {test.module} {
    memref.global "private" constant @table : memref<4xi32> = dense<[1, 2, 3, 4]>
    func.func private @ext(i32) -> i32
    func.func @kernel(%A: memref<32x16xf32>, %B: memref<16xf32>, %n: index,
                      %t: tensor<8xi32>, %v: vector<4xf32>)
        -> (f32, tensor<8xi32>) attributes {kernel.tag = "k"} {
      %c0 = arith.constant 0 : index
      %c1 = arith.constant 1 : index
      %c16 = arith.constant 16 : index
      %zero = arith.constant 0.0 : f32
      %big = arith.constant 1234 : i32
      %table = memref.get_global @table : memref<4xi32>
      %alloc = memref.alloc(%n) : memref<?xf32>
      %sum = scf.for %i = %c0 to %c16 step %c1 iter_args(%acc = %zero) -> (f32) {
        %row = affine.apply #map(%i)
        %x = memref.load %A[%row, %c0] : memref<32x16xf32>
        %y = arith.mulf %x, %x fastmath<fast> : f32
        %z = arith.addf %acc, %y : f32
        %cond = arith.cmpf ogt, %z, %zero : f32
        %r = scf.if %cond -> (f32) {
          %e = math.exp %z : f32
          scf.yield %e : f32
        } else {
          scf.yield %z : f32
        }
        scf.yield %r : f32
      } {unroll.hint = 4 : i32}
      affine.for %j = 0 to 16 {
        %b = affine.load %B[%j] : memref<16xf32>
        %bb = arith.addf %b, %sum : f32
        affine.store %bb, %B[%j] : memref<16xf32>
      }
      %ti = tensor.extract %t[%c0] : tensor<8xi32>
      %w = memref.load %table[%c1] : memref<4xi32>
      %wi = arith.addi %ti, %w : i32
      %wb = arith.muli %wi, %big : i32
      %call = func.call @ext(%wb) : (i32) -> i32
      %t2 = tensor.insert %call into %t[%c1] : tensor<8xi32>
      %vs = vector.reduction <add>, %v : vector<4xf32> into f32
      %bcast = vector.broadcast %vs : f32 to vector<4xf32>
      %vv = arith.addf %bcast, %v : vector<4xf32>
      %ext = vector.extract %vv[0] : f32 from vector<4xf32>
      %ones = arith.constant dense<1.0> : tensor<4x4xf32>
      %empty = tensor.empty() : tensor<4x4xf32>
      %mm = linalg.matmul ins(%ones, %ones : tensor<4x4xf32>, tensor<4x4xf32>)
                          outs(%empty : tensor<4x4xf32>) -> tensor<4x4xf32>
      %corner = tensor.extract %mm[%c0, %c0] : tensor<4x4xf32>
      %partial = arith.addf %sum, %ext : f32
      %final = arith.addf %partial, %corner : f32
      %idx = index.add %n, %c1
      memref.store %final, %alloc[%idx] : memref<?xf32>
      memref.dealloc %alloc : memref<?xf32>
      return %final, %t2 : f32, tensor<8xi32>
    }
    hw.module @top(%a: i8, %b: i8) -> (i8) {
      %s = arith.addi %a, %q : i8
      %q = hw.wire %s : i8
      %inst = hw.instance "u" @leaf(%s) : (i8) -> i8
      %named = hw.wire %inst {inner_sym = "n"} : i8
      %c = arith.constant 77 : i8
      %o = arith.xori %named, %c : i8
      %dead = arith.xori %dead2, %b : i8
      %dead2 = arith.andi %dead, %b : i8
      %stuck = arith.ori %stuck, %b : i8
      hw.output %o : i8
    }
    hw.module @leaf(%x: i8) -> (i8) {
      hw.output %x : i8
    }
  }
)mlir";

/// The reductions whose chunks may be undone as a whole.
constexpr StringLiteral kUndoesInvalidChunks[] = {
    "drop-visibility", "simplify-attribute", "shrink-shapes"};

//===----------------------------------------------------------------------===//
// merge-values
//===----------------------------------------------------------------------===//

TEST_F(ValueReductionsTest, MergeValuesOffersDominatingValuesOnly) {
  // The ids tell which kinds of value are available, and several absences in the table follow from
  // that. "zero" has only function arguments before it, and these are no constants, so it is
  // missing. "index" is missing because nothing of type index comes earlier. For "indexSum" the
  // one earlier index value is the constant %i, which leaves AnyConstant alone. "zero2" has just
  // one constant before it, an equal one, so it gets SameConstant and not AnyConstant.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%a: i64, %c: i1) -> i64 {
      %z = llvm.mlir.constant(0 : index) : i64 loc("zero")
      %s = arith.addi %a, %a : i64 loc("sum")
      cf.cond_br %c, ^left, ^right
    ^left:
      %z2 = arith.constant 0 : i64 loc("zero2")
      %l = arith.muli %s, %z2 : i64 loc("left")
      cf.br ^join(%l : i64)
    ^right:
      %one = arith.constant 1 : i64 loc("one")
      %r = arith.subi %a, %one : i64 loc("right")
      cf.br ^join(%r : i64)
    ^join(%j: i64):
      %x = arith.xori %j, %j : i64 loc("join")
      %i = index.constant 0 loc("index")
      %ii = index.add %i, %i loc("indexSum")
      %ic = arith.index_cast %ii : index to i64 loc("cast")
      %t = arith.addi %x, %ic : i64 loc("last")
      return %t : i64
    }
  )mlir");
  ASSERT_TRUE(module);
  // "zero2" equals "zero" across the types of their attributes; "one" may
  // take "zero" but no value of the other arm, and the join none of either
  // arm: neither dominates it ("right" and "join" get "sum"). A constant is
  // never offered a value that is none, and operands are left to
  // forward-operand.
  MatchTable expected = {{"sum", {AnyConstant}},
                         {"zero2", {SameConstant}},
                         {"left", {AnyConstant, OtherValue}},
                         {"one", {AnyConstant}},
                         {"right", {AnyConstant, OtherValue}},
                         {"join", {AnyConstant, OtherValue}},
                         {"indexSum", {AnyConstant}},
                         {"cast", {AnyConstant, OtherValue}},
                         {"last", {AnyConstant, OtherValue}}};
  EXPECT_EQ(matchTable(get("merge-values"), *module), expected);
}

TEST_F(ValueReductionsTest, MergeValuesComparesConstantsByValue) {
  struct Case {
    const char *first, *second;
    bool same;
  };
  // Constants are compared by their bits and not by attribute type or dialect. -1 and 255 are both
  // 0xFF in eight bits and count as the same, while 0.0 and -0.0 differ in the sign bit and do
  // not, although they compare equal as numbers.
  const Case cases[] = {
      {"arith.constant 0 : i64", "llvm.mlir.constant(0 : index) : i64", true},
      {"arith.constant -1 : i8", "arith.constant 255 : i8", true},
      {"arith.constant 2 : i8", "arith.constant 3 : i8", false},
      {"arith.constant 0.0 : f32", "arith.constant -0.0 : f32", false},
      {"arith.constant 1.5 : f32", "llvm.mlir.constant(1.5 : f32) : f32", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    // The result type is whatever follows the last space of the first constant, so
    // "llvm.mlir.constant(0 : index) : i64" in that position would give i64 and not index. The
    // type is used for both results, so the two constants of a case must have the same one,
    // written without spaces.
    std::string type = StringRef(c.first).rsplit(' ').second.str();
    OwningOpRef<ModuleOp> module = parse(
        (llvm::Twine("func.func @f() -> (") + type + ", " + type + ") {\n" +
         "  %a = " + c.first + " loc(\"a\")\n  %b = " + c.second +
         " loc(\"b\")\n  return %a, %b : " + type + ", " + type + "\n}\n")
            .str());
    ASSERT_TRUE(module);
    MatchTable table = matchTable(get("merge-values"), *module);
    // Only "b" can have a match, as "a" is the first operation and has no earlier constant to
    // take. The single entry is read by position right after, hence the ASSERT.
    ASSERT_EQ(table.size(), 1u);
    // The braces matter: they build a vector holding this one id, where parentheses would take the
    // value as a length.
    EXPECT_EQ(table[0].second,
              std::vector<uint64_t>{c.same ? SameConstant : AnyConstant});
  }
}

TEST_F(ValueReductionsTest, MergeValuesReplacesAndPrunes) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    func.func @f(%a: i32) -> (i32, i32) {
      %z = arith.constant 0 : i32
      %p = arith.muli %a, %a : i32
      %q = arith.addi %a, %a : i32 loc("dup")
      %z2 = llvm.mlir.constant(0 : i32) : i32 loc("zero")
      %r = arith.ori %q, %z2 : i32
      return %r, %p : i32, i32
    }
  )mlir");
  ASSERT_TRUE(module);
  // "zero" is handled first: its use in the ori moves to %z, an equal constant from another
  // dialect. Then "dup" takes %p, the one earlier i32 that is neither a constant nor its own
  // operand. Both replaced operations lose their only use and are pruned. The two computations are
  // not equal, so OtherValue merges by type alone and changes what the function returns.
  apply(get("merge-values"), *module, [](StringRef label, uint64_t id, size_t) {
    return (label == "dup" && id == OtherValue) ||
           (label == "zero" && id == SameConstant);
  });
  expectIR(*module, R"mlir(
    func.func @f(%a: i32) -> (i32, i32) {
      %z = arith.constant 0 : i32
      %p = arith.muli %a, %a : i32
      %r = arith.ori %p, %z : i32
      return %r, %p : i32, i32
    }
  )mlir");
}

//===----------------------------------------------------------------------===//
// erase-unused-op
//===----------------------------------------------------------------------===//

TEST_F(ValueReductionsTest, EraseUnusedOpSparesWhatIsNamedOrNeeded) {
  // A symbol is kept by a reference and not by its mere presence. Of the two wires with an inner
  // symbol, "named" is mentioned in the module's kelvo.refs and stays, while "spare" is mentioned
  // nowhere and may go. That same reference keeps @Top, and the call keeps @ext. "if" and "inner"
  // both match, although erasing the first takes the second with it.
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    module attributes {kelvo.refs = [#hw.innerNameRef<@Top::@named>]} {
      func.func private @ext(i32) loc("ext")
      func.func private @unused() loc("unused")
      func.func @f(%a: i32, %m: memref<4xi32>, %c: i1) {
        %i = arith.constant 0 : index loc("index")
        %p = arith.muli %a, %a : i32 loc("product")
        memref.store %p, %m[%i] : memref<4xi32> loc("store")
        func.call @ext(%p) : (i32) -> () loc("call")
        scf.if %c {
          memref.store %p, %m[%i] : memref<4xi32> loc("inner")
        } loc("if")
        return loc("ret")
      } loc("f")
      hw.module @Top(%x: i8) -> (i8) {
        %k = arith.constant 42 : i8 loc("const")
        %w = hw.wire %k : i8 loc("wire")
        %n = hw.wire %x {inner_sym = "named"} : i8 loc("named")
        %s = hw.wire %x {inner_sym = "spare"} : i8 loc("spare")
        hw.output %x : i8 loc("out")
      } loc("top")
    }
  )mlir");
  ASSERT_TRUE(module);
  // Used values, terminators, the called @ext and @Top, whose body an inner
  // reference names, stay; the unnamed @f and @unused may go.
  MatchTable expected = {{"unused", {0}}, {"f", {0}},    {"store", {0}},
                         {"call", {0}},   {"if", {0}},   {"inner", {0}},
                         {"wire", {0}},   {"spare", {0}}};
  EXPECT_EQ(matchTable(get("erase-unused-op"), *module), expected);

  // The wire, the store and the call go alone; their inputs stay for the
  // pruner.
  applyOn(get("erase-unused-op"), *module, {"wire", "store", "call"});
  // Comparing labels says which operations survived without writing out the module, whose other
  // contents do not matter here. The entries are std::string, so the lookups below compare text
  // and not the addresses of the literals.
  std::vector<std::string> left;
  for (Operation *op : opsInWalkOrder(*module))
    left.push_back(locationLabel(op));
  for (const char *gone : {"wire", "store", "call"})
    EXPECT_FALSE(llvm::is_contained(left, gone)) << gone;
  for (const char *kept : {"const", "product", "index", "inner"})
    EXPECT_TRUE(llvm::is_contained(left, kept)) << kept;
}

TEST_F(ValueReductionsTest, EverySubsetOfMatchesOnRealisticIRVerifies) {
  // The names repeat the family from the registration test and have to be extended by hand when a
  // reduction is added. This is the only test that applies "erase-dead-cycles"; @top in kKernel
  // provides for it with %dead and %dead2, which use only each other and %b, and with %stuck,
  // which uses itself.
  for (StringRef name :
       {"replace-with-zero", "forward-operand", "replace-with-poison",
        "drop-attribute", "simplify-constant", "single-iteration-loops",
        "erase-dead-cycles", "drop-visibility", "simplify-attribute",
        "shrink-shapes", "merge-values", "erase-unused-op"}) {
    SCOPED_TRACE(name.str());
    // The last argument is true for the three reductions that may undo a chunk as a whole, since
    // for them a subset can leave the module unchanged. "drop-attribute" is not among them, though
    // the kernel launch test shows it undoing chunks: kKernel contains no gpu operation whose
    // marks others depend on.
    expectEverySubsetApplies(get(name), kKernel,
                             llvm::is_contained(kUndoesInvalidChunks, name));
  }
}

} // namespace
