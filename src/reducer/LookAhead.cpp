//===- LookAhead.cpp - Candidates judged ahead of their search ------------===//

#include "reducer/LookAhead.h"

#include "reducer/SpeculativeSearch.h"

#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/ScopeExit.h"
#include "llvm/ADT/SmallVector.h"

#include <algorithm>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

LookAhead::LookAhead(SearchContext &context, const ModuleVersion &best,
                     const RoundState &rounds)
    : context(context), best(best), rounds(rounds),
      firstCandidates(context.getDrain()) {}

//===----------------------------------------------------------------------===//
// Beside the input's test
//===----------------------------------------------------------------------===//

void LookAhead::buildBesideInput() {
  // A candidate that does not verify ends such a run, which must first tell
  // whether the input is interesting.
  if (context.isAbortingOnInvalid())
    return;
  for (size_t index = 0; index < context.getNumReductions() &&
                         !context.isInterrupted() && !context.hasFailed();
       ++index) {
    ReductionRecord &record = context.getRecord(index);
    if (record.reduction.isOneShot() ||
        !context.wouldSearch(record, best.getRef()))
      continue;
    bool deferred = false;
    Candidate *candidate = buildFirstCandidate(record, best.getRef(),
                                               /*startNow=*/false, &deferred);
    // Its search will rewrite the module in place: what follows it may not
    // start on the input.
    if (deferred)
      return;
    if (candidate)
      holdWithinBudget(*candidate);
    // A search of one match ends where its candidate cannot be kept; one of
    // none at once.
    if (candidate && !(candidate->stage == Candidate::Stage::Rejected &&
                       candidate->chunk.size() == 1))
      return;
  }
}

void LookAhead::judgeBesideInput() {
  Judge &judge = context.getJudge();
  if (context.getNumReductions() == 0 || judge.getActive() >= judge.getJobs())
    return;
  // Judging ahead follows the reductions after one; the round's first
  // reduction's candidate is judged once, with what follows it on its module.
  size_t first = 0;
  if (!judgedFirstBesideInput) {
    judgedFirstBesideInput = true;
    ReductionRecord &record = context.getRecord(first);
    if (!record.reduction.isOneShot() &&
        context.wouldSearch(record, best.getRef()))
      (void)judgeWithChain(first, first, best.getRef(), /*likelihood=*/1,
                           /*depth=*/0);
  }
  judgeOn(first, first, best.getRef(), /*likelihood=*/1, /*depth=*/0);
}

//===----------------------------------------------------------------------===//
// While a search runs
//===----------------------------------------------------------------------===//

void LookAhead::judgeFollowing(const SpeculativeSearch &searching) {
  Judge &judge = context.getJudge();
  unsigned jobs = judge.getJobs();
  if (jobs < 2 || judge.getActive() >= jobs)
    return;
  // Nothing is built beside a rewrite in place of the best module.
  if (context.isBestLent())
    return;
  search = &searching;
  llvm::scope_exit forget([&] { search = nullptr; });
  // Only while the search waits for its front candidate's test: a search
  // that goes on at once may soon tell where it ends.
  if (!frontAwaitsVerdict())
    return;
  // The search may end on the best module, or on the module of any
  // candidate in the tree that is kept with nothing after it; the likeliest
  // ends first.
  llvm::SmallVector<SearchEnd> ends;
  ends.push_back({best.getRef(), searching.chanceFruitless()});
  searching.collectEnds(ends);
  llvm::stable_sort(ends, [](const SearchEnd &a, const SearchEnd &b) {
    return a.chance > b.chance;
  });
  size_t index = searching.getRecord().position;
  for (const SearchEnd &end : ends) {
    if (judge.getActive() >= jobs)
      return;
    if (end.chance > 0 || end.version.module == best.getModule())
      judgeOn(index, index, end.version, end.chance, /*depth=*/0);
  }
}

