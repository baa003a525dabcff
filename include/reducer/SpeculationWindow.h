//===- SpeculationWindow.h - Candidates judged ahead of time ----*- C++ -*-===//
//
// Candidates are judged ahead of the first, each built on the outcome
// expected for the one before it: kept when the last candidate was kept (a
// reduction often frees more of the same), rejected otherwise. A wrong guess
// makes the rest of the window stale, so the window starts at one candidate
// and doubles with each right guess, up to the number of jobs. Stale
// candidates whose judgements still run are drained: kept alive until their
// verdict comes, which still goes into the cache.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_SPECULATIONWINDOW_H
#define KELVO_REDUCER_SPECULATIONWINDOW_H

#include "reducer/CandidateBuilder.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::reducer {

/// The candidates built ahead in search order, oldest first.
class SpeculationWindow {
public:
  /// A window of at most `jobs` candidates; `cache` takes the verdicts of
  /// drained candidates.
  SpeculationWindow(unsigned jobs, VerdictCache &cache)
      : jobs(jobs), cache(cache) {}
  /// Waits for the judgements still running: they refer to test cases here.
  ~SpeculationWindow();

  /// Returns whether to build another candidate while `active` judgements
  /// run: the window is below its width, a job is free, and the answer of a
  /// lone candidate is not known already (which settles it first).
  bool wantsMore(unsigned active) const;

  /// Returns the state the next candidate is built on: the one that follows
  /// the newest candidate, or `current` when the window is empty.
  const SearchState &nextBase(const SearchState &current) const;

  /// Returns whether the next candidate is expected to be kept, when its
  /// answer is not known at once.
  bool expectsKept() const { return lastKept; }

  /// Appends `candidate`, whose `next` state is set.
  void push(std::unique_ptr<Candidate> candidate);

  bool empty() const { return window.empty(); }
  size_t size() const { return window.size(); }
  Candidate &front() { return *window.front(); }

  /// Removes the oldest candidate, which was `kept` or not: a right guess
  /// widens the window, a wrong one drains the rest of it.
  std::unique_ptr<Candidate> resolveFront(bool kept);

  /// Drains every candidate and starts afresh: one candidate wide, expecting
  /// a rejection.
  void abandon();

  /// Records the verdicts of drained candidates that are ready. Returns the
  /// reason of the first that came without a verdict.
  std::optional<std::string> reapDrained();

  /// Waits a little for a drained judgement to finish, then reaps.
  std::optional<std::string> waitForDrained();

private:
  unsigned jobs;
  VerdictCache &cache;
  std::deque<std::unique_ptr<Candidate>> window;
  std::vector<std::unique_ptr<Candidate>> drained;
  unsigned ahead = 1;
  bool lastKept = false;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_SPECULATIONWINDOW_H
