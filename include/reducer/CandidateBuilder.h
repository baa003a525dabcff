//===- CandidateBuilder.h - Building one candidate of a search --*- C++ -*-===//
//
// A candidate is a chunk of a reduction's matches applied to a clone of the
// module a search works on. The builder makes it, rejects it when it cannot
// be kept whatever the test says (a rewrite failed, it does not verify, it
// is not smaller), answers it from the verdict cache when its bytes were
// judged before, and otherwise hands it to the judge.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_CANDIDATEBUILDER_H
#define KELVO_REDUCER_CANDIDATEBUILDER_H

#include "mlir/IR/OwningOpRef.h"
#include "reduce/Reduction.h"
#include "reduce/Tester.h"
#include "reducer/ContentHash.h"
#include "reducer/DeltaSearch.h"
#include "reducer/Judge.h"
#include "reducer/Matches.h"
#include "reducer/Progress.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace kelvo::reducer {

/// Where the search of one reduction stands: the module it works on (the
/// best module, or a candidate expected to become it), the reduction's
/// matches there and the delta search over them.
struct SearchState {
  mlir::ModuleOp base;
  ContentKey baseKey;
  std::vector<Match> matches;
  DeltaSearch search{0};
  /// A reduction that may grow the module keeps at most one change per match
  /// it had, so that it cannot go on forever.
  size_t growthBudget = 0;
};

/// One chunk's candidate: a rewritten clone of a search state's module, with
/// its test case and, once known, its verdict.
struct Candidate {
  mlir::OwningOpRef<mlir::ModuleOp> module;
  std::optional<TestCase> testCase;
  ContentKey key;
  /// Set when the candidate cannot be kept whatever the test says.
  bool rejected = false;
  std::optional<Verdict> verdict;
  /// Valid while the test runs.
  std::shared_future<Verdict> pending;
  /// Whether the candidate was expected to be kept, and the search state
  /// that follows from that; later candidates of the window start there.
  bool expectedKept = false;
  std::unique_ptr<SearchState> next;

  bool isSettled() const { return rejected || verdict.has_value(); }

  /// Takes the judge's verdict once it is ready, waiting at most `timeout`,
  /// and records it in `cache`; returns whether it is ready.
  bool poll(VerdictCache &cache, std::chrono::milliseconds timeout);
};

/// Builds candidates and starts their judgements.
class CandidateBuilder {
public:
  /// `tester` writes the candidates, `judge` judges them; both and `cache`
  /// must outlive the builder.
  CandidateBuilder(const Tester &tester, Judge &judge, VerdictCache &cache,
                   CandidateFormat format, bool abortOnInvalid)
      : tester(tester), judge(judge), cache(cache), format(format),
        abortOnInvalid(abortOnInvalid) {}

  /// Builds the candidate for `chunk` of the matches of `from` on a clone of
  /// its module, which `reduction` must be prepared for, and, unless its
  /// verdict is known, pending or cannot matter, starts judging it.
  std::unique_ptr<Candidate> build(Reduction &reduction,
                                   const SearchState &from, Chunk chunk,
                                   ReductionStats &stat);

private:
  const Tester &tester;
  Judge &judge;
  VerdictCache &cache;
  CandidateFormat format;
  bool abortOnInvalid;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_CANDIDATEBUILDER_H
