//===- SpeculationTree.h - Candidates judged ahead of time ------*- C++ -*-===//
//
// While the oldest candidate of a search is judged, the candidates that may
// come after it are built and judged too: the next chunk if it is rejected,
// and the next chunk on its module if it is kept, and so on, a tree of the
// outcomes the search may take. Only the path the verdicts choose counts, so
// the result is that of judging one candidate at a time. Candidates off the
// chosen path go to the drain, which keeps those still judged until their
// verdict comes, for the cache.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_SPECULATIONTREE_H
#define KELVO_REDUCER_SPECULATIONTREE_H

#include "reducer/Candidate.h"
#include "reducer/CandidateDrain.h"
#include "reducer/SearchState.h"

#include "llvm/ADT/STLFunctionalExtras.h"

#include <memory>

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
  /// Candidates that go are handed to `drain`, which must outlive the tree.
  explicit SpeculationTree(CandidateDrain &drain) : drain(drain) {}
  SpeculationTree(const SpeculationTree &) = delete;
  SpeculationTree &operator=(const SpeculationTree &) = delete;
  /// Drains every candidate, as `abandon` does.
  ~SpeculationTree() { abandon(); }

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
  void abandon() { prune(std::move(root)); }

  /// Drains the candidates of `node` and its descendants.
  void prune(std::unique_ptr<SpeculationNode> node);

  /// Returns how many candidates in the tree wait for their verdict.
  unsigned countUnsettled() const;

  /// Returns how many candidates in the tree, the root's not counted, hold
  /// their module.
  unsigned countHeldModules() const;

  /// Returns the node whose candidate awaits a job and whose state is
  /// likeliest to be reached, or null.
  SpeculationNode *findLikeliestAwaiting();

  /// Returns whether a candidate in the tree holds `module`.
  bool holdsModule(mlir::Operation *module) const;

  /// Returns how many candidates the tree holds.
  unsigned countCandidates() const;
  /// Returns how many candidates in the tree a worker renders.
  unsigned countRendering() const;
  /// Calls `visit` on every node of the tree, parents first.
  void forEachNode(llvm::function_ref<void(SpeculationNode &)> visit);

private:
  /// Returns how many nodes of the tree satisfy `predicate`.
  unsigned
  countNodes(llvm::function_ref<bool(const SpeculationNode &)> predicate) const;

  CandidateDrain &drain;
  std::unique_ptr<SpeculationNode> root;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_SPECULATIONTREE_H
