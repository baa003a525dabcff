//===- SpeculativeSearch.h - A reduction's search judged ahead --*- C++ -*-===//
//
// A search runs one reduction on one module: a delta search over its
// matches, keeping each chunk after which the module is still interesting.
// With jobs to spare it judges ahead: while the front candidate's test runs
// it builds and judges the candidates that would follow either verdict on
// it, a tree of outcomes grown at its likeliest spots while a spot's odds
// pay for the build. Verdicts are followed in search order and the branch a
// verdict rules out is dropped, so the result is that of judging one
// candidate after another, whatever the number of jobs.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_SPECULATIVESEARCH_H
#define KELVO_REDUCER_SPECULATIVESEARCH_H

#include "reducer/SearchContext.h"
#include "reducer/SpeculationTree.h"

#include "llvm/ADT/SmallVector.h"
#include "llvm/Support/Error.h"

#include <chrono>
#include <optional>

namespace kelvo::reducer {

class LookAhead;
class SpeculativeSearch;

/// What runs a search: it holds the best module and keeps what the search
/// keeps.
class SearchHost {
public:
  virtual ~SearchHost();

  /// Returns the best module, where the search stands.
  virtual const ModuleVersion &getBest() const = 0;

  /// Makes `kept`, the version of a candidate of `record` that holds its
  /// module and its bytes, the best module; takes what it holds. Fails when
  /// the output cannot be written.
  virtual llvm::Error keep(ReductionRecord &record, ModuleVersion &kept) = 0;

  /// Called at each step of the search: writes the best module out when
  /// that is due.
  virtual llvm::Error writeOutputWhenDue() = 0;

  /// Called while the search waits for its front candidate.
  virtual void showStatus(const SpeculativeSearch &search) = 0;
};

/// Where a search may end, and the chance that it does.
struct SearchEnd {
  VersionRef version;
  double chance;
};

/// The search of one reduction on one module.
class SpeculativeSearch {
public:
  /// Searches the reduction of `record` on the best module of `host`. The
  /// look-ahead offers a first candidate built ahead and judges what comes
  /// after the search on the jobs it leaves idle. Everything must outlive
  /// the search.
  SpeculativeSearch(SearchContext &context, ReductionRecord &record,
                    LookAhead &lookAhead, SearchHost &host);

  /// Runs the search to its end or to an interrupt; returns whether it kept
  /// a change. Fails when a test gave no verdict or the host could not keep
  /// a change; what was kept before stays kept.
  llvm::Expected<bool> run();

  const ReductionRecord &getRecord() const { return record; }
  /// Returns the state of the search where it stands.
  const SearchState &getCurrent() const { return tree.getRoot().state; }
  /// Returns how many candidates in the tree wait for their verdict.
  unsigned countUnsettled() const { return tree.countUnsettled(); }

  /// Returns whether the front candidate's test runs and its verdict is not
  /// in yet.
  bool frontAwaitsVerdict() const;
  /// Returns whether the verdict on the front candidate is due
  /// (`SearchContext::isVerdictDue`).
  bool frontVerdictIsDue() const;
  /// Returns how many modules the candidates built ahead in the tree hold.
  unsigned countHeldModules() const { return tree.countHeldModules(); }
  /// Returns whether a candidate in the tree holds `module`.
  bool holdsModule(mlir::Operation *module) const {
    return tree.holdsModule(module);
  }
  /// Returns the chance that the search keeps nothing from where it stands,
  /// as far as it pays to know: 0 once it is too small for a build.
  double chanceFruitless() const { return chanceFruitless(&tree.getRoot()); }
  /// Adds to `ends` the modules of the candidates in the tree on which the
  /// search may end, kept with nothing after them.
  void collectEnds(llvm::SmallVectorImpl<SearchEnd> &ends) const;

private:
  /// A place in the tree where a candidate may be built: the root, or the
  /// child of `parent` for `kept`.
  struct Spot {
    SpeculationNode *parent = nullptr;
    bool kept = false;
    SpeculationNode *node = nullptr;
    double likelihood = 1;
  };

  /// Starts the search on the best module, taking its first candidate from
  /// the look-ahead where it was built there.
  void start();
  /// Builds candidates in the tree, the likeliest first, while tests can
  /// start and speculation pays for its builds.
  void grow();
  /// Starts judging the likeliest candidates that await a job while jobs
  /// are free and the front's verdict is not in.
  void startLikeliest();
  /// Returns the likeliest place to build a candidate at, or nothing.
  std::optional<Spot> findSpot();
  void collectSpots(SpeculationNode &node, std::optional<Spot> &best);
  /// Returns the module a candidate at `spot` would be built on; its IR
  /// may be gone where its branch is kept.
  VersionRef getBase(const Spot &spot) const;
  /// Returns the node at `spot`, planning it when it is a new child; null
  /// when the parent's module, needed for a kept branch, cannot be built
  /// again, which ends the run.
  SpeculationNode *plan(const Spot &spot);
  /// Makes sure that the candidate of `node` holds its module; fails as the
  /// builder's failure.
  mlir::LogicalResult restoreModule(SpeculationNode &node);
  /// Drops the module and the bytes of `candidate`, which keeps its file,
  /// or has it drop them once it is rendered.
  void dropModule(Candidate &candidate);
  /// Takes in the candidates of the tree whose rendering is done; drains
  /// the branches planned on a rejection that was not a test's.
  void finishRendered();
  /// Takes in the rendering of the candidate of `node` once it is done,
  /// waiting at most `timeout`; returns whether it is.
  bool finishRendering(SpeculationNode &node,
                       std::chrono::milliseconds timeout);

  /// Waits a little for the front candidate; returns whether it is settled.
  bool awaitFront(SpeculationNode &root);
  /// Follows the verdict on the front candidate, which is settled: keeps it
  /// or rejects it, and moves the root to the state that follows.
  llvm::Error follow(SpeculationNode &root, bool wasSettled);
  /// Makes `candidate`, built on `from`, the best module.
  llvm::Error keep(const SearchState &from, Candidate &candidate);
  /// Ends the search: what its tests rejected is kept for later searches.
  void finish();

  /// Forgets the module the reduction was prepared for once it is freed.
  void forgetFreed();
  /// Records why a test gave no verdict, unless the run was interrupted,
  /// which explains any silence.
  void noteNoVerdict(std::optional<std::string> reason);

  double chanceFruitless(const SpeculationNode *node) const;
  void collectEnds(const SpeculationNode &node, double pathChance,
                   llvm::SmallVectorImpl<SearchEnd> &ends) const;

  SearchContext &context;
  ReductionRecord &record;
  LookAhead &lookAhead;
  SearchHost &host;
  SpeculationTree tree;
  /// What the reduction's earlier searches had rejected when this one
  /// started.
  ErasureMemory startErasures;
  /// Whether the search kept a change.
  bool changed = false;
  /// Why a test gave no verdict; the search stops with it.
  std::optional<std::string> noVerdict;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_SPECULATIVESEARCH_H
