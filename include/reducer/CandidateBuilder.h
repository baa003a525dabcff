//===- CandidateBuilder.h - Building one candidate of a search --*- C++ -*-===//
//
// A candidate is a chunk of a reduction's matches applied to a clone of the
// module a search works on. The builder makes it, rejects it when it cannot
// be kept whatever the test says (a rewrite failed, it does not verify, it
// is not smaller), answers it from the verdict cache when its bytes were
// judged before, and otherwise hands it to the judge. The clone and the
// rewrite run on the calling thread, which owns the reductions; verifying
// and printing the clone, most of a candidate's cost, may run on a worker
// while the caller builds the next one.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_CANDIDATEBUILDER_H
#define KELVO_REDUCER_CANDIDATEBUILDER_H

#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/OwningOpRef.h"
#include "reduce/Reduction.h"
#include "reduce/Tester.h"
#include "reducer/ContentHash.h"
#include "reducer/DeltaSearch.h"
#include "reducer/ErasureMemory.h"
#include "reducer/Judge.h"
#include "reducer/Matches.h"
#include "reducer/Progress.h"
#include "llvm/Support/ThreadPool.h"

#include <atomic>
#include <future>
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

/// What a worker found on a candidate's module: whether it verified, what
/// the verifier said, and, where they were wanted, its bytes.
struct Rendering {
  bool valid = false;
  std::string diagnostics;
  /// Missing when not wanted or when the writer failed.
  std::optional<std::string> bytes;
  ContentKey key;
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
  /// Valid while a worker verifies and renders the module, which is the
  /// worker's until `CandidateBuilder::finishRendering` takes the outcome.
  std::future<Rendering> rendering;
  /// Whether the module and the bytes go once rendered: speculation holds
  /// too many modules.
  bool dropOnceRendered = false;
  /// Whether the module verified, which lets it be erased on several
  /// threads.
  bool verified = false;

  Candidate() = default;
  Candidate(const Candidate &) = delete;
  Candidate &operator=(const Candidate &) = delete;
  /// Waits for the worker that renders the module, if any.
  ~Candidate();

  /// Frees the module and the bytes; the candidate file stays.
  void dropModule();

  bool isSettled() const { return rejected || verdict.has_value(); }
  bool isRendering() const { return rendering.valid(); }

  /// Takes the judge's verdict once it is ready, waiting at most `timeout`,
  /// and records it in `cache`; returns whether it is ready. A candidate
  /// that awaits its job or its rendering is not.
  bool poll(VerdictCache &cache, std::chrono::milliseconds timeout);
};

/// Builds candidates and starts their judgements.
class CandidateBuilder {
public:
  /// `tester` writes the candidates, `judge` judges them; both and `cache`
  /// must outlive the builder. With `renderThreads`, candidates built in
  /// the background are verified and rendered by that many workers; the
  /// context of their modules must then outlive the builder.
  CandidateBuilder(const Tester &tester, Judge &judge, VerdictCache &cache,
                   CandidateFormat format, bool abortOnInvalid,
                   unsigned renderThreads = 0);
  ~CandidateBuilder();

  /// Builds the candidate for `chunk` of the matches of `from` on a clone of
  /// its module, which `reduction` must be prepared for, and, unless its
  /// verdict is known, pending or cannot matter, starts judging it, or
  /// leaves it awaiting a job unless `startNow`. With
  /// `repeatUntilUnchanged`, the chunk, which must name operations that
  /// every rewrite leaves in place (the module, for a pass), is applied
  /// again until the candidate stops changing. With `inBackground`, where
  /// the builder has workers and the context allows threads, a worker
  /// verifies and renders the clone, and the candidate is rendering until
  /// `finishRendering` is called on it.
  std::unique_ptr<Candidate> build(Reduction &reduction,
                                   const SearchState &from, Chunk chunk,
                                   ReductionStats &stat,
                                   bool repeatUntilUnchanged, bool startNow,
                                   bool inBackground = false);

  /// Takes the outcome of the worker that renders `candidate`, built on
  /// `from` by `reduction`, once it is ready, waiting at most `timeout`,
  /// and settles the candidate or leaves it awaiting a job as `build`
  /// would; returns whether the candidate is rendered.
  bool finishRendering(Reduction &reduction, const SearchState &from,
                       Candidate &candidate, ReductionStats &stat,
                       std::chrono::milliseconds timeout);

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
  /// Returns whether `candidate`, built on `from` by a reduction of
  /// monotone erasures, erases all that a rejected one did; otherwise
  /// records what it erases.
  static bool ruleOut(const SearchState &from, Candidate &candidate);

  /// Returns whether `clone`, the module of `from` after `chunk` of its
  /// matches, is as it was, where that is worth looking at: the candidate
  /// could only be rejected, and this costs less than printing it.
  bool leftUnchanged(const SearchState &from, Chunk chunk,
                     mlir::ModuleOp clone) const;

  /// Has a worker verify and, with `wantBytes`, render the module of
  /// `candidate`; `diagnostics` are those of its rewrite.
  void startRendering(Candidate &candidate, bool wantBytes,
                      std::string diagnostics);

  /// Verifies `module` and, with `wantBytes`, renders it once it verified;
  /// `diagnostics` are those of its rewrite. Runs on a worker, `onWorker`,
  /// or on the building thread.
  Rendering inspect(mlir::ModuleOp module, bool wantBytes,
                    std::string diagnostics, bool onWorker) const;

  /// Settles `candidate` as `rendering` says when it cannot be kept or its
  /// verdict is known; otherwise submits it.
  void submitRendered(Reduction &reduction, const SearchState &from,
                      Candidate &candidate, ReductionStats &stat,
                      Rendering rendering, bool startNow);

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
  /// Verifies and renders candidates built in the background.
  std::unique_ptr<llvm::StdThreadPool> workers;
  /// Renderings under way; while there are, diagnostics from threads other
  /// than the building one, those of candidates that workers verify, are
  /// swallowed.
  std::atomic<unsigned> renderingNow{0};
  std::optional<mlir::ScopedDiagnosticHandler> quietWhileRendering;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_CANDIDATEBUILDER_H
