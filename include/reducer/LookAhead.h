//===- LookAhead.h - Candidates judged ahead of their search ----*- C++ -*-===//
//
// Jobs that a search leaves idle while it waits for a test judge what comes
// after it: the first candidate of each following reduction, on every module
// the search may end on, the likeliest first, and on such a candidate's
// module the first candidates of the reductions after that one, a chain as
// long as its odds pay for the builds and its clones fit the budget. While
// the input's own test runs, the first candidates of the round are built on
// the input, and judged beside it once it has run long. Each waits in the
// store of first candidates for the search that starts on its module; its
// verdict goes into the cache as it comes.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_LOOKAHEAD_H
#define KELVO_REDUCER_LOOKAHEAD_H

#include "reducer/FirstCandidates.h"
#include "reducer/SearchContext.h"

#include "llvm/ADT/DenseMap.h"

#include <future>
#include <memory>
#include <optional>
#include <string>

namespace kelvo::reducer {

class SpeculativeSearch;

/// Where the rounds stand, which decides what runs after a search.
struct RoundState {
  /// Rounds over all reductions at most; 0 means until nothing changes.
  unsigned maxRounds = 0;
  /// The round that runs, from 1.
  unsigned round = 0;
  /// Whether the pass over the reductions running now kept a change.
  bool keptChange = false;
};

/// Everything judged ahead of the search that needs it.
class LookAhead {
public:
  /// `best` is the best module, `rounds` where the rounds stand; both and
  /// `context` must outlive the look-ahead.
  LookAhead(SearchContext &context, const ModuleVersion &best,
            const RoundState &rounds);
  LookAhead(const LookAhead &) = delete;
  LookAhead &operator=(const LookAhead &) = delete;

  //===--------------------------------------------------------------------===//
  // Beside the input's test
  //===--------------------------------------------------------------------===//

  /// Sets the verdict of the input's test, which runs, or none once it is
  /// in; until then, the input's verdict is the one the search waits for.
  void setInputVerdict(std::optional<std::shared_future<Verdict>> verdict) {
    inputVerdict = std::move(verdict);
  }

  /// While the input's test runs, builds the first candidates of the round
  /// on the input for their searches, as if it were interesting: each
  /// reduction's in turn while the one before is sure to end its search on
  /// the input. They are judged beside the input only as
  /// `judgeBesideInput` judges candidates.
  void buildBesideInput();

  /// Judges the first candidates of the round on the input, as if it were
  /// interesting, on the jobs its test leaves.
  void judgeBesideInput();

  //===--------------------------------------------------------------------===//
  // While a search runs
  //===--------------------------------------------------------------------===//

  /// Forgets which modules were judged ahead up to which reduction, as a
  /// round starts.
  void startRound() { judgedUpTo.clear(); }

  /// On jobs that `search` leaves idle while its front's test runs, judges
  /// the first candidate of the reductions after it as they would start
  /// where it may end, the nearest first while that pays.
  void judgeFollowing(const SpeculativeSearch &search);

  /// Takes the first candidate of the reduction of `record` built ahead on
  /// `base`, or returns null.
  std::unique_ptr<Candidate> takeFirstCandidate(const ReductionRecord &record,
                                                const VersionRef &base);

  /// Drains the first candidates built ahead for the reduction at
  /// `position`, or for none with `std::nullopt`, and those built on a
  /// module that is gone: neither the best module nor one in the tree of
  /// `search`, if any.
  void drainStale(std::optional<size_t> position,
                  const SpeculativeSearch *search);

  /// Records the verdicts that came in on first candidates. Returns the
  /// reason of the first test that gave no verdict.
  std::optional<std::string> recordVerdicts() {
    return firstCandidates.recordVerdicts(context.getCache());
  }

  /// Drains every first candidate.
  void drainAll() { firstCandidates.drainAll(); }

  /// Returns how many modules the first candidates hold.
  unsigned countHeldModules() const {
    return firstCandidates.countHeldModules();
  }

private:
  /// Returns whether the verdict that the search waits for, the input's or
  /// its front candidate's, is not in yet.
  bool frontAwaitsVerdict() const;
  /// Returns how many modules the candidates built ahead hold, in the tree
  /// of the search (its root's not counted) and among the first candidates.
  unsigned countAllHeldModules() const;

  /// Returns the reduction that runs at `position` of the order that
  /// follows the one at `index`: the rest of its round, from `index` on,
  /// then the next round or the one-shot reductions, from the number of
  /// reductions on. Nothing where the reduction there does not run.
  std::optional<size_t> reductionAfter(size_t index, size_t position) const;
  /// Judges ahead for the reductions after the one at `index` on `base`,
  /// reached with `likelihood`, while the one at `searching` is searched;
  /// `base` lies `depth` candidates judged ahead below where that search
  /// may end.
  void judgeOn(size_t searching, size_t index, const VersionRef &base,
               double likelihood, unsigned depth);
  /// Judges the first candidate of the reduction at `index` on `base`
  /// ahead as `judgeOn` does, and the chain of the reductions after it on
  /// its module; returns whether its test runs.
  bool judgeWithChain(size_t searching, size_t index, const VersionRef &base,
                      double likelihood, unsigned depth);
  /// Judges the candidates that the search of the reduction of `record` on
  /// `base` tries after `first`, its first candidate, reached with
  /// `likelihood`, while each one before them is rejected.
  void judgeRejections(ReductionRecord &record, const VersionRef &base,
                       const Candidate &first, double likelihood);
  /// Returns the first candidate of the reduction of `record` on `base`,
  /// built now unless it was built ahead before, and, with `startNow`,
  /// starts judging it unless its verdict is known or pending. Returns null
  /// where the reduction has no match there, or where its search is to
  /// rewrite the module in place, which `deferred` then tells.
  Candidate *buildFirstCandidate(ReductionRecord &record,
                                 const VersionRef &base, bool startNow,
                                 bool *deferred = nullptr);
  /// Drops the module of `candidate`, a first candidate, where the
  /// candidates built ahead hold more than the budget allows.
  void holdWithinBudget(Candidate &candidate);

  SearchContext &context;
  const ModuleVersion &best;
  const RoundState &rounds;
  FirstCandidates firstCandidates;
  /// Per module, the last reduction whose first candidate on it was judged
  /// ahead of its turn.
  llvm::DenseMap<ContentKey, size_t, ContentKeyInfo> judgedUpTo;
  /// The input's verdict while its test runs.
  std::optional<std::shared_future<Verdict>> inputVerdict;
  /// Whether the round's first candidate was judged beside the input.
  bool judgedFirstBesideInput = false;
  /// The search that judging ahead serves, while it does.
  const SpeculativeSearch *search = nullptr;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_LOOKAHEAD_H
