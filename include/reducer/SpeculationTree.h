//===- SpeculationTree.h - Candidates judged ahead of time ------*- C++ -*-===//
//
// While the oldest candidate of a search is judged, the candidates that may
// come after it are built and judged too: the next chunk if it is rejected,
// and the next chunk on its module if it is kept, and so on, a tree of the
// outcomes the search may take. Only the path the verdicts choose counts, so
// the result is that of judging one candidate at a time. Candidates off the
// chosen path whose judgements still run are drained: kept alive until their
// verdict comes, which still goes into the cache.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_SPECULATIONTREE_H
#define KELVO_REDUCER_SPECULATIONTREE_H

#include "reducer/CandidateBuilder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::reducer {

/// A search state the search may reach, with the candidate of its next
/// chunk once built and the states that follow each verdict on it.
struct SpeculationNode {
  SearchState state;
  /// The chance that the search reaches this state.
  double likelihood = 1;
  std::unique_ptr<Candidate> candidate;
  std::unique_ptr<SpeculationNode> ifKept;
  std::unique_ptr<SpeculationNode> ifRejected;

  /// Returns the child for `kept`, or null when it is not planned yet.
  std::unique_ptr<SpeculationNode> &child(bool kept) {
    return kept ? ifKept : ifRejected;
  }
};

/// The candidates built ahead of a search, rooted at the state where it
/// stands.
class SpeculationTree {
public:
  /// `cache` takes the verdicts of drained candidates.
  explicit SpeculationTree(VerdictCache &cache) : cache(cache) {}
  /// Waits for the judgements still running: they refer to test cases here.
  ~SpeculationTree();

  /// Drains every candidate and starts afresh at `state`.
  void reset(SearchState state);

  SpeculationNode &getRoot() { return *root; }
  const SpeculationNode &getRoot() const { return *root; }

  /// Makes the root's child for `kept` the root, planning it with `plan`
  /// when it is not planned yet, and drains the other child's candidates.
  /// Returns the old root's candidate.
  std::unique_ptr<Candidate> descend(bool kept,
                                     llvm::function_ref<SearchState()> plan);

  /// Drains every candidate.
  void abandon();

  /// Drains `candidate`, built outside the tree, whose verdict is wanted
  /// only in the cache; one still rendering is kept until it is rendered,
  /// and then dropped unjudged.
  void drainCandidate(std::unique_ptr<Candidate> candidate);

  /// Returns how many candidates in the tree wait for their verdict.
  unsigned countUnsettled() const;

  /// Returns how many candidates in the tree, the root's not counted, hold
  /// their module.
  unsigned countHeldModules() const;

  /// Returns the candidate awaiting a job whose state is likeliest to be
  /// reached, or null.
  Candidate *findLikeliestAwaiting();

  /// Returns whether a candidate in the tree holds `module`.
  bool holdsModule(mlir::Operation *module) const;

  /// Returns how many candidates the tree holds.
  unsigned countCandidates() const;
  /// Returns how many candidates in the tree a worker renders.
  unsigned countRendering() const;
  /// Calls `visit` on every node of the tree, parents first.
  void forEachNode(llvm::function_ref<void(SpeculationNode &)> visit);

  /// Records the verdicts of drained candidates that are ready. Returns the
  /// reason of the first that came without a verdict.
  std::optional<std::string> reapDrained();

  /// Waits a little for a drained judgement to finish, then reaps.
  std::optional<std::string> waitForDrained();

  /// Moves the candidates of `node` and its descendants that still wait for
  /// a verdict to the drained ones, and drops the rest.
  void drain(std::unique_ptr<SpeculationNode> node);

private:
  /// Returns how many nodes of the tree satisfy `predicate`.
  unsigned
  countNodes(llvm::function_ref<bool(const SpeculationNode &)> predicate) const;

  VerdictCache &cache;
  std::unique_ptr<SpeculationNode> root;
  std::vector<std::unique_ptr<Candidate>> drained;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_SPECULATIONTREE_H
