//===- SearchContextTest.cpp - What every search of a run shares ----------===//
//
// A test that has run about as long as tests take is about to give its
// verdict: jobs started on a branch that it may rule out would be held by
// tests that nobody waits for once it is in.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "reducer/SearchContext.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::test;

namespace {

TEST(SearchContextTest, AVerdictIsDueOnceItsTestRanAboutAsLongAsTestsTake) {
  ReducePatternSet patterns;
  Tester tester{"/nonexistent", {}, false, false};
  FakeJudge judge([](llvm::StringRef) { return Verdict::of(true); },
                  /*jobs=*/4);
  SearchContext context(patterns, tester, judge, SearchContext::Settings());
  // No test has ended yet: a test is guessed to take ten seconds.
  context.setTestSecondsGuess(10);
  using Clock = std::chrono::steady_clock;
  struct Case {
    const char *name;
    Candidate::Stage stage;
    std::optional<double> ranSeconds;
    bool due;
  } cases[] = {
      {"half a test's time", Candidate::Stage::Judging, 5, false},
      {"nearly a test's time", Candidate::Stage::Judging, 9.5, true},
      {"a little longer", Candidate::Stage::Judging, 11, true},
      {"far longer: it may run much longer still", Candidate::Stage::Judging,
       30, false},
      {"its test's start unknown", Candidate::Stage::Judging, std::nullopt,
       false},
      {"its verdict in", Candidate::Stage::Judged, 9.5, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Candidate candidate;
    candidate.stage = c.stage;
    if (c.ranSeconds)
      candidate.testStarted =
          Clock::now() - std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(*c.ranSeconds));
    EXPECT_EQ(context.isVerdictDue(candidate), c.due);
  }
}

} // namespace
