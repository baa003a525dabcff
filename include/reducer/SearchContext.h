//===- SearchContext.h - What every search of a run shares ------*- C++ -*-===//
//
// Every search of a run, and everything judged ahead of one, works with the
// same parts: the candidate builder, the verdict cache, the drain of
// candidates no longer wanted, and one record per reduction with what the
// searches learn about it (its statistics, the odds that its candidates are
// kept, the erasures its tests rejected, the module it kept nothing on).
// The context holds them and answers the questions every part asks: does a
// build pay, how many modules may candidates built ahead hold, may a
// candidate be kept, would a reduction search a module.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_SEARCHCONTEXT_H
#define KELVO_REDUCER_SEARCHCONTEXT_H

#include "reducer/Candidate.h"
#include "reducer/CandidateBuilder.h"
#include "reducer/CandidateDrain.h"
#include "reducer/Judge.h"
#include "reducer/Progress.h"
#include "reducer/SearchState.h"

#include "common/SymbolErasures.h"

#include "reduce/Reduction.h"
#include "reduce/Tester.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/SmallVector.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::reducer {

class VerdictStore;

/// The odds that a candidate is kept, from the verdicts that were not known
/// when it was built: (kept + 1) / (verdicts + 2), even odds at first.
class KeepOdds {
public:
  void record(bool kept) {
    ++verdicts;
    keeps += kept;
  }
  double get() const { return double(keeps + 1) / double(verdicts + 2); }

private:
  uint64_t verdicts = 0, keeps = 0;
};

/// One reduction of the run with what its searches have learnt about it.
struct ReductionRecord {
  ReductionRecord(Reduction &reduction, size_t position, ReductionStats &stats)
      : reduction(reduction), position(position), stats(stats) {}

  Reduction &reduction;
  /// Its place in the order of a round, and in the pattern set.
  size_t position;
  ReductionStats &stats;
  /// Some reductions keep nearly every candidate, others hardly any.
  KeepOdds odds;
  /// For a reduction of monotone erasures, what its tests rejected in its
  /// earlier searches, along the path their verdicts took.
  ErasureMemory erasures;
  /// The best module's fingerprint after a search that kept nothing:
  /// searching the same module again would only rebuild candidates whose
  /// verdicts are known.
  std::optional<ContentKey> fruitlessOn;
  /// Not run while the module has a use that reaches back.
  bool unsafeOnBackwardUses = false;
  /// A module-wide pass whose rewrite runs again on its candidate until it
  /// changes nothing.
  bool repeatUntilUnchanged = false;
  /// A pass that holds nothing of the module it is given, which may run on
  /// a large best module itself.
  bool rewritesInPlace = false;
  /// Its matches on an operation of an unknown dialect that may end its
  /// block are declined.
  bool sparesUnknownTerminators = false;
  /// The module that `beforeReduction` was last given, which the reduction
  /// indexes until `afterReduction`; null when unknown.
  mlir::Operation *preparedFor = nullptr;
};

/// What a search shares with the others and with the look-ahead.
class SearchContext {
public:
  /// What the context needs of the reducer's options; the lists are read
  /// by the constructor only.
  struct Settings {
    CandidateFormat format = CandidateFormat::Text;
    bool abortOnInvalid = false;
    llvm::ArrayRef<std::string> unsafeOnBackwardUses;
    llvm::ArrayRef<std::string> repeatUntilUnchanged;
    llvm::ArrayRef<std::string> sparesUnknownTerminators;
    llvm::ArrayRef<std::string> rewritesInPlace;
    /// A module of at least this many bytes of text is large: the passes of
    /// `rewritesInPlace` rewrite the whole of it in place, and nothing is
    /// built ahead on it beside a search's front candidate.
    uint64_t largeModuleBytes = ~uint64_t(0);
    uint64_t speculationOpBudget = 0;
    uint64_t backgroundRenderBytes = 0;
    const std::atomic<bool> *interrupted = nullptr;
    VerdictStore *verdictStore = nullptr;
    SymbolErasures *symbolErasures = nullptr;
    std::string candidateFolder = "the temporary folder";
  };

  /// One record per reduction of `patterns`, in order; `tester` writes the
  /// candidates and `judge` judges them. All three must outlive the context.
  SearchContext(ReducePatternSet &patterns, const Tester &tester, Judge &judge,
                const Settings &settings);

