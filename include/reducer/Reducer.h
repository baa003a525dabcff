//===- Reducer.h - The reduction loop ---------------------------*- C++ -*-===//
//
// The loop that shrinks a module: it judges the input, then runs rounds over
// the registered reductions until a round changes nothing, one search per
// reduction (SpeculativeSearch), keeps what each search keeps as the best
// module and writes it out. Given the pass pipeline that the tests apply, it
// shrinks that too, in rounds of its own (PipelineRound) that take turns
// with the module's. What the searches share is the SearchContext;
// what is judged ahead of a search, the LookAhead. docs/searching.md shows
// the parts and one candidate's path through them.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_REDUCER_H
#define KELVO_REDUCER_REDUCER_H

#include "reduce/Reduction.h"
#include "reduce/Tester.h"
#include "reducer/ContentHash.h"
#include "reducer/Judge.h"
#include "reducer/LookAhead.h"
#include "reducer/ModuleVersion.h"
#include "reducer/OutputWriter.h"
#include "reducer/PassPipeline.h"
#include "reducer/PipelineRound.h"
#include "reducer/Progress.h"
#include "reducer/ScriptOutput.h"
#include "reducer/SearchContext.h"
#include "reducer/SpeculativeSearch.h"
#include "reducer/VerdictStore.h"

#include "mlir/IR/OwningOpRef.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/Support/Error.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::reducer {

/// How a reduction is run.
struct ReducerOptions {
  /// Rounds over all reductions at most; 0 means until nothing changes.
  unsigned maxRounds = 0;
  /// Where the best module is written when it improves, at most once a
  /// second while improvements come fast, and always at the end; empty for
  /// none.
  std::string outputPath;
  /// The pass pipeline that the tests apply, reduced beside the module;
  /// none when the tests are given no pipeline.
  std::optional<PassPipeline> pipeline;
  /// Where the pipeline is written at the start, when it shrinks and at the
  /// end, as the best module is; empty for none.
  std::string pipelineOutputPath;
  /// Whether `outputPath` holds the input itself (--in-place): it is then
  /// written only once a change is kept, so that an input that cannot be
  /// reduced stays as it was, byte for byte. Any other output holds the
  /// input as printed from the start.
  bool outputIsInput = false;
  /// How candidates and the output are written.
  CandidateFormat format = CandidateFormat::Text;
  /// Whether a reduction that produces invalid IR ends the run with an
  /// error.
  bool abortOnInvalid = false;
  /// How messages about candidate files name their folder ("TMPDIR=/x",
  /// "--temp-dir '/x'").
  std::string candidateFolder = "the temporary folder";
  /// Names of the reductions not to run while the module has a use that
  /// reaches back to its own definition or an earlier one, as graph regions
  /// allow (kelvo-reduce's table marks them `UnsafeOnBackwardUses`).
  llvm::SmallVector<std::string, 1> unsafeOnBackwardUses;
  /// Names of module-wide pass reductions whose rewrite runs again on a
  /// candidate until it changes nothing, before the candidate is judged: a
  /// pass that a second run improves would otherwise make a candidate, a
  /// test and an output per run (kelvo-reduce's table marks them
  /// `RepeatUntilUnchanged`).
  llvm::SmallVector<std::string, 1> repeatUntilUnchanged;
  /// Names of reductions whose matches on an operation of an unknown dialect
  /// that ends its block are declined, since erasing it could leave the
  /// block without a terminator (kelvo-reduce's table marks them
  /// `SparesUnknownTerminators`).
  llvm::SmallVector<std::string, 1> sparesUnknownTerminators;
  /// Operations that candidates built ahead may hold besides the best
  /// module and the candidate being judged; at least one candidate's module
  /// is held whatever its size. Others are dropped once written and built
  /// again if they are kept.
  uint64_t speculationOpBudget = uint64_t(1) << 19;
  /// Names of the reductions that run a pass over the module they are given
  /// and hold nothing of it: on a large best module, such a pass runs on
  /// the best module itself, which keeps its bytes meanwhile and is read
  /// back from them unless the result is kept. A clone beside it, with the
  /// pass's own tables, would hold about two modules' worth of memory. Such
  /// a candidate is built only by its own search, never ahead of it.
  llvm::SmallVector<std::string> rewritesInPlace;
  /// A module of at least this many bytes of text is large: a pass over the
  /// whole of it runs in place (`rewritesInPlace`), and a search on it
  /// builds no candidate ahead beside the one it waits for, whose module is
  /// a large share of one already.
  uint64_t largeModuleBytes = uint64_t(1) << 24;
  /// Candidates built ahead on a module of at least this many bytes are
  /// verified and printed by workers while the next one is built; a smaller
  /// one takes less time to print than a worker's result takes to be
  /// taken in, and its kept branch could not be planned meanwhile.
  uint64_t backgroundRenderBytes = uint64_t(1) << 21;
  /// Raised to stop the run early, e.g. by an interrupting signal; never
  /// raised when null. Not owned.
  const std::atomic<bool> *interrupted = nullptr;
  /// Verdicts kept across runs: taken at the start, each new one written as
  /// it comes; none when null. Not owned.
  VerdictStore *verdictStore = nullptr;
  /// What the searches share with the reductions that erase symbols: the
  /// symbols whose erasure alone their tests rejected (forgotten when a
  /// round starts), and how those reductions' candidates are built. None
  /// when null. Not owned.
  SymbolErasures *symbolErasures = nullptr;
  /// Called after each kept change with the change and the new best module,
  /// which is written out already.
  std::function<void(const KeptChange &, mlir::ModuleOp)> onKept;
};

