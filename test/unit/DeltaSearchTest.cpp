//===- DeltaSearchTest.cpp - The search over a reduction's matches --------===//

#include "reducer/DeltaSearch.h"

#include "gtest/gtest.h"

#include <algorithm>
#include <set>
#include <vector>

using namespace kelvo::reducer;

namespace {

/// Runs a search over matches 0..n-1 where a chunk can be kept unless it
/// holds a match in `needed`; kept matches disappear, as a reduction's
/// applied matches do. Returns the matches left and counts the tries.
std::vector<int> reduce(int n, const std::set<int> &needed, int &tries) {
  std::vector<int> matches(n);
  for (int i = 0; i < n; ++i)
    matches[i] = i;
  DeltaSearch search(matches.size());
  tries = 0;
  while (std::optional<Chunk> chunk = search.peek()) {
    ++tries;
    auto first = matches.begin() + chunk->begin;
    auto last = matches.begin() + chunk->end;
    bool keepable =
        std::none_of(first, last, [&](int m) { return needed.count(m) != 0; });
    if (!keepable) {
      search.reject();
      continue;
    }
    matches.erase(first, last);
    search.accept(0, matches.size());
  }
  return matches;
}

TEST(DeltaSearchTest, KeepsEverythingButTheNeededMatches) {
  struct Case {
    int n;
    std::set<int> needed;
    int maxTries;
  };
  const Case cases[] = {
      {0, {}, 0},           {1, {}, 1},
      {1, {0}, 1},          {100, {}, 1},
      {100, {37}, 15},      {100, {0, 99}, 30},
      {1000, {5, 500}, 45}, {7, {0, 1, 2, 3, 4, 5, 6}, 13},
  };
  for (const Case &c : cases) {
    int tries;
    std::vector<int> left = reduce(c.n, c.needed, tries);
    EXPECT_EQ(std::set<int>(left.begin(), left.end()), c.needed)
        << c.n << " matches";
    EXPECT_LE(tries, c.maxTries) << c.n << " matches";
  }
}

/// Returns the chunks `search` plans if every one is rejected.
std::vector<Chunk> planOf(const DeltaSearch &search) {
  std::vector<Chunk> plan;
  for (size_t ahead = 0; std::optional<Chunk> chunk = search.peek(ahead);
       ++ahead)
    plan.push_back(*chunk);
  return plan;
}

TEST(DeltaSearchTest, PlanStartsWithAllThenHalves) {
  std::vector<Chunk> plan = planOf(DeltaSearch(5));
  const std::vector<Chunk> expected = {{0, 5}, {0, 2}, {2, 4}, {4, 5}, {0, 1},
                                       {1, 2}, {2, 3}, {3, 4}, {4, 5}};
  EXPECT_EQ(plan, expected);
}

TEST(DeltaSearchTest, AfterAKeepASliverJoinsTheChunkAtTheFront) {
  // Eight matches: all of them are rejected, the first half is kept, and
  // five matches are left. A chunk of four and a sliver of one would cost a
  // test for one match; the five are tried at once, then in halves.
  DeltaSearch search(8);
  search.reject();
  ASSERT_EQ(search.peek(), (Chunk{0, 4}));
  search.accept(0, 5);
  std::vector<Chunk> plan = planOf(search);
  const std::vector<Chunk> expected = {{0, 5}, {0, 2}, {2, 4}, {4, 5}, {0, 1},
                                       {1, 2}, {2, 3}, {3, 4}, {4, 5}};
  EXPECT_EQ(plan, expected);
}

TEST(DeltaSearchTest, LookingAheadAgreesWithRejectingOneByOne) {
  for (size_t keptAt = 0; keptAt < 6; ++keptAt) {
    DeltaSearch ahead(9), oneByOne(9);
    for (size_t i = 0; i < keptAt; ++i) {
      EXPECT_EQ(ahead.peek(i), oneByOne.peek());
      oneByOne.reject();
    }
    // Accepting at `keptAt` must equal rejecting that many chunks and then accepting the first.
    // The 7 is the number of matches left afterwards, passed as is whichever chunk was kept.
    ahead.accept(keptAt, 7);
    oneByOne.accept(0, 7);
    for (size_t i = 0; i < 20; ++i)
      EXPECT_EQ(ahead.peek(i), oneByOne.peek(i)) << keptAt << ", " << i;
  }
}

TEST(DeltaSearchTest, KeepingAllAtOnceTriesTheNewMatchesAllAtOnce) {
  DeltaSearch search(8);
  search.accept(0, 3);
  EXPECT_EQ(search.peek(), (Chunk{0, 3}));
  search.accept(0, 0);
  EXPECT_TRUE(search.done());
}

} // namespace