std::unique_ptr<Candidate>
LookAhead::takeFirstCandidate(const ReductionRecord &record,
                              const VersionRef &base) {
  return firstCandidates.take(record.position, base);
}

void LookAhead::drainStale(std::optional<size_t> position,
                           const SpeculativeSearch *searching) {
  firstCandidates.drainStale(position, [&](Operation *module) {
    return module == best.getModule().getOperation() ||
           (searching && searching->holdsModule(module));
  });
}

bool LookAhead::frontAwaitsVerdict() const {
  // Before the search, the input's verdict is the front's.
  if (inputVerdict)
    return !isReady(*inputVerdict, std::chrono::milliseconds(0));
  return search && search->frontAwaitsVerdict() && !search->frontVerdictIsDue();
}

unsigned LookAhead::countAllHeldModules() const {
  return (search ? search->countHeldModules() : 0) +
         firstCandidates.countHeldModules();
}

std::optional<size_t> LookAhead::reductionAfter(size_t index,
                                                size_t position) const {
  size_t size = context.getNumReductions();
  auto isOneShot = [&](size_t at) {
    return context.getRecord(at).reduction.isOneShot();
  };
  bool oneShot = isOneShot(index);
  if (position < size)
    return isOneShot(position) == oneShot ? std::optional<size_t>(position)
                                          : std::nullopt;
  // Past the end of a round come the next round, which runs only once this
  // one kept a change, or the one-shot reductions.
  bool kept = rounds.keptChange;
  if (oneShot || (kept && rounds.maxRounds && rounds.round >= rounds.maxRounds))
    return std::nullopt;
  size_t next = position - size;
  if (next >= index && kept)
    return std::nullopt;
  if (isOneShot(next) == kept)
    return std::nullopt;
  return next;
}

void LookAhead::judgeOn(size_t searching, size_t index, const VersionRef &base,
                        double likelihood, unsigned depth) {
  // Beside a search's front on a large module, nothing is built ahead.
  if (context.isLarge(base))
    return;
  Judge &judge = context.getJudge();
  unsigned jobs = judge.getJobs();
  // Held by value: the chain below adds entries, which may move them.
  size_t upTo =
      std::max(judgedUpTo.try_emplace(base.key, index).first->second, index);
  // Each reduction on the way keeps something, which makes a verdict further
  // on useless, about as often as not.
  for (size_t position = index + 1; position <= upTo; ++position)
    if (reductionAfter(index, position))
      likelihood /= 2;
  // A module judged ahead is the base of the chain below it, within the
  // phase of its reduction.
  size_t size = context.getNumReductions();
  size_t end = depth ? size : 2 * size;
  // A verdict on the front that comes in meanwhile is followed first: the
  // builds here would hold it up.
  while (judge.getActive() < jobs && upTo + 1 < end &&
         context.pays(likelihood) && frontAwaitsVerdict() &&
         !context.hasFailed()) {
    std::optional<size_t> next = reductionAfter(index, ++upTo);
    if (next && context.wouldSearch(context.getRecord(*next), base) &&
        judgeWithChain(searching, *next, base, likelihood, depth))
      likelihood /= 2;
  }
  judgedUpTo[base.key] = upTo;
}

bool LookAhead::judgeWithChain(size_t searching, size_t index,
                               const VersionRef &base, double likelihood,
                               unsigned depth) {
  ReductionRecord &record = context.getRecord(index);
  Candidate *candidate = buildFirstCandidate(record, base, /*startNow=*/true);
  if (!candidate)
    return false;
  judgeRejections(record, base, *candidate, likelihood);
  // Where it may be kept, the next reductions' first candidates on its
  // module are judged too, so that a run of keeps by one reduction after
  // another needs fewer test times than keeps, while clones of it fit the
  // memory budget. The chain never reaches the reduction being searched,
  // which keeps its index: from a reduction of the next round it would.
  bool mayChain = depth + 1 + countAllHeldModules() < context.getModuleBudget();
  bool passesSearched = index < searching &&
                        record.reduction.isOneShot() ==
                            context.getRecord(searching).reduction.isOneShot();
  if (mayChain && !passesSearched && candidate->version.holdsModule() &&
      candidate->mayBeInteresting())
    judgeOn(searching, index, candidate->version.getRef(),
            likelihood * record.odds.get(), depth + 1);
  holdWithinBudget(*candidate);
  return candidate->stage == Candidate::Stage::Judging;
}

