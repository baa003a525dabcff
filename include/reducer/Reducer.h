//===- Reducer.h - The reduction loop ---------------------------*- C++ -*-===//
//
// The loop that shrinks a module: rounds over the registered reductions until
// a round changes nothing; per reduction, a delta search over its matches.
// Each step of a search plans the next chunks, builds their candidates on
// clones of the best module (or of a candidate that may become it), has the
// judge judge them, up to `jobs` at once, speculatively ahead on every
// outcome likely enough to pay for its build, and follows the verdicts in
// search order, so the result does not depend on the number of jobs.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_REDUCER_H
#define KELVO_REDUCER_REDUCER_H

#include "mlir/IR/OwningOpRef.h"
#include "reduce/Reduction.h"
#include "reduce/Tester.h"
#include "reducer/CandidateBuilder.h"
#include "reducer/ContentHash.h"
#include "reducer/FirstCandidates.h"
#include "reducer/Judge.h"
#include "reducer/Progress.h"
#include "reducer/SpeculationTree.h"
#include "reducer/VerdictStore.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/Support/Error.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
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
  /// Whether `outputPath` holds the input itself (--in-place): it is then
  /// written only once a change is kept, so that an input that cannot be
  /// reduced stays as it was, byte for byte. Any other output holds the
  /// input as printed from the start.
  bool outputIsInput = false;
  /// How candidates and the output are written.
  CandidateFormat format = CandidateFormat::Text;
  /// Whether a reduction that produces invalid IR is a fatal error.
  bool abortOnInvalid = false;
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
  /// Operations that candidates built ahead may hold besides the best
  /// module and the candidate being judged; at least one candidate's module
  /// is held whatever its size. Others are dropped once written and built
  /// again if they are kept.
  uint64_t speculationOpBudget = uint64_t(1) << 19;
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
  /// Called after each kept change with the change and the new best module,
  /// which is written out already.
  std::function<void(const KeptChange &, mlir::ModuleOp)> onKept;
};

/// How a run ended.
enum class ReduceOutcome { Done, Interrupted };

/// Reduces one module with the reductions of a pattern set.
class Reducer {
public:
  /// `patterns` must be sorted already; `tester` writes the candidates and
  /// `judge` judges them. All three and `progress` must outlive the reducer.
  Reducer(ReducePatternSet &patterns, const Tester &tester, Judge &judge,
          ReducerOptions options, Progress &progress);

  /// Takes the module to reduce and checks that the judge finds it
  /// interesting as the reducer writes it. Fails with a message otherwise.
  llvm::Error setInput(mlir::OwningOpRef<mlir::ModuleOp> module);

  /// Runs rounds until nothing changes, the round limit is reached or the
  /// run is interrupted. Fails when the output cannot be written or a test
  /// gives no verdict; the output then keeps the best module written before.
  llvm::Expected<ReduceOutcome> run();

  /// Returns the smallest interesting module found so far.
  mlir::ModuleOp getBest() { return *best; }

  /// Returns the run's figures and the table of reductions.
  const RunSummary &getSummary() const { return summary; }
  const std::vector<ReductionStats> &getStats() const { return stats; }

  /// Returns every kept change, in order.
  const std::vector<KeptChange> &getHistory() const { return history; }

private:
  /// Runs the delta search of the reduction at `index`; returns whether it
  /// kept a change.
  llvm::Expected<bool> runReduction(size_t index);

  /// A place in the speculation tree where a candidate may be built: the
  /// root, or the child of `parent` for `kept`.
  struct Spot {
    SpeculationNode *parent = nullptr;
    bool kept = false;
    SpeculationNode *node = nullptr;
    double likelihood = 1;
  };

  /// Builds candidates in the tree, the likeliest first, while tests can
  /// start and speculation pays for its builds.
  void grow(Reduction &reduction, ReductionStats &stat);
  /// Drops the module and the bytes of `candidate`, which keeps its file,
  /// or has it drop them once it is rendered.
  void dropModule(Candidate &candidate);
  /// Takes in the candidates of the tree whose rendering is done; drains
  /// the branches planned on a rejection that was not a test's.
  void finishRendered(Reduction &reduction, ReductionStats &stat);
  /// Takes in the rendering of the candidate of `node` once it is done,
  /// waiting at most `timeout`; returns whether it is.
  bool finishRendering(Reduction &reduction, SpeculationNode &node,
                       ReductionStats &stat, std::chrono::milliseconds timeout);

