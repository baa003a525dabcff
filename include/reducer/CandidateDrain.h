//===- CandidateDrain.h - Candidates only the cache wants -------*- C++ -*-===//
//
// A candidate off the path the verdicts chose, or built ahead for a search
// that started elsewhere, may still be judged or rendered. It is kept here
// until its test ends, so that its verdict still goes into the cache, or
// until the worker that renders it is done with its module.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_CANDIDATEDRAIN_H
#define KELVO_REDUCER_CANDIDATEDRAIN_H

#include "reducer/Candidate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::reducer {

/// The candidates that are no longer wanted but for their verdicts.
class CandidateDrain {
public:
  /// `cache` takes the verdicts; it must outlive the drain.
  explicit CandidateDrain(VerdictCache &cache) : cache(cache) {}
  CandidateDrain(const CandidateDrain &) = delete;
  CandidateDrain &operator=(const CandidateDrain &) = delete;
  /// Waits for the judgements still running: they refer to test cases here.
  ~CandidateDrain();

  /// Takes `candidate`, if any: one still rendering is kept until it is
  /// rendered, and then dropped unjudged; one being judged keeps only its
  /// file; any other is dropped at once.
  void add(std::unique_ptr<Candidate> candidate);

  /// Records the verdicts that are ready and lets those candidates go.
  /// Returns the reason of the first that came without a verdict.
  std::optional<std::string> reap();

  /// Waits a little for a judgement here to finish, then reaps.
  std::optional<std::string> waitAndReap();

private:
  VerdictCache &cache;
  std::vector<std::unique_ptr<Candidate>> drained;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_CANDIDATEDRAIN_H