/// How a run ended.
enum class ReduceOutcome { Done, Interrupted };

/// Reduces one module with the reductions of a pattern set.
class Reducer : private SearchHost, private PipelineHost {
public:
  /// `patterns` must be sorted already; `tester` writes the candidates and
  /// `judge` judges them. All three and `progress` must outlive the reducer.
  Reducer(ReducePatternSet &patterns, const Tester &tester, Judge &judge,
          ReducerOptions options, Progress &progress);
  /// Waits for the erasures of replaced best modules that still run.
  ~Reducer();

  /// Takes the module to reduce and checks that the judge finds it
  /// interesting as the reducer writes it. Fails with a message otherwise.
  /// `verified` tells that the module verified already, as one that MLIR's
  /// parser read did.
  llvm::Error setInput(mlir::OwningOpRef<mlir::ModuleOp> module,
                       bool verified = false);

  /// Runs rounds until nothing changes, the round limit is reached or the
  /// run is interrupted: with a pipeline, a pipeline round first, and then
  /// module and pipeline rounds in turn while each changes something, since
  /// a smaller module may free a pass and a shorter pipeline more of the
  /// module. Fails when an output cannot be written or a test gives no
  /// verdict; the outputs then keep the best module and pipeline written
  /// before.
  llvm::Expected<ReduceOutcome> run();

  /// Returns the smallest interesting module found so far.
  mlir::ModuleOp getBest() { return best.getModule(); }

  /// Writes the best module to the output now if it was held back, for
  /// whoever gives up on the run; may be called from any thread while the
  /// run goes on.
  void writeHeldBackOutput();

  /// Returns the pipeline that the tests apply now, if they are given one.
  const std::optional<PassPipeline> &getPipeline() const { return pipeline; }

  /// Returns the run's figures and the table of reductions, with the
  /// pipeline's steps last when the run reduces a pipeline; the table
  /// stays valid until the next call.
  const RunSummary &getSummary() const { return summary; }
  const std::vector<ReductionStats> &getStats() const;

