//===- ReductionTest.cpp - Defaults of the Reduction interface ------------===//

#include "TestSupport.h"

#include "reduce/Reduction.h"

#include <memory>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::test;

namespace {

// Overrides nothing but the name, so other calls on it reach the defaults of the base class.
struct NameOnly : Reduction {
  std::string getName() const override { return "name-only"; }
};

// Uses 7 as the benefit, a value that cannot be mistaken for the default 0 or for a match id.
struct MatchOnly : Reduction {
  uint64_t match(Operation *op) override {
    return op->getName().getStringRef() == "ktest.op" ? 7 : 0;
  }
  std::string getName() const override { return "match-only"; }
};

// Counts its calls and returns a result chosen by the test.
struct RewriteOnly : Reduction {
  LogicalResult rewrite(Operation *) override {
    ++rewrites;
    return success(succeed);
  }
  std::string getName() const override { return "rewrite-only"; }
  int rewrites = 0;
  bool succeed = true;
};

using MatchList = std::vector<std::pair<uint64_t, uint64_t>>;

// Keeps the reported order and drops nothing, so entries with benefit 0 show up too.
MatchList collectMatches(Reduction &reduction, Operation *op) {
  MatchList found;
  reduction.matches(op, [&](uint64_t benefit, uint64_t id) {
    found.emplace_back(benefit, id);
  });
  return found;
}

class ReductionTest : public IRTest {
protected:
  void SetUp() override {
    module = parse(R"mlir(
      %0 = ktest.op : () -> i32
      ktest.op(%0) : (i32) -> ()
    )mlir");
    ASSERT_TRUE(module);
    // The first `ktest.op`, the one that defines %0.
    matching = &module->getBody()->front();
  }

  OwningOpRef<ModuleOp> module;
  Operation *matching = nullptr;
};

// By default a reduction matches with benefit 0 and fails to rewrite, yet `matches` still reports
// one entry. The text printed before and after shows that none of these calls touches the IR.
TEST_F(ReductionTest, DefaultsOfAReductionThatOnlyNamesItself) {
  NameOnly reduction;
  std::string before = print(*module);
  reduction.beforeReduction(*module);
  EXPECT_EQ(reduction.match(matching), 0u);
  EXPECT_EQ(collectMatches(reduction, matching), (MatchList{{0, 0}}));
  EXPECT_TRUE(failed(reduction.rewrite(matching)));
  EXPECT_TRUE(failed(reduction.rewriteMatches(matching, {0, 1})));
  EXPECT_FALSE(reduction.acceptSizeIncrease());
  EXPECT_FALSE(reduction.isOneShot());
  EXPECT_FALSE(reduction.opErasedHook);
  reduction.afterReduction(*module);
  EXPECT_EQ(print(*module), before);
}

TEST_F(ReductionTest, MatchesReportsMatchOnceWithIdZeroWithoutFiltering) {
  MatchOnly reduction;
  EXPECT_EQ(collectMatches(reduction, matching), (MatchList{{7, 0}}));
  EXPECT_EQ(collectMatches(reduction, *module), (MatchList{{0, 0}}));
}

// An empty id list still leads to one rewrite. Each case builds a new reduction, so its counter
// starts at 0.
TEST_F(ReductionTest, RewriteMatchesCallsRewriteOnceWhateverTheIds) {
  const std::vector<std::vector<uint64_t>> idLists = {{3, 5}, {0}, {}};
  for (bool succeed : {true, false}) {
    for (const std::vector<uint64_t> &ids : idLists) {
      RewriteOnly reduction;
      reduction.succeed = succeed;
      LogicalResult result = reduction.rewriteMatches(matching, ids);
      EXPECT_EQ(succeeded(result), succeed) << ids.size() << " ids";
      EXPECT_EQ(reduction.rewrites, 1) << ids.size() << " ids";
    }
  }
}

TEST(ReductionLifetimeTest, DestroyingAReductionReleasesItsHook) {
  auto state = std::make_shared<int>(0);
  std::weak_ptr<int> watch = state;
  {
    auto reduction = std::make_unique<NameOnly>();
    reduction->opErasedHook = [state](Operation *) { ++*state; };
    // From here on the hook holds the last reference to the state, so `watch` can expire only when
    // the hook is destroyed along with its reduction.
    state.reset();
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

} // namespace
