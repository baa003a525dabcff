//===- SpeculativeSearch.cpp - One reduction's search, judged ahead -------===//

#include "reducer/SpeculativeSearch.h"

#include "reducer/LookAhead.h"

#include <chrono>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

using Clock = std::chrono::steady_clock;

SearchHost::~SearchHost() = default;

SpeculativeSearch::SpeculativeSearch(SearchContext &context,
                                     ReductionRecord &record,
                                     LookAhead &lookAhead, SearchHost &host)
    : context(context), record(record), lookAhead(lookAhead), host(host),
      tree(context.getDrain()) {}

//===----------------------------------------------------------------------===//
// The search, one verdict after another
//===----------------------------------------------------------------------===//

llvm::Expected<bool> SpeculativeSearch::run() {
  Clock::time_point startTime = Clock::now();
  // The result is the one a search judging one candidate at a time
  // reaches; speculation only changes the cost.
  start();
  while (!context.isInterrupted() && !noVerdict) {
    noteNoVerdict(context.getDrain().reap());
    noteNoVerdict(lookAhead.recordVerdicts());
    if (llvm::Error error = host.writeOutputWhenDue())
      return error;
    grow();
    lookAhead.judgeFollowing(*this);
    // What ends the run may have happened in the builds.
    noteNoVerdict(context.getFailure());
    if (noVerdict)
      break;
    SpeculationNode &root = tree.getRoot();
    if (!root.candidate) {
      if (root.state.search.done())
        break;
      // Every job is held by a test of a candidate that went stale.
      noteNoVerdict(context.getDrain().waitAndReap());
      continue;
    }
    bool wasSettled = root.candidate->isSettled();
    if (!awaitFront(root))
      continue;
    if (context.isInterrupted())
      break;
    Candidate &front = *root.candidate;
    if (front.stage == Candidate::Stage::Judged && front.verdict->isNone()) {
      noteNoVerdict(front.verdict->reason);
      break;
    }
    if (llvm::Error error = follow(root, wasSettled))
      return error;
  }
  finish();
  record.stats.seconds +=
      std::chrono::duration<double>(Clock::now() - startTime).count();
  if (noVerdict)
    return llvm::createStringError(*noVerdict);
  return changed;
}

void SpeculativeSearch::start() {
  VersionRef base = host.getBest().getRef();
  tree.reset(context.startSearch(record, base));
  startErasures = tree.getRoot().state.erasures;
  // Its first candidate may have been built ahead, on this very module.
  if (std::unique_ptr<Candidate> ahead =
          lookAhead.takeFirstCandidate(record, base)) {
    SpeculationNode &root = tree.getRoot();
    if (ahead->chunk == root.state.search.peek())
      root.candidate = std::move(ahead);
    else
      context.getDrain().add(std::move(ahead));
  }
  lookAhead.drainStale(record.position, this);
}

bool SpeculativeSearch::awaitFront(SpeculationNode &root) {
  Candidate &front = *root.candidate;
  switch (front.stage) {
  case Candidate::Stage::Rendering:
    // Once rendered, it is judged by the next growth.
    if (!finishRendering(root, std::chrono::milliseconds(50)))
      host.showStatus(*this);
    return false;
  case Candidate::Stage::AwaitingJob:
    // Every job is held by a test of a candidate that went stale.
    noteNoVerdict(context.getDrain().waitAndReap());
    return false;
  case Candidate::Stage::Judging: {
    // A candidate that a worker renders waits to be taken in, and judged.
    auto timeout = std::chrono::milliseconds(tree.countRendering() ? 5 : 50);
    if (front.poll(context.getCache(), timeout))
      return true;
    host.showStatus(*this);
    return false;
  }
  case Candidate::Stage::Judged:
  case Candidate::Stage::Rejected:
    return true;
  }
  llvm_unreachable("unknown stage");
}