  /// Returns every kept change, in order.
  const std::vector<KeptChange> &getHistory() const { return history; }

private:
  /// Verifies the input unless it verified already, and prints it, by
  /// top-level operation where it can; returns the seconds the print took.
  llvm::Expected<double> renderInput();
  /// Returns whether the input, printed by top-level operation, reads as
  /// printed whole, told by a thread of its own while the input's test
  /// runs; true at once where it was printed whole. Where it reads
  /// otherwise, candidates are printed whole and the input is judged again.
  std::future<bool> checkInputPrint();
  /// Takes the verdict on the input, whose test's output `captured` holds
  /// where it was captured: fails unless it is interesting.
  llvm::Error takeInputVerdict(const Verdict &verdict,
                               std::optional<CapturedOutput> &captured);
  /// Judges the input, `testCase`, which took `printSeconds` to print; with
  /// jobs to spare, judges the first candidates beside it while it runs.
  Verdict judgeInput(TestCase &testCase, double printSeconds);
  /// Returns the error for an input that the test does not find
  /// interesting, with hints and what the test printed on it.
  llvm::Error rejectedInput(llvm::StringRef quotedOutput) const;

  /// Runs rounds over the reductions that are not one-shot until a round
  /// changes nothing or the round limit is reached; returns whether one
  /// kept a change.
  llvm::Expected<bool> runRounds();
  /// Runs a pipeline round, when the run reduces a pipeline; returns
  /// whether it kept a change.
  llvm::Expected<bool> runPipelineRound();
  /// Runs the reductions of one pass over the set, the one-shot ones or the
  /// others; returns whether one kept a change.
  llvm::Expected<bool> runPass(bool oneShot);
  /// Runs the search of the reduction at `position` on the best module;
  /// returns whether it kept a change.
  llvm::Expected<bool> runReduction(size_t position);

  /// Hands the best module to the output if it changed since, which writes
  /// it at once unless it wrote in the last second, and else on its own
  /// thread when the second is over; with `now`, writes what it holds back
  /// at once. Writes the pipeline to its output if it changed.
  llvm::Error flushOutput(bool now);

  /// Returns the key of the verdict on the best module under the pipeline.
  ContentKey getBestVerdictKey() const;
  /// Returns the pipeline's text to give a test, if the run has one.
  std::optional<std::string> getPipelineText() const;

  /// Cancels every test still running and waits a little for them.
  void cancelScripts();

  bool isInterrupted() const { return context.isInterrupted(); }

  // What a search asks of the reducer.
  const ModuleVersion &getBest() const override { return best; }
  llvm::Error keep(ReductionRecord &record, ModuleVersion &kept) override;
  llvm::Error writeOutputWhenDue() override {
    return flushOutput(/*now=*/false);
  }
  void showStatus(const SpeculativeSearch &search) override;

  // What a pipeline round asks of the reducer.
  llvm::Error keepPipeline(PipelineStep step,
                           const PassPipeline &kept) override;
  void showPipelineStatus(PipelineStep step, size_t granularity,
                          unsigned waiting) override;

  const Tester &tester;
  Judge &judge;
  ReducerOptions options;
  Progress &progress;
  SearchContext context;
  /// The smallest interesting module found so far.
  ModuleVersion best;
  /// The erasures of the best modules that keeps replaced, where they may
  /// still run.
  llvm::SmallVector<std::shared_future<void>> erasing;
  RoundState rounds;
  /// Declared after what it refers to, so that it goes first: it drains its
  /// candidates into the context.
  LookAhead lookAhead{context, best, rounds};
  std::vector<KeptChange> history;
  /// The pipeline that the tests apply, and what its rounds did.
  std::optional<PassPipeline> pipeline;
  PipelineStats pipelineStats;
  /// The table of `getStats` with the pipeline's rows.
  mutable std::vector<ReductionStats> statsWithPipeline;
  unsigned pipelineRounds = 0;
  bool pipelineBehind = false;
  /// When the input's test started.
  std::chrono::steady_clock::time_point started =
      std::chrono::steady_clock::now();
  /// Whether the best module changed since it was handed to the output.
  bool outputBehind = false;
  /// Keeps the output up to date with the best module at the pace of one
  /// write a second; none without an output.
  std::optional<OutputWriter> output;
  /// The judge's busy seconds when the input's verdict came, which the
  /// run's script time leaves out.
  double busyBeforeRun = 0;
  RunSummary summary;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_REDUCER_H
