//===- SpeculationTree.cpp - Candidates judged ahead of time ---*- C++ -*-===//

#include "reducer/SpeculationTree.h"

#include "llvm/ADT/STLExtras.h"

#include <thread>

using namespace kelvo;
using namespace kelvo::reducer;

/// Calls `visit` on `node` and every node below it.
template <typename Node, typename Visit>
static void visitNodes(Node *node, Visit &&visit) {
  if (!node)
    return;
  visit(*node);
  visitNodes<Node>(node->ifKept.get(), visit);
  visitNodes<Node>(node->ifRejected.get(), visit);
}

void SpeculationTree::forEachNode(
    llvm::function_ref<void(SpeculationNode &)> visit) {
  visitNodes(root.get(), visit);
}

SpeculationTree::~SpeculationTree() {
  abandon();
  for (auto &candidate : drained)
    if (candidate->pending.valid())
      candidate->pending.wait();
}

void SpeculationTree::reset(SearchState state) {
  abandon();
  root = std::make_unique<SpeculationNode>();
  root->state = std::move(state);
}

std::unique_ptr<Candidate>
SpeculationTree::descend(bool kept, llvm::function_ref<SearchState()> plan) {
  std::unique_ptr<SpeculationNode> next = std::move(root->child(kept));
  drain(std::move(root->child(!kept)));
  if (!next) {
    next = std::make_unique<SpeculationNode>();
    next->state = plan();
  }
  std::unique_ptr<Candidate> resolved = std::move(root->candidate);
  // The new root's state may refer to the resolved candidate's module, which
  // the caller keeps when it is kept.
  root = std::move(next);
  root->likelihood = 1;
  return resolved;
}

void SpeculationTree::drainCandidate(std::unique_ptr<Candidate> candidate) {
  if (!candidate)
    return;
  // The worker that renders it must be done with its module before it goes;
  // the main thread does not wait for that.
  if (candidate->isRendering()) {
    drained.push_back(std::move(candidate));
    return;
  }
  if (!candidate->pending.valid())
    return;
  // Only the file matters to the test still running.
  candidate->dropModule();
  drained.push_back(std::move(candidate));
}

void SpeculationTree::drain(std::unique_ptr<SpeculationNode> node) {
  if (!node)
    return;
  drainCandidate(std::move(node->candidate));
  drain(std::move(node->ifKept));
  drain(std::move(node->ifRejected));
}

void SpeculationTree::abandon() { drain(std::move(root)); }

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

unsigned SpeculationTree::countHeldModules() const {
  return countNodes([&](const SpeculationNode &node) {
    return &node != root.get() && node.candidate && node.candidate->module;
  });
}

Candidate *SpeculationTree::findLikeliestAwaiting() {
  const SpeculationNode *likeliest = nullptr;
  visitNodes(root.get(), [&](const SpeculationNode &node) {
    if (node.candidate && node.candidate->awaitingJob &&
        (!likeliest || node.likelihood > likeliest->likelihood))
      likeliest = &node;
  });
  return likeliest ? likeliest->candidate.get() : nullptr;
}

bool SpeculationTree::holdsModule(mlir::Operation *module) const {
  bool found = false;
  visitNodes(root.get(), [&](const SpeculationNode &node) {
    found |= node.candidate && node.candidate->module &&
             node.candidate->module->getOperation() == module;
  });
  return found;
}

unsigned SpeculationTree::countRendering() const {
  return countNodes([&](const SpeculationNode &node) {
    return node.candidate && node.candidate->isRendering();
  });
}

unsigned SpeculationTree::countCandidates() const {
  return countNodes(
      [&](const SpeculationNode &node) { return bool(node.candidate); });
}

std::optional<std::string> SpeculationTree::reapDrained() {
  std::optional<std::string> failure;
  llvm::erase_if(drained, [&](std::unique_ptr<Candidate> &candidate) {
    if (candidate->isRendering())
      return isReady(candidate->rendering, std::chrono::milliseconds(0));
    if (!candidate->poll(cache, std::chrono::milliseconds(0)))
      return false;
    if (candidate->verdict->isNone() && !failure)
      failure = candidate->verdict->reason;
    return true;
  });
  return failure;
}

std::optional<std::string> SpeculationTree::waitForDrained() {
  // A worker may still be counted as active for a moment after its verdict
  // is out.
  // Only a judgement holds a job; a candidate still rendering holds none.
  auto judged = llvm::find_if(drained, [](const auto &candidate) {
    return candidate->pending.valid();
  });
  if (judged == drained.end())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  else
    (void)isReady((*judged)->pending, std::chrono::milliseconds(50));
  return reapDrained();
}
