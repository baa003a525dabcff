//===- ReducePatternSetTest.cpp - Ordering, filtering, contributions ------===//

#include "TestSupport.h"

#include "reduce/Reduction.h"
#include "testdialect/TestDialects.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::test;

namespace {

/// A reduction that logs its destruction, so tests can see when it goes.
struct Named : Reduction {
  // Without a log the destructor records nothing, which suits the tests that look only at names
  // and order.
  Named(std::string name, std::vector<std::string> *destroyed = nullptr)
      : name(std::move(name)), destroyed(destroyed) {}
  ~Named() override {
    if (destroyed)
      destroyed->push_back(name);
  }
  std::string getName() const override { return name; }
  std::string name;
  // Not owned. The destructor writes through it, so the vector must outlive the reduction: tests
  // declare it before the set.
  std::vector<std::string> *destroyed;
};

// Lists the names in index order, which lets a test compare the set's whole order at once.
std::vector<std::string> namesOf(const ReducePatternSet &set) {
  std::vector<std::string> names;
  for (uint64_t i = 0; i < set.size(); ++i)
    names.push_back(set[i].getName());
  return names;
}

using Names = std::vector<std::string>;

// Neither the name nor the benefit is a key: adding the same pair twice gives two entries, and the
// differing addresses show that they are separate objects.
TEST(ReducePatternSetTest, AddAppendsAndIndexesTheNewReduction) {
  ReducePatternSet set;
  EXPECT_EQ(set.size(), 0u);
  set.add<Named, 1>("a");
  set.add<Named, 1>("a");
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[1].getName(), "a");
  EXPECT_NE(&set[0], &set[1]);
}

// A unique_ptr cannot be copied, so this compiles only if add passes its arguments on as rvalues.
// The emptied `text` then shows that the string really moved into the reduction.
TEST(ReducePatternSetTest, AddForwardsMoveOnlyArguments) {
  struct Owning : Reduction {
    explicit Owning(std::unique_ptr<std::string> text)
        : text(std::move(text)) {}
    std::string getName() const override { return *text; }
    std::unique_ptr<std::string> text;
  };
  ReducePatternSet set;
  auto text = std::make_unique<std::string>("owned");
  set.add<Owning, 3>(std::move(text));
  EXPECT_FALSE(text);
  EXPECT_EQ(set[0].getName(), "owned");
}

TEST(ReducePatternSetTest, RunTimeBenefitsSortAmongCompileTimeOnes) {
  ReducePatternSet set;
  set.add<Named, 5>("five");
  set.add(std::make_unique<Named>("run-time-five"), 5);
  set.add(std::make_unique<Named>("run-time-max"), 0xffffffffu);
  set.add<Named, 9>("nine");
  set.add(std::make_unique<Named>("run-time-zero"), 0);
  ASSERT_EQ(set.size(), 5u);
  // Before sorting, the run-time form has appended in call order like the template form, so the
  // second one added is at index 1.
  EXPECT_EQ(set[1].getName(), "run-time-five");
  set.sortByBenefit();
  // The two entries of benefit 5 come from different forms of add and still keep the order in
  // which they were added.
  EXPECT_EQ(namesOf(set), (Names{"run-time-max", "nine", "five",
                                 "run-time-five", "run-time-zero"}));
}

TEST(ReducePatternSetTest, SortByBenefitIsDescendingAndStable) {
  struct Case {
    const char *what;
    std::function<void(ReducePatternSet &)> fill;
    Names sorted;
  };
  const Case cases[] = {
      {"equal benefits keep their order",
       [](ReducePatternSet &s) {
         s.add<Named, 5>("A");
         s.add<Named, 9>("B");
         s.add<Named, 5>("C");
       },
       {"B", "A", "C"}},
      {"benefits compare unsigned",
       [](ReducePatternSet &s) {
         // A signed comparison would read 0xffffffff as -1 and 0x80000000 as the lowest value, and
         // so put both after "zero".
         s.add<Named, 1>("one");
         s.add<Named, 0x80000000u>("high");
         s.add<Named, 0xffffffffu>("max");
         s.add<Named, 0>("zero");
       },
       {"max", "high", "one", "zero"}},
      {"a single entry",
       [](ReducePatternSet &s) { s.add<Named, 4>("only"); },
       {"only"}},
      {"an empty set", [](ReducePatternSet &) {}, {}},
  };
  for (const Case &c : cases) {
    ReducePatternSet set;
    c.fill(set);
    set.sortByBenefit();
    EXPECT_EQ(namesOf(set), c.sorted) << c.what;
    // Sorting a sorted set must change nothing; an unstable sort could swap A and C, both of
    // benefit 5, on either pass.
    set.sortByBenefit();
    EXPECT_EQ(namesOf(set), c.sorted) << c.what << ", sorted twice";
  }
}

// Callers may hold a reference to a reduction while the set changes around it. The order goes from
// low, drop, high to high, drop, low by sorting, then to high, low by filtering, and "new" is
// appended at index 2 without being sorted in.
TEST(ReducePatternSetTest, ReferencesFollowTheReductionAcrossChanges) {
  ReducePatternSet set;
  set.add<Named, 1>("low");
  set.add<Named, 2>("drop");
  set.add<Named, 9>("high");
  Reduction &low = set[0];
  Reduction &high = set[2];
  set.sortByBenefit();
  set.filter([](const Reduction &r) { return r.getName() != "drop"; });
  set.add<Named, 5>("new");
  EXPECT_EQ(low.getName(), "low");
  EXPECT_EQ(high.getName(), "high");
  // Comparing addresses rather than names shows that the entries are the same objects, not copies
  // or replacements.
  EXPECT_EQ(&set[0], &high);
  EXPECT_EQ(&set[1], &low);
}