llvm::Error SpeculativeSearch::follow(SpeculationNode &root, bool wasSettled) {
  // The search goes on from the state that follows the verdict, planned
  // already when it was likely.
  Candidate &front = *root.candidate;
  bool keepIt = SearchContext::mayKeep(record, front, root.state);
  if (!wasSettled)
    context.recordOutcome(record, keepIt);
  VersionRef kept;
  if (keepIt) {
    if (llvm::Error error = keep(root.state, front))
      return error;
    kept = host.getBest().getRef();
    changed = true;
  }
  // A rewrite in place that is not kept gives the best module back.
  if (!keepIt)
    if (llvm::Error error = context.restoreBest(&front))
      return error;
  SearchState &from = root.state;
  (void)tree.descend(keepIt, [&] {
    return keepIt ? context.afterKeeping(record, from, front, kept)
                  : SearchContext::afterRejecting(from, front);
  });
  forgetFreed();
  lookAhead.drainStale(std::nullopt, this);
  return llvm::Error::success();
}

llvm::Error SpeculativeSearch::keep(const SearchState &from,
                                    Candidate &candidate) {
  CandidateBuilder &builder = context.getBuilder();
  if (!candidate.version.holdsModule()) {
    context.prepare(record, from.base.module);
    if (failed(builder.rebuild(record.reduction, from, candidate)))
      return llvm::createStringError(*builder.getFailure());
  }
  if (!candidate.version.hasBytes() && failed(builder.rerender(candidate)))
    return llvm::createStringError(*builder.getFailure());
  if (llvm::Error error = host.keep(record, candidate.version))
    return error;
  forgetFreed();
  return llvm::Error::success();
}

void SpeculativeSearch::finish() {
  // A search that stops early may leave a rewrite in place unjudged.
  if (llvm::Error error = context.restoreBest(tree.getRoot().candidate.get()))
    noteNoVerdict(llvm::toString(std::move(error)));
  // The verdicts of the path that was taken hold in later rounds too.
  record.erasures = std::move(tree.getRoot().state.erasures);
  context.recordNeeded(record.erasures, startErasures);
  tree.abandon();
  forgetFreed();
  const ModuleVersion &best = host.getBest();
  context.finishWith(record, best.getModule());
  if (!changed && !context.isInterrupted() && !noVerdict)
    record.fruitlessOn = best.getKey();
}

void SpeculativeSearch::forgetFreed() {
  context.forgetFreed(record, [&](Operation *module) {
    return module == host.getBest().getModule().getOperation() ||
           tree.holdsModule(module);
  });
}

void SpeculativeSearch::noteNoVerdict(std::optional<std::string> reason) {
  if (reason && !noVerdict && !context.isInterrupted())
    noVerdict = std::move(reason);
}

bool SpeculativeSearch::frontVerdictIsDue() const {
  const Candidate *front = tree.getRoot().candidate.get();
  return front && context.isVerdictDue(*front);
}

bool SpeculativeSearch::frontAwaitsVerdict() const {
  const Candidate *front = tree.getRoot().candidate.get();
  return front && front->stage == Candidate::Stage::Judging &&
         !isReady(front->pending, std::chrono::milliseconds(0));
}

//===----------------------------------------------------------------------===//
// Growing the tree of outcomes
//===----------------------------------------------------------------------===//

void SpeculativeSearch::startLikeliest() {
  // Jobs go to the likeliest candidates that wait for one, not to the one
  // built last: a job freed during a build may be the front's. A job shows
  // as free only once the verdict that freed it is visible, so the front is
  // looked at after the job.
  Judge &judge = context.getJudge();
  while (judge.getActive() < judge.getJobs()) {
    const Candidate *front = tree.getRoot().candidate.get();
    if (front && front->isDecided())
      return;
    SpeculationNode *waiting = tree.findLikeliestAwaiting();
    if (!waiting)
      return;
    // Where the front's verdict is due, it soon tells which branch a job
    // serves.
    if (waiting->likelihood < 1 && front && context.isVerdictDue(*front))
      return;
    context.startJudging(record.stats, *waiting->candidate);
  }
}