  size_t getNumReductions() const { return records.size(); }
  ReductionRecord &getRecord(size_t position) { return records[position]; }
  const ReductionRecord &getRecord(size_t position) const {
    return records[position];
  }
  const std::vector<ReductionStats> &getStats() const { return stats; }

  VerdictCache &getCache() { return cache; }
  CandidateBuilder &getBuilder() { return builder; }
  CandidateDrain &getDrain() { return drain; }
  Judge &getJudge() { return judge; }
  const Judge &getJudge() const { return judge; }
  bool isAbortingOnInvalid() const { return settings.abortOnInvalid; }

  bool isInterrupted() const {
    return settings.interrupted && settings.interrupted->load();
  }
  /// Returns why the run must end, once something that ends it happened
  /// while building candidates.
  const std::optional<std::string> &getFailure() const {
    return builder.getFailure();
  }
  bool hasFailed() const { return getFailure().has_value(); }

  //===--------------------------------------------------------------------===//
  // Questions every part asks
  //===--------------------------------------------------------------------===//

  /// Returns whether speculating on an outcome of `likelihood` pays for the
  /// build of its candidate: its chance times a test's time exceeds the
  /// time a build takes. With one job the build only waits where it
  /// outlasts the test beside it: it pays where its chance times what of it
  /// a test's time hides exceeds the other chance times what of it is
  /// left. Until a judgement has ended, the guess at a test's time is
  /// `setTestSecondsGuess`'s.
  bool pays(double likelihood) const;

  /// Returns how long a test takes: the mean of those that ran, or the
  /// guess until one has.
  double getTestSeconds() const;

  /// Returns whether the verdict on `candidate`, whose test runs, is due:
  /// its test has run about as long as a test takes. A test started now on
  /// a branch its verdict may rule out would hold a job that the branch it
  /// chooses could use.
  bool isVerdictDue(const Candidate &candidate) const;

  /// Returns how many modules candidates built ahead may hold besides the
  /// best module and the front candidate's, as the speculation budget
  /// allows for the module's size: at least one.
  uint64_t getModuleBudget() const;

  /// Returns whether `candidate`, built on `from` by the reduction of
  /// `record`, is to be kept: judged interesting and smaller, or larger
  /// where the reduction allows that.
  static bool mayKeep(const ReductionRecord &record, const Candidate &candidate,
                      const SearchState &from);

  /// Returns whether the reduction of `record` searches `base` in its turn:
  /// it is not known to keep nothing there, nor kept off by a use that
  /// reaches back.
  bool wouldSearch(const ReductionRecord &record, const VersionRef &base) const;

  /// Returns the odds that a candidate of any reduction is kept.
  double getKeepOdds() const { return odds.get(); }

  /// Records the verdict, `kept` or not, on a candidate of `record` that was
  /// not settled when it was built.
  void recordOutcome(ReductionRecord &record, bool kept);

  /// Records, once a search has ended, the symbols whose erasure alone its
  /// tests rejected along the path it took: the rejections in `found`, the
  /// memory it ended with, that `before`, the one it started with, does not
  /// hold (those are an earlier round's, which other reductions may have
  /// made stale). The reductions that consult them see them from the next
  /// search on, never during one, so that what a search matches does not
  /// depend on when it was planned.
  void recordNeeded(const ErasureMemory &found, const ErasureMemory &before);
  /// Forgets what was found needed, as a round starts: other reductions may
  /// have changed what a symbol holds since.
  void forgetNeeded();

  /// Sets the best module, which a pass may rewrite in place (see
  /// `buildsInPlace`); it must outlive the context.
  void setBest(ModuleVersion &version) { best = &version; }

  /// Returns whether the candidate of `chunk` of `from`, a search state of
  /// the reduction of `record`, is a pass over the whole of a module large
  /// enough to be rewritten in place: its own search builds it on the best
  /// module itself, and nothing builds it ahead.
  bool rewritesLargeModule(const ReductionRecord &record,
                           const SearchState &from, Chunk chunk) const;

  /// Returns whether `version` is a large module (see
  /// `Settings::largeModuleBytes`).
  bool isLarge(const VersionRef &version) const {
    return version.key.size >= settings.largeModuleBytes;
  }

  /// Returns whether the best module lent its IR to a candidate rewritten
  /// in place, and holds only its bytes until `restoreBest`.
  bool isBestLent() const { return best && !best->holdsModule(); }

