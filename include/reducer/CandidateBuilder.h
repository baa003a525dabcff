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
#include "reducer/ErasureMemory.h"
#include "reducer/Judge.h"
#include "reducer/Matches.h"
#include "reducer/Progress.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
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
  /// For a reduction of monotone erasures, what the tests on the way here
  /// rejected, in this search and in the reduction's earlier ones.
  ErasureMemory erasures;
};

/// One chunk's candidate: a rewritten clone of a search state's module,
/// rendered once into its candidate file, with its test case and, once
/// known, its verdict.
struct Candidate {
  /// The rewritten clone; dropped while the candidate is unlikely to be
  /// kept, to bound what speculation holds, and then rebuilt when needed.
  mlir::OwningOpRef<mlir::ModuleOp> module;
  /// The chunk of the matches the candidate applies.
  Chunk chunk;
  /// Owns the candidate file while the candidate lives.
  std::optional<TestCase> testCase;
  /// The rendered bytes, the output if the candidate is kept: the script may
  /// have changed its file. Dropped with the module.
  std::optional<std::string> bytes;
  ContentKey key;
  /// For a reduction of monotone erasures, the top-level symbols that the
  /// candidate erased from the module of its search state.
  SharedSymbolNames erased;
  /// Set when the candidate cannot be kept whatever the test says.
  bool rejected = false;
  std::optional<Verdict> verdict;
  /// Valid while the test runs.
  std::shared_future<Verdict> pending;
  /// Whether the chunk was applied again until the clone stopped changing;
  /// a rebuild applies it the same way.
  bool repeatUntilUnchanged = false;
  /// Set while the candidate, built ahead, waits for a job to be judged.
  bool awaitingJob = false;

  bool isSettled() const { return rejected || verdict.has_value(); }

  /// Takes the judge's verdict once it is ready, waiting at most `timeout`,
  /// and records it in `cache`; returns whether it is ready. A candidate
  /// that awaits its job is not.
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
  /// verdict is known, pending or cannot matter, starts judging it, or
  /// leaves it awaiting a job unless `startNow`. With
  /// `repeatUntilUnchanged`, the chunk, which must name operations that
  /// every rewrite leaves in place (the module, for a pass), is applied
  /// again until the candidate stops changing.
  std::unique_ptr<Candidate> build(Reduction &reduction,
                                   const SearchState &from, Chunk chunk,
                                   ReductionStats &stat,
                                   bool repeatUntilUnchanged, bool startNow);

  /// Starts judging `candidate`, which awaits its job, unless its verdict
  /// became known or pending meanwhile.
  void startJudging(Candidate &candidate, ReductionStats &stat);

  /// Builds the module of `candidate`, built on `from` before, again, after
  /// it was dropped. `reduction` must be prepared for the module of `from`.
  void rebuild(Reduction &reduction, const SearchState &from,
               Candidate &candidate);

  /// Renders the module of `candidate` again after its bytes were dropped.
  void rerender(Candidate &candidate);

  /// Returns the mean seconds a build took on the calling thread.
  double getMeanBuildSeconds() const {
    return builds ? buildSeconds / builds : 0;
  }

private:
  /// Settles `candidate`, built on `from` by a reduction of monotone
  /// erasures, as rejected when it erases all that a rejected one did;
  /// returns whether it did.
  static bool ruleOut(const SearchState &from, Candidate &candidate);

  /// Renders `candidate`, which verified, and settles it when its bytes
  /// cannot be kept or their verdict is known; otherwise submits it.
  void renderAndSubmit(Reduction &reduction, const SearchState &from,
                       Candidate &candidate, ReductionStats &stat,
                       bool startNow);

  /// Answers `candidate` from the verdict cache or a judgement of the same
  /// bytes that runs; returns whether it could.
  bool answerFromCache(Candidate &candidate);

  /// Writes `module`, which verified, into `bytes` as a candidate file holds
  /// it; fails when the bytecode writer does.
  mlir::LogicalResult render(mlir::ModuleOp module, std::string &bytes) const;

  const Tester &tester;
  Judge &judge;
  VerdictCache &cache;
  CandidateFormat format;
  bool abortOnInvalid;
  double buildSeconds = 0;
  uint64_t builds = 0;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_CANDIDATEBUILDER_H