TEST(ReducePatternSetTest, FilterCallsThePredicateOnceEachAndDestroysAtOnce) {
  struct Case {
    const char *what;
    std::function<bool(const std::string &)> keep;
    Names kept;
  };
  const Case cases[] = {
      {"reject all", [](const std::string &) { return false; }, {}},
      {"keep all",
       [](const std::string &) { return true; },
       {"A", "B", "C", "D"}},
      {"reject A and C",
       [](const std::string &n) { return n != "A" && n != "C"; },
       {"B", "D"}},
  };
  for (const Case &c : cases) {
    Names destroyed;
    Names log;
    ReducePatternSet set;
    // Benefits rise in the order of adding, so a later sort by descending benefit must exactly
    // reverse whatever the filter kept.
    set.add<Named, 1>("A", &destroyed);
    set.add<Named, 2>("B", &destroyed);
    set.add<Named, 3>("C", &destroyed);
    set.add<Named, 4>("D", &destroyed);
    set.filter([&](const Reduction &r) {
      // Everything rejected so far is already gone when the next is asked.
      for (const std::string &seen : log) {
        // A reduction asked about earlier must be in `destroyed` if it was rejected and must not
        // be there if it was kept. A filter that destroys the rejected ones only after its last
        // question would fail here.
        bool gone = std::find(destroyed.begin(), destroyed.end(), seen) !=
                    destroyed.end();
        EXPECT_EQ(gone, !c.keep(seen)) << c.what << ": " << seen;
      }
      // Logged after the check above, so that the loop looks only at reductions whose answer the
      // filter already has.
      log.push_back(r.getName());
      return c.keep(r.getName());
    });
    EXPECT_EQ(log, (Names{"A", "B", "C", "D"})) << c.what;
    EXPECT_EQ(namesOf(set), c.kept) << c.what;
    // Benefits travel with what is kept: the kept ones sort in reverse.
    set.sortByBenefit();
    // Rejecting A and C leaves B with benefit 2 and D with 4, which sort to D, B. Had the benefits
    // stayed with the old positions, B and D would have 1 and 2, or others not their own.
    EXPECT_EQ(namesOf(set), Names(c.kept.rbegin(), c.kept.rend())) << c.what;
  }
}

// Calling an empty std::function throws std::bad_function_call. An empty set has nothing to ask
// about, so it never makes the call; a set with entries throws, and must still hold them all in
// order afterwards.
TEST(ReducePatternSetTest, FilterWithAnEmptyPredicate) {
  ReducePatternSet empty;
  empty.filter({});
  EXPECT_EQ(empty.size(), 0u);

  ReducePatternSet set;
  set.add<Named, 1>("A");
  set.add<Named, 2>("B");
  EXPECT_THROW(set.filter({}), std::bad_function_call);
  EXPECT_EQ(namesOf(set), (Names{"A", "B"}));
}

// The inner scope ends the set's life while the log is still there to read. Only the number
// destroyed is checked, not their order.
TEST(ReducePatternSetTest, DestroyingTheSetDestroysItsReductions) {
  Names destroyed;
  {
    ReducePatternSet set;
    set.add<Named, 1>("A", &destroyed);
    set.add<Named, 1>("B", &destroyed);
  }
  EXPECT_EQ(destroyed.size(), 2u);
}

//===----------------------------------------------------------------------===//
// Contributions of dialects
//===----------------------------------------------------------------------===//

/// Lets the "ktest" dialect contribute two reductions.
struct KTestReductions : ReducePatternProvider {
  using ReducePatternProvider::ReducePatternProvider;
  void populateReducePatterns(ReducePatternSet &patterns) const override {
    // The lower benefit comes first on purpose, so that appending in order can be told from
    // sorting by benefit.
    patterns.add<Named, 7>("ktest-first");
    patterns.add<Named, 8>("ktest-second");
  }
};

TEST(ReducePatternInterfaceCollectionTest, LoadedProvidersAppendInOrder) {
  DialectRegistry registry = getTestRegistry();
  // The plus sign turns the lambda into a plain function pointer, from which addExtension deduces
  // the dialect that the extension waits for.
  registry.addExtension(+[](MLIRContext *, ktest::KTestDialect *dialect) {
    dialect->addInterfaces<KTestReductions>();
  });
  MLIRContext context(registry);
  // Loading the dialect runs the extension that attaches the provider. It must come before the
  // collection is built, which gathers the interfaces of the dialects loaded by then.
  context.loadAllAvailableDialects();

  ReducePatternSet set;
  set.add<Named, 100>("existing");
  ReducePatternInterfaceCollection(&context).populateReducePatterns(set);
  // The existing entry stays in front and 7 stays before 8: contributions are appended, and
  // sorting is left to the caller.
  EXPECT_EQ(namesOf(set), (Names{"existing", "ktest-first", "ktest-second"}));
}

// The same steps without the extension: no loaded dialect offers a provider, and populating is
// then a no-op rather than an error.
TEST(ReducePatternInterfaceCollectionTest, NoProviderLeavesTheSetAlone) {
  MLIRContext context(getTestRegistry());
  context.loadAllAvailableDialects();
  ReducePatternSet set;
  set.add<Named, 1>("existing");
  ReducePatternInterfaceCollection(&context).populateReducePatterns(set);
  EXPECT_EQ(namesOf(set), (Names{"existing"}));
}

} // namespace
