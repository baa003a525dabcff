//===- Reducer.h - The reduction loop ---------------------------*- C++ -*-===//
//
// The loop that shrinks a module: rounds over the registered reductions until
// a round changes nothing; per reduction, a delta search over its matches;
// per chunk, a candidate built on a clone of the best module, verified,
// fingerprinted, and judged by the script unless its verdict is known. Up to
// `jobs` scripts run at once, speculatively ahead in search order; the first
// interesting candidate in that order wins, so the result does not depend on
// the number of jobs.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TOOLS_REDUCER_H
#define KELVO_TOOLS_REDUCER_H

#include "ContentHash.h"
#include "DeltaSearch.h"
#include "Matches.h"
#include "Progress.h"
#include "ScriptPool.h"
#include "mlir/IR/OwningOpRef.h"
#include "reduce/Reduction.h"
#include "reduce/Tester.h"
#include "llvm/Support/Error.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kelvo::driver {

/// How a reduction is run.
struct ReducerOptions {
  /// Scripts that may run at once.
  unsigned jobs = 1;
  /// Rounds over all reductions at most; 0 means until nothing changes.
  unsigned maxRounds = 0;
  /// Where the best module is written whenever it improves; empty for none.
  std::string outputPath;
  /// How candidates and the output are written.
  CandidateFormat format = CandidateFormat::Text;
  /// Whether a reduction that produces invalid IR is a fatal error.
  bool abortOnInvalid = false;
  /// Runs every test through this launcher when set; not owned.
  TestLauncher *launcher = nullptr;
  /// Reductions not to run while the module has a use that reaches back to
  /// its own definition or an earlier one (legal in graph regions): MLIR's
  /// greedy rewriter folds an operation that uses its own result in place
  /// forever, so the module-wide canonicalizer would hang on a cycle;
  /// "canonicalize-function" cleans such regions up safely.
  llvm::SmallVector<std::string, 1> unsafeOnBackwardUses = {"canonicalize"};
};

/// How a run ended.
enum class ReduceOutcome { Done, Interrupted };

/// Reduces one module with the reductions of a pattern set.
class Reducer {
public:
  /// `patterns` must be sorted already; `tester` and `progress` must outlive
  /// the reducer.
  Reducer(ReducePatternSet &patterns, const Tester &tester,
          ReducerOptions options, Progress &progress);
  ~Reducer();

  /// Takes the module to reduce and checks that the script finds it
  /// interesting as the reducer writes it. Fails with a message otherwise.
  llvm::Error setInput(mlir::OwningOpRef<mlir::ModuleOp> module);

  /// Runs rounds until nothing changes, the round limit is reached or an
  /// interrupt arrives. Fails when the output cannot be written; the output
  /// then keeps the best module written before.
  llvm::Expected<ReduceOutcome> run();

  /// Returns the smallest interesting module found so far.
  mlir::ModuleOp getBest() { return *best; }

  /// Returns the run's figures and the table of reductions.
  const RunSummary &getSummary() const { return summary; }
  const std::vector<ReductionStats> &getStats() const { return stats; }

private:
  struct SearchState;
  struct Candidate;

  /// Runs the delta search of the reduction at `index`; returns whether it
  /// kept a change.
  llvm::Expected<bool> runReduction(size_t index);

  /// Builds the candidate for `chunk` of the matches of `from` on a clone of
  /// its module and, unless its verdict is known or it cannot be kept
  /// anyway, starts its script.
  std::unique_ptr<Candidate> build(Reduction &reduction,
                                   const SearchState &from, Chunk chunk,
                                   ReductionStats &stat);

  /// Returns whether `candidate`, built on `from`, is to be kept: judged
  /// interesting and smaller, or larger where the reduction allows that.
  bool isKeepable(const Candidate &candidate, const SearchState &from,
                  Reduction &reduction) const;

  /// Prepares `reduction` for `module` unless it was prepared for it last.
  void prepare(Reduction &reduction, mlir::ModuleOp module);

  /// Prepares `reduction` for `base` and starts a search over its matches
  /// there.
  SearchState startSearch(Reduction &reduction, mlir::ModuleOp base,
                          const ContentKey &baseKey,
                          std::optional<size_t> growthBudget);

  /// Returns the state that follows `from` when its next chunk gave `kept`:
  /// the matches collected again there, the search at the same position.
  SearchState afterKeeping(Reduction &reduction, const SearchState &from,
                           mlir::ModuleOp kept, const ContentKey &keptKey);

  /// Returns the state that follows `from` when its next chunk was not kept.
  static SearchState afterRejecting(const SearchState &from);

  /// Returns the error for an input that the test does not find
  /// interesting, with hints and what the test printed on it.
  llvm::Error rejectedInput(llvm::StringRef quotedOutput) const;

  /// Makes `candidate` the best module and writes it out.
  llvm::Error keep(Candidate &candidate, ReductionStats &stat);

  /// Moves the scripts still running in the window to the drained list and
  /// forgets the rest of the window.
  void abandonWindow();

  /// Records the verdicts of drained scripts that have finished.
  void reapDrained();

  /// Waits a little for a drained script to finish, then reaps.
  void waitForDrained();

  /// Cancels every script still running and waits a little for them.
  void cancelScripts();

  /// Returns the scripts running or waiting for a worker.
  unsigned activeScripts() const { return pool.getActive(); }

  ReducePatternSet &patterns;
  const Tester &tester;
  ReducerOptions options;
  Progress &progress;
  ScriptPool pool;
  VerdictCache cache;

  mlir::OwningOpRef<mlir::ModuleOp> best;
  ContentKey bestKey;
  /// The module the running reduction was last prepared for.
  mlir::Operation *indexedModule = nullptr;
  unsigned round = 0;

  std::deque<std::unique_ptr<Candidate>> window;
  std::vector<std::unique_ptr<Candidate>> drained;

  /// Per reduction, the best module's fingerprint after a search of it that
  /// kept nothing: searching the same module again would only rebuild
  /// candidates whose verdicts are already known.
  std::vector<std::optional<ContentKey>> fruitlessOn;

  RunSummary summary;
  std::vector<ReductionStats> stats;
};

/// Returns the number of operations in `module`, the module included.
uint64_t countOperations(mlir::ModuleOp module);

/// Returns whether some operation under `root` uses a value defined by
/// itself or by an operation after it in the same block, as graph regions
/// allow. Every cycle of uses has such a use.
bool hasBackwardUse(mlir::Operation *root);

} // namespace kelvo::driver

#endif // KELVO_TOOLS_REDUCER_H
