//===- SpeculationTree.cpp - Candidates judged ahead of time ----*- C++ -*-===//

#include "reducer/SpeculationTree.h"

using namespace kelvo;
using namespace kelvo::reducer;

/// Calls `visit` on `node` and every node below it.
template <typename Node, typename Visit>
static void visitNodes(Node *node, Visit &&visit) {
  if (!node)
    return;
  visit(*node);
  // The children are read only after the visit, so a callback may prune them:
  // SpeculativeSearch::finishRendering drops a rejected branch this way.
  visitNodes<Node>(node->ifKept.get(), visit);
  visitNodes<Node>(node->ifRejected.get(), visit);
}

void SpeculationTree::forEachNode(
    llvm::function_ref<void(SpeculationNode &)> visit) {
  visitNodes(root.get(), visit);
}

void SpeculationTree::reset(SearchState state) {
  // Assigning root destroys whatever tree it still owns, so abandoning that tree comes first.
  abandon();
  root = std::make_unique<SpeculationNode>();
  root->state = std::move(state);
}

// Moves the root one step along the branch the verdict chose and returns the old root's candidate.
// A root must exist. The other branch goes to the drain, and `plan` runs only if the chosen branch
// was not planned ahead.
std::unique_ptr<Candidate>
SpeculationTree::descend(bool kept, llvm::function_ref<SearchState()> plan) {
  std::unique_ptr<SpeculationNode> next = std::move(root->child(kept));
  prune(std::move(root->child(!kept)));
  if (!next) {
    next = std::make_unique<SpeculationNode>();
    // The old root must still be whole here: the callback in SpeculativeSearch::follow reads its
    // state and candidate.
    next->state = plan();
  }
  std::unique_ptr<Candidate> resolved = std::move(root->candidate);
  // The new root's state may refer to the resolved candidate's module, which
  // the caller keeps when it is kept.
  root = std::move(next);
  // The verdict is in, so a branch planned at, say, 0.3 is now certain.
  root->likelihood = 1;
  return resolved;
}

// Takes ownership of the branch. Its candidates pass to the drain, parent first, and the nodes are
// freed on return. A node without a candidate hands over null.
void SpeculationTree::prune(std::unique_ptr<SpeculationNode> node) {
  if (!node)
    return;
  drain.add(std::move(node->candidate));
  prune(std::move(node->ifKept));
  prune(std::move(node->ifRejected));
}

unsigned SpeculationTree::countNodes(
    llvm::function_ref<bool(const SpeculationNode &)> predicate) const {
  unsigned count = 0;
  visitNodes(root.get(),
             [&](const SpeculationNode &node) { count += predicate(node); });
  return count;
}

unsigned SpeculationTree::countUnsettled() const {
  return countNodes([&](const SpeculationNode &node) {
    return node.candidate && !node.candidate->isSettled();
  });
}

// The root is left out, so the front's module does not count against the budget that
// SpeculativeSearch::grow checks.
unsigned SpeculationTree::countHeldModules() const {
  return countNodes([&](const SpeculationNode &node) {
    return &node != root.get() && node.candidate &&
           node.candidate->version.holdsModule();
  });
}

// On equal likelihoods the strict comparison keeps the node visited first: a parent before its
// children, a kept branch before a rejected one. Returns null if none waits.
SpeculationNode *SpeculationTree::findLikeliestAwaiting() {
  SpeculationNode *likeliest = nullptr;
  visitNodes(root.get(), [&](SpeculationNode &node) {
    if (node.candidate &&
        node.candidate->stage == Candidate::Stage::AwaitingJob &&
        (!likeliest || node.likelihood > likeliest->likelihood))
      likeliest = &node;
  });
  return likeliest;
}

bool SpeculationTree::holdsModule(mlir::Operation *module) const {
  bool found = false;
  visitNodes(root.get(), [&](const SpeculationNode &node) {
    found |= node.candidate && node.candidate->version.holdsModule() &&
             node.candidate->version.getModule().getOperation() == module;
  });
  return found;
}

unsigned SpeculationTree::countRendering() const {
  return countNodes([&](const SpeculationNode &node) {
    return node.candidate && node.candidate->isRendering();
  });
}

// Settled candidates count too, unlike in countUnsettled.
unsigned SpeculationTree::countCandidates() const {
  return countNodes(
      [&](const SpeculationNode &node) { return bool(node.candidate); });
}