void LookAhead::judgeRejections(ReductionRecord &record, const VersionRef &base,
                                const Candidate &first, double likelihood) {
  // Where the first candidate is rejected, the search goes on on the same
  // module: the chunks it tries next need no verdict to be planned, only
  // the rejections before them, and are judged beside the first. Each is
  // built again by the search that reaches it, which finds its verdict in
  // the cache. A path of candidates that cannot be kept, which need no
  // job, ends after as many builds as there are jobs.
  Judge &judge = context.getJudge();
  double rejectOdds = 1 - record.odds.get();
  unsigned builds = 0;
  auto mayGoOn = [&] {
    return builds < judge.getJobs() && judge.getActive() < judge.getJobs() &&
           context.pays(likelihood) && frontAwaitsVerdict() &&
           !context.hasFailed();
  };
  auto rejected = [&](const Candidate &candidate) {
    // One that may still be kept is kept with the odds; one known to be
    // interesting ends the path.
    if (!candidate.isSettled())
      likelihood *= rejectOdds;
    return !candidate.isSettled() || !candidate.mayBeInteresting();
  };
  // On a large module the first candidate is a large share of one already.
  if (!rejected(first) || !mayGoOn() || context.isLarge(base))
    return;
  SearchState state = context.startSearch(record, base);
  if (!(state.search.peek() == first.chunk))
    return;
  state = SearchContext::afterRejecting(state, first);
  while (mayGoOn()) {
    std::optional<Chunk> chunk = state.search.peek();
    if (!chunk)
      return;
    context.prepare(record, base.module);
    std::unique_ptr<Candidate> candidate = context.build(record, state, *chunk);
    ++builds;
    if (candidate->stage == Candidate::Stage::AwaitingJob)
      context.startJudging(record.stats, *candidate);
    bool goesOn = rejected(*candidate);
    state = SearchContext::afterRejecting(state, *candidate);
    // Its verdict reaches the search through the cache.
    context.getDrain().add(std::move(candidate));
    if (!goesOn)
      return;
  }
}

Candidate *LookAhead::buildFirstCandidate(ReductionRecord &record,
                                          const VersionRef &base, bool startNow,
                                          bool *deferred) {
  if (Candidate *ahead = firstCandidates.find(record.position, base)) {
    if (startNow && ahead->stage == Candidate::Stage::AwaitingJob)
      context.startJudging(record.stats, *ahead);
    return ahead;
  }
  SearchState state = context.startSearch(record, base);
  std::optional<Chunk> all = state.search.peek();
  if (!all)
    return nullptr;
  // A clone of the whole of a large module, with a pass's tables, would
  // hold about two modules beside the best one; its search rewrites it in
  // place instead.
  if (context.rewritesLargeModule(record, state, *all)) {
    if (deferred)
      *deferred = true;
    return nullptr;
  }
  std::unique_ptr<Candidate> candidate = context.build(record, state, *all);
  if (startNow && candidate->stage == Candidate::Stage::AwaitingJob)
    context.startJudging(record.stats, *candidate);
  // What cannot be kept needs no module.
  if (!candidate->mayBeInteresting())
    candidate->version.drop();
  return firstCandidates.add(record.position, base, std::move(candidate));
}

void LookAhead::holdWithinBudget(Candidate &candidate) {
  // Beyond the budget, only its file is kept for its search; the module is
  // built again if it is kept.
  if (candidate.version.holdsModule() &&
      countAllHeldModules() > context.getModuleBudget())
    candidate.version.drop();
}
