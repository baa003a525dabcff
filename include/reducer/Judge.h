//===- Judge.h - Deciding whether a candidate is interesting ----*- C++ -*-===//
//
// The reducer asks a judge whether each candidate is still interesting and
// goes on building candidates while the answers come. A judge may also give
// no verdict, when the test could not tell (its launcher kept failing, the
// run was interrupted); the reducer then stops with the judge's reason
// rather than take the silence for an answer.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_JUDGE_H
#define KELVO_REDUCER_JUDGE_H

#include "llvm/ADT/StringRef.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <string>

namespace kelvo {
class TestCase;
} // namespace kelvo

namespace kelvo::reducer {

/// A judge's answer on one candidate.
struct Verdict {
  enum Kind { Interesting, Uninteresting, None };
  Kind kind = None;
  /// Why there is no verdict, for `None`.
  std::string reason;
  /// Whether the test ran out of time, which makes it `Uninteresting`.
  bool timedOut = false;

  /// Returns the verdict that `interesting` states.
  static Verdict of(bool interesting) {
    return {interesting ? Interesting : Uninteresting, {}};
  }
  /// Returns the verdict on a test that ran out of time.
  static Verdict outOfTime() { return {Uninteresting, {}, /*timedOut=*/true}; }
  /// Returns no verdict, for `reason`.
  static Verdict none(std::string reason) { return {None, std::move(reason)}; }

  bool isInteresting() const { return kind == Interesting; }
  bool isNone() const { return kind == None; }
};

/// Answers "is this candidate interesting?", for several candidates at once.
class Judge {
public:
  virtual ~Judge();

  /// Starts judging `candidate`, whose file must already be on disk, the
  /// test given `pipeline` as the pass pipeline to apply when the run
  /// reduces one (see PipelineArguments.h). The test case must stay alive
  /// and untouched until the verdict is ready.
  virtual std::shared_future<Verdict>
  submit(TestCase &candidate, std::optional<std::string> pipeline) = 0;

  /// Judges `candidate` on the calling thread, likewise.
  virtual Verdict judgeNow(TestCase &candidate,
                           std::optional<llvm::StringRef> pipeline) = 0;

  /// Returns how many candidates may be judged at once (at least 1).
  virtual unsigned getJobs() const = 0;

  /// Returns how many judgements are running or waiting to run.
  virtual unsigned getActive() const = 0;

  /// Returns how many active judgements are known to run, rather than wait
  /// in a queue; all of them unless the judge knows better.
  virtual unsigned getRunning() const { return getActive(); }

  /// Returns whether judgements wait in a queue outside this process, such
  /// as a cluster's.
  virtual bool isQueued() const { return false; }

  /// Returns how many judgements `submit` has started.
  virtual uint64_t getStarted() const = 0;

  /// Stops the judgements still running as far as it can, after an
  /// interrupt, waiting a little for them; their verdicts no longer matter.
  virtual void cancelAll() {}

  /// Returns whether tests have a time limit, after which they count as not
  /// interesting.
  virtual bool hasTimeLimit() const { return false; }

  /// Returns how many tests ran out of time. A judge with a time limit also
  /// marks each such verdict (`Verdict::outOfTime`): with several jobs, the
  /// reducer tells by the mark whether the input's own test ran out.
  virtual uint64_t getTimeouts() const { return 0; }
  /// Returns the seconds that the judgements `submit` started have run,
  /// summed over them, or 0 when the judge does not measure them.
  virtual double getBusySeconds() const { return 0; }
};

/// Returns whether `result`, a future, is ready, waiting at most `timeout`.
template <typename Future>
bool isReady(const Future &result, std::chrono::milliseconds timeout) {
  return result.wait_for(timeout) == std::future_status::ready;
}

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_JUDGE_H