  /// Reads the best module back from its bytes where it lent its IR, or
  /// takes back the IR of `rewritten`, the candidate that holds it, where
  /// that prints as the best module. Fails where the text does not read
  /// back as the module it was printed from.
  llvm::Error restoreBest(Candidate *rewritten = nullptr);

  /// Sets the size of the module, in operations, that the budget of
  /// modules is taken for.
  void setModuleOps(uint64_t ops) { moduleOps = ops; }
  /// Sets how long a test is guessed to take until one has ended.
  void setTestSecondsGuess(double seconds) { testSecondsGuess = seconds; }

  /// Sets the pass pipeline that the tests of candidates built from now on
  /// are given, null for none, and forgets what was learnt from tests under
  /// another one: the modules the reductions kept nothing on, the erasures
  /// their tests rejected and the symbols found needed. Nothing built before
  /// may be judged ahead of a search after it (see `LookAhead::drainAll`).
  void setPipeline(std::shared_ptr<const std::string> text);
  const std::shared_ptr<const std::string> &getPipeline() const {
    return builder.getPipeline();
  }

  //===--------------------------------------------------------------------===//
  // Preparing reductions and planning searches
  //===--------------------------------------------------------------------===//

  /// Prepares the reduction of `record` for `module` unless it was prepared
  /// for it last.
  void prepare(ReductionRecord &record, mlir::ModuleOp module);
  /// Forgets the module the reduction of `record` was prepared for once it
  /// is freed (`isHeld` says it is not), so that another module allocated
  /// in its place is prepared afresh.
  void forgetFreed(ReductionRecord &record,
                   llvm::function_ref<bool(mlir::Operation *)> isHeld);
  /// Ends the use of the reduction of `record`: prepared for `best`, it is
  /// told that the search is over there.
  void finishWith(ReductionRecord &record, mlir::ModuleOp best);

  /// Prepares the reduction of `record` for `base` and starts a search over
  /// its matches there, with the erasures its earlier searches rejected
  /// that still hold on `base`.
  SearchState startSearch(ReductionRecord &record, const VersionRef &base);

  /// Returns the state that follows `from` when its next chunk, `candidate`,
  /// was kept as `kept`: the matches collected again there, the search at
  /// the same position.
  SearchState afterKeeping(ReductionRecord &record, const SearchState &from,
                           const Candidate &candidate, const VersionRef &kept);

  /// Returns the state that follows `from` when its next chunk, `candidate`,
  /// was not kept.
  static SearchState afterRejecting(const SearchState &from,
                                    const Candidate &candidate);

  //===--------------------------------------------------------------------===//
  // Building and judging candidates
  //===--------------------------------------------------------------------===//

  /// Builds the candidate of `chunk` of `from` as the builder does, the
  /// reduction of `record` prepared for the module of `from`; with
  /// `mayRenderAside`, a worker renders it where its module is large. With
  /// `mayRewriteInPlace`, a pass over a large best module runs on the best
  /// module itself (see `rewritesLargeModule`), which then lends its IR to
  /// the candidate.
  std::unique_ptr<Candidate> build(ReductionRecord &record,
                                   const SearchState &from, Chunk chunk,
                                   bool mayRenderAside = false,
                                   bool mayRewriteInPlace = false);

  /// Starts judging `candidate`, which awaits its job, unless its verdict
  /// became known or pending meanwhile; a test counts in `stats`.
  void startJudging(ReductionStats &stats, Candidate &candidate);

private:
  /// Returns a search state over the matches of the reduction of `record` on
  /// `base`, which the reduction is prepared for afresh.
  SearchState collectState(ReductionRecord &record, const VersionRef &base,
                           size_t growthBudget);

  Judge &judge;
  Settings settings;
  VerdictCache cache;
  CandidateBuilder builder;
  /// Declared after the builder and the cache, so that it goes first: its
  /// candidates may wait for the builder's workers, and their verdicts go
  /// to the cache.
  CandidateDrain drain{cache};
  std::vector<ReductionStats> stats;
  std::vector<ReductionRecord> records;
  KeepOdds odds;
  /// The best module, where it is known.
  ModuleVersion *best = nullptr;
  /// The context of the best module's IR while it is lent.
  mlir::MLIRContext *lentContext = nullptr;
  uint64_t moduleOps = 1;
  double testSecondsGuess = 0;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_SEARCHCONTEXT_H
