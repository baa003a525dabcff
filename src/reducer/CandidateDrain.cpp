//===- CandidateDrain.cpp - Candidates whose verdicts only the cache wants ===//

#include "reducer/CandidateDrain.h"

#include "llvm/ADT/STLExtras.h"

#include <thread>

using namespace kelvo;
using namespace kelvo::reducer;

CandidateDrain::~CandidateDrain() {
  for (auto &candidate : drained)
    if (candidate->stage == Candidate::Stage::Judging)
      candidate->pending.wait();
}

void CandidateDrain::add(std::unique_ptr<Candidate> candidate) {
  if (!candidate)
    return;
  switch (candidate->stage) {
  case Candidate::Stage::Rendering:
    // The worker that renders it must be done with its module before it
    // goes; the main thread does not wait for that.
    drained.push_back(std::move(candidate));
    return;
  case Candidate::Stage::Judging:
    // Only the file matters to the test still running.
    candidate->version.drop();
    drained.push_back(std::move(candidate));
    return;
  case Candidate::Stage::AwaitingJob:
  case Candidate::Stage::Judged:
  case Candidate::Stage::Rejected:
    return;
  }
}

std::optional<std::string> CandidateDrain::reap() {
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

std::optional<std::string> CandidateDrain::waitAndReap() {
  // A worker may still be counted as active for a moment after its verdict
  // is out. Only a judgement holds a job; a candidate still rendering holds
  // none.
  auto judged = llvm::find_if(drained, [](const auto &candidate) {
    return candidate->stage == Candidate::Stage::Judging;
  });
  if (judged == drained.end())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  else
    (void)isReady((*judged)->pending, std::chrono::milliseconds(50));
  return reap();
}