  /// Returns the odds that a candidate of the reduction at `index` is kept.
  double keepOddsOf(size_t index) const;
  /// Returns the chance that the search of the reduction at `index` keeps
  /// nothing from `node` on, as far as it pays to know: 0 once it is too
  /// small for a build.
  double chanceFruitless(size_t index, const SpeculationNode *node) const;
  /// On jobs that the search of the reduction at `index` leaves idle, judges
  /// the first candidate of the reductions after it in the round as they
  /// would start where the search may end, the best module or the front
  /// candidate's, the nearest first while that pays: the verdicts wait in
  /// the cache for them.
  void prefetchFollowing(size_t index);
  /// Returns whether the reduction at `index` searches `base`, with
  /// fingerprint `key`, in its turn: it is not known to keep nothing there,
  /// nor kept off by a use that reaches back.
  bool wouldRunOn(size_t index, mlir::ModuleOp base,
                  const ContentKey &key) const;
  /// Returns whether the front candidate's test runs and its verdict is not
  /// in yet.
  bool frontAwaitsVerdict() const;
  /// Where a search may end, and the chance that it does.
  struct SearchEnd {
    mlir::ModuleOp module;
    ContentKey key;
    double chance;
  };
  /// Adds to `ends` the modules of the candidates in `node` and below where
  /// the search of the reduction at `index` may end, `pathChance` being the
  /// chance that it reaches `node`.
  void collectSearchEnds(size_t index, SpeculationNode &node, double pathChance,
                         llvm::SmallVectorImpl<SearchEnd> &ends);
  /// Returns the reduction that runs at `position` of the order that
  /// follows the one at `index`: the rest of its round, from `index` on, then
  /// the next round or the one-shot reductions, from the number of
  /// reductions on. Nothing where the reduction there does not run.
  std::optional<size_t> reductionAfter(size_t index, size_t position) const;
  /// Does so for the reductions after the one at `index` on `base`, with
  /// fingerprint `key`, reached with `likelihood`, while the one at
  /// `searching` is being searched; `base` lies `depth` candidates judged
  /// ahead below where that search may end.
  void prefetchOn(size_t searching, size_t index, mlir::ModuleOp base,
                  const ContentKey &key, double likelihood, unsigned depth);
  /// Judges the first candidate of the reduction at `index` on `base` ahead
  /// as `prefetchOn` does, `likelihood` being the chance that its verdict is
  /// used and `depth` that of `prefetchOn`, and the chain of the reductions
  /// after it on its module; returns whether its test runs.
  bool prefetchWithChain(size_t searching, size_t index, mlir::ModuleOp base,
                         const ContentKey &key, double likelihood,
                         unsigned depth);
  /// Returns the first candidate of the reduction at `index` on `base`,
  /// built now unless it was built ahead before, and, with `startNow`,
  /// starts judging it unless its verdict is known or pending; it waits in
  /// `firstCandidates` for its search. Returns null where the reduction has
  /// no match there.
  Candidate *prefetchFirstCandidate(size_t index, mlir::ModuleOp base,
                                    const ContentKey &key, bool startNow);
  /// Returns how many modules the candidates built ahead hold, in the tree
  /// (its root's not counted) and among the first candidates.
  unsigned countHeldModules() const;
  /// Returns how many modules the candidates built ahead may hold, as the
  /// speculation budget allows for the best module's size: at least one.
  uint64_t getModuleBudget() const;
  /// Drops the module of `candidate`, a first candidate built ahead, where
  /// the candidates built ahead hold more than the budget allows (at least
  /// one module).
  void holdWithinBudget(Candidate &candidate);
  /// Drains the first candidates built ahead for the reduction at `index`,
  /// or for none with `std::nullopt`, and those built on a module that is
  /// gone.
  void drainStaleFirstCandidates(std::optional<size_t> index);
  /// Returns the likeliest place to build a candidate at, or nothing.
  std::optional<Spot> findSpot(Reduction &reduction);
  void collectSpots(Reduction &reduction, SpeculationNode &node,
                    std::optional<Spot> &best);

  /// Returns the node at `spot`, planning it when it is a new child.
  SpeculationNode &plan(Reduction &reduction, const Spot &spot);

  /// Makes sure that the candidate of `node` holds its module.
  void restoreModule(Reduction &reduction, SpeculationNode &node);

  /// Returns whether speculating on an outcome of `likelihood` pays for the
  /// build of its candidate.
  bool pays(double likelihood) const;

  /// Writes the best module to the output if it changed since it was last
  /// written, at most once a second unless `now` is set.
  llvm::Error flushOutput(bool now);

  /// Returns whether `candidate`, built on `from`, is to be kept: judged
  /// interesting and smaller, or larger where the reduction allows that.
  bool isKeepable(const Candidate &candidate, const SearchState &from,
                  Reduction &reduction) const;

  /// Prepares `reduction` for `module` unless it was prepared for it last.
  void prepare(Reduction &reduction, mlir::ModuleOp module);

  /// Forgets the module the reduction was prepared for once it is freed, so
  /// that another module allocated in its place is prepared afresh.
  void forgetFreedIndex();

  /// Prepares `reduction` for `base` and starts a search over its matches
  /// there.
  SearchState startSearch(Reduction &reduction, mlir::ModuleOp base,
                          const ContentKey &baseKey,
                          std::optional<size_t> growthBudget);