void SpeculativeSearch::grow() {
  unsigned jobs = context.getJudge().getJobs();
  uint64_t heldModules = context.getModuleBudget();
  // A verdict that is in decides which candidates are worth a job; it is
  // followed first, or a job could go to a candidate it just ruled out.
  auto frontDecided = [&] {
    const Candidate *front = tree.getRoot().candidate.get();
    return front && front->isDecided();
  };
  auto countHeld = [&] {
    return tree.countHeldModules() + lookAhead.countHeldModules();
  };
  if (frontDecided())
    return;
  finishRendered();
  startLikeliest();
  // One candidate more than jobs is built ahead, so that the next one is
  // ready when a test ends; each rendering holds a module, within the
  // budget. While the best module is lent to a rewrite in place, nothing is
  // built beside it.
  while (tree.countUnsettled() <= jobs && tree.countCandidates() <= 2 * jobs &&
         tree.countRendering() <= heldModules && !context.hasFailed() &&
         !context.isBestLent()) {
    std::optional<Spot> spot = findSpot();
    if (!spot || !context.pays(spot->likelihood))
      return;
    // On a large module, the front's module is a large share of one
    // already: nothing is built beside it.
    if (spot->node != &tree.getRoot() && context.isLarge(getBase(*spot)))
      return;
    // A kept branch needs its parent's module; one that was dropped is built
    // again within the budget, or once the branch is certain.
    bool needsModule =
        spot->kept && !spot->parent->candidate->version.holdsModule();
    if (spot->likelihood < 1 && needsModule && countHeld() >= heldModules)
      return;
    SpeculationNode *planned = plan(*spot);
    if (!planned)
      return;
    SpeculationNode &node = *planned;
    std::optional<Chunk> chunk = node.state.search.peek();
    if (!chunk)
      continue;
    context.prepare(record, node.state.base.module);
    node.candidate =
        context.build(record, node.state, *chunk, /*mayRenderAside=*/true,
                      /*mayRewriteInPlace=*/&node == &tree.getRoot());
    // Beyond the budget, only its file is kept once it is written.
    if (&node != &tree.getRoot() && countHeld() > heldModules)
      dropModule(*node.candidate);
    // May drain branches, this one among them.
    finishRendered();
    startLikeliest();
    // The verdict may have come during the build: it decides what to build.
    if (frontDecided())
      return;
  }
}

void SpeculativeSearch::collectSpots(SpeculationNode &node,
                                     std::optional<Spot> &best) {
  auto offer = [&](Spot spot) {
    if (!best || spot.likelihood > best->likelihood)
      best = spot;
  };
  Candidate *candidate = node.candidate.get();
  if (!candidate) {
    if (!node.state.search.done())
      offer({nullptr, false, &node, node.likelihood});
    return;
  }
  double keepOdds = context.getKeepOdds();
  for (bool kept : {false, true}) {
    // A kept branch starts from the candidate's module, which is the
    // worker's while it renders.
    if (kept && candidate->isRendering())
      continue;
    double likelihood = node.likelihood;
    if (candidate->isSettled()) {
      if (SearchContext::mayKeep(record, *candidate, node.state) != kept)
        continue;
    } else {
      likelihood *= kept ? keepOdds : 1 - keepOdds;
    }
    if (std::unique_ptr<SpeculationNode> &child = node.child(kept))
      collectSpots(*child, best);
    else if (kept || node.state.search.peek(1))
      offer({&node, kept, nullptr, likelihood});
  }
}

std::optional<SpeculativeSearch::Spot> SpeculativeSearch::findSpot() {
  std::optional<Spot> best;
  collectSpots(tree.getRoot(), best);
  return best;
}

LogicalResult SpeculativeSearch::restoreModule(SpeculationNode &node) {
  if (node.candidate->version.holdsModule())
    return success();
  context.prepare(record, node.state.base.module);
  return context.getBuilder().rebuild(record.reduction, node.state,
                                      *node.candidate);
}