  /// Returns the state that follows `from` when its next chunk gave `kept`,
  /// the module of `candidate`: the matches collected again there, the
  /// search at the same position.
  SearchState afterKeeping(Reduction &reduction, const SearchState &from,
                           const Candidate &candidate, mlir::ModuleOp kept);

  /// Returns the state that follows `from` when its next chunk, `candidate`,
  /// was not kept.
  static SearchState afterRejecting(const SearchState &from,
                                    const Candidate &candidate);

  /// Judges the input, `testCase`, which took `printSeconds` to print; with
  /// jobs to spare, judges the first candidates beside it while it runs.
  /// `outputNote` explains a fatal error of its test.
  Verdict judgeInput(TestCase &testCase, double printSeconds,
                     const std::function<std::string()> &outputNote);
  /// Judges the first candidates of the round on the input, as if it were
  /// interesting, on the jobs its test leaves; `firstJudged` tells whether
  /// the first reduction's was judged by an earlier call.
  void prefetchBesideInput(bool &firstJudged);
  /// While the input's test runs, builds the first candidates of the round
  /// on the input for their searches, as if it were interesting: each
  /// reduction's in turn while the one before is sure to end its search on
  /// the input. They are judged beside the input only as
  /// `prefetchBesideInput` judges candidates.
  void buildBesideInput();

  /// Returns the error for an input that the test does not find
  /// interesting, with hints and what the test printed on it.
  llvm::Error rejectedInput(llvm::StringRef quotedOutput) const;

  /// Makes `candidate`, built on `from`, the best module and writes it out.
  llvm::Error keep(Reduction &reduction, const SearchState &from,
                   Candidate &candidate, ReductionStats &stat);

  /// Shows the state of a search whose front candidate is being judged.
  void showStatus(const ReductionStats &stat, const SearchState &current);

  /// Cancels every test still running and waits a little for them.
  void cancelScripts();

  bool isInterrupted() const {
    return options.interrupted && options.interrupted->load();
  }

  /// Records why a test gave no verdict, unless the run was interrupted,
  /// which explains any silence.
  void noteNoVerdict(std::optional<std::string> reason);

  ReducePatternSet &patterns;
  const Tester &tester;
  Judge &judge;
  ReducerOptions options;
  Progress &progress;
  VerdictCache cache;
  std::vector<KeptChange> history;
  /// When the input's test started.
  std::chrono::steady_clock::time_point started =
      std::chrono::steady_clock::now();
  CandidateBuilder builder;
  SpeculationTree tree;
  /// First candidates built ahead for the searches to come; they drain into
  /// the tree, which outlives them.
  FirstCandidates firstCandidates{tree};

  /// The bytes of the best module, and whether the output lags behind them.
  std::string bestBytes;
  bool outputBehind = false;
  std::chrono::steady_clock::time_point lastOutput;
  /// The input's verdict while its test runs beside the first candidates'.
  std::optional<std::shared_future<Verdict>> inputVerdict;
  /// The judge's busy seconds when the input's verdict came, which the
  /// run's script time leaves out.
  double busyBeforeRun = 0;
  /// How long the input's test took, until judgements measure their own.
  double inputTestSeconds = 0;
  /// Verdicts on candidates that were not settled at once, and keeps among
  /// them: the odds of a keep.
  uint64_t resolved = 0, resolvedKept = 0;
  /// The same per reduction.
  std::vector<uint64_t> resolvedOf, resolvedKeptOf;
  /// Per reduction of monotone erasures, what its tests rejected in its
  /// earlier searches.
  std::vector<ErasureMemory> erasuresOf;

  mlir::OwningOpRef<mlir::ModuleOp> best;
  ContentKey bestKey;
  /// The module the running reduction was last prepared for.
  mlir::Operation *indexedModule = nullptr;
  unsigned round = 0;
  /// Why a test gave no verdict; the run stops with it.
  std::optional<std::string> noVerdict;

  /// Per reduction, the best module's fingerprint after a search of it that
  /// kept nothing: searching the same module again would only rebuild
  /// candidates whose verdicts are already known.
  std::vector<std::optional<ContentKey>> fruitlessOn;

  /// Per module, the last reduction whose first candidate on it was judged
  /// ahead of its turn.
  llvm::DenseMap<ContentKey, size_t, ContentKeyInfo> prefetchedUpTo;
  /// Whether the pass over the reductions running now kept a change.
  bool roundKept = false;
  RunSummary summary;
  std::vector<ReductionStats> stats;
};

/// Returns the number of operations in `module`, the module included.
uint64_t countOperations(mlir::ModuleOp module);

/// Returns whether some operation under `root` uses a value defined by
/// itself or by an operation after it in the same block, as graph regions
/// allow. Every cycle of uses has such a use.
bool hasBackwardUse(mlir::Operation *root);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_REDUCER_H