VersionRef SpeculativeSearch::getBase(const Spot &spot) const {
  if (spot.node)
    return spot.node->state.base;
  if (spot.kept)
    return spot.parent->candidate->version.getRef();
  return spot.parent->state.base;
}

SpeculationNode *SpeculativeSearch::plan(const Spot &spot) {
  if (spot.node)
    return spot.node;
  SpeculationNode &parent = *spot.parent;
  if (spot.kept && failed(restoreModule(parent)))
    return nullptr;
  auto child = std::make_unique<SpeculationNode>();
  child->likelihood = spot.likelihood;
  if (spot.kept) {
    Candidate &candidate = *parent.candidate;
    child->state = context.afterKeeping(record, parent.state, candidate,
                                        candidate.version.getRef());
  } else {
    child->state =
        SearchContext::afterRejecting(parent.state, *parent.candidate);
  }
  parent.child(spot.kept) = std::move(child);
  return parent.child(spot.kept).get();
}

void SpeculativeSearch::dropModule(Candidate &candidate) {
  if (candidate.isRendering()) {
    candidate.dropOnceRendered = true;
    return;
  }
  candidate.version.drop();
  forgetFreed();
}

void SpeculativeSearch::finishRendered() {
  tree.forEachNode([&](SpeculationNode &node) {
    (void)finishRendering(node, std::chrono::milliseconds(0));
  });
}

bool SpeculativeSearch::finishRendering(SpeculationNode &node,
                                        std::chrono::milliseconds timeout) {
  Candidate *candidate = node.candidate.get();
  if (!candidate || !candidate->isRendering())
    return true;
  if (!context.getBuilder().finishRendering(record.reduction, node.state,
                                            *candidate, record.stats, timeout))
    return false;
  // The branch planned for a rejection took it for a test's, which rules
  // out larger erasures; one that did not verify or changed nothing rules
  // out none.
  if (candidate->stage == Candidate::Stage::Rejected && candidate->erased)
    tree.prune(std::move(node.ifRejected));
  return true;
}

//===----------------------------------------------------------------------===//
// Where the search may end, for the look-ahead
//===----------------------------------------------------------------------===//

double SpeculativeSearch::chanceFruitless(const SpeculationNode *node) const {
  double rejectOdds = 1 - record.odds.get();
  double chance = 1;
  // Along the rejections planned already, then the chunks beyond them.
  for (;; node = node->ifRejected.get()) {
    if (!node->state.search.peek())
      return chance;
    const Candidate *candidate = node->candidate.get();
    if (candidate && candidate->isSettled()) {
      if (SearchContext::mayKeep(record, *candidate, node->state))
        return 0;
    } else {
      chance *= rejectOdds;
    }
    if (!node->ifRejected)
      break;
  }
  for (size_t ahead = 1; node->state.search.peek(ahead); ++ahead) {
    chance *= rejectOdds;
    // A long search ahead leaves no chance worth a build.
    if (!context.pays(chance))
      return 0;
  }
  return chance;
}

void SpeculativeSearch::collectEnds(
    llvm::SmallVectorImpl<SearchEnd> &ends) const {
  collectEnds(tree.getRoot(), 1, ends);
}

void SpeculativeSearch::collectEnds(
    const SpeculationNode &node, double pathChance,
    llvm::SmallVectorImpl<SearchEnd> &ends) const {
  const Candidate *candidate = node.candidate.get();
  if (!candidate || pathChance <= 0)
    return;
  double keepChance = record.odds.get();
  if (candidate->isSettled())
    keepChance = SearchContext::mayKeep(record, *candidate, node.state) ? 1 : 0;
  // The search ends on the candidate's module if it is kept and nothing
  // after it.
  if (candidate->version.holdsModule() && node.ifKept)
    ends.push_back(
        {candidate->version.getRef(),
         pathChance * keepChance * chanceFruitless(node.ifKept.get())});
  if (node.ifKept)
    collectEnds(*node.ifKept, pathChance * keepChance, ends);
  if (node.ifRejected)
    collectEnds(*node.ifRejected, pathChance * (1 - keepChance), ends);
}
