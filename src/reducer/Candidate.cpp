//===- Candidate.cpp - One candidate of a search, stage by stage ----------===//

#include "reducer/Candidate.h"

#include "llvm/Support/ErrorHandling.h"

using namespace kelvo;
using namespace kelvo::reducer;

// Moves a candidate from rendering through waiting and judging to a verdict, or to rejection. A
// cached answer settles it at once, a running test of the same key is joined, and polling collects
// the verdict and records it for later candidates.
Candidate::~Candidate() {
  // A worker may still be reading the module, so this blocks until its rendering is done before
  // the members are destroyed.
  if (rendering.valid())
    version.setVerified(rendering.get().valid);
}

bool Candidate::mayBeInteresting() const {
  switch (stage) {
  case Stage::Rejected:
    return false;
  case Stage::Judged:
    return verdict->isInteresting();
  case Stage::Rendering:
  case Stage::AwaitingJob:
  case Stage::Judging:
    return true;
  }
  llvm_unreachable("unknown stage");
}

bool Candidate::isDecided() const {
  switch (stage) {
  case Stage::Rendering:
  case Stage::AwaitingJob:
    return false;
  case Stage::Judging:
    // True here only means that the verdict can be fetched; the stage stays Judging until `poll`
    // takes it.
    return isReady(pending, std::chrono::milliseconds(0));
  case Stage::Judged:
  case Stage::Rejected:
    return true;
  }
  llvm_unreachable("unknown stage");
}

bool Candidate::poll(VerdictCache &cache, std::chrono::milliseconds timeout) {
  switch (stage) {
  case Stage::Rendering:
  case Stage::AwaitingJob:
    return false;
  case Stage::Judged:
  case Stage::Rejected:
    return true;
  case Stage::Judging:
    break;
  }
  if (!isReady(pending, timeout))
    return false;
  verdict = pending.get();
  pending = {};
  stage = Stage::Judged;
  // A verdict of none is not recorded, so it cannot answer for later candidates with this key.
  if (!verdict->isNone())
    cache.record(getVerdictKey(), *verdict);
  return true;
}

bool Candidate::answerFrom(VerdictCache &cache) {
  if (std::optional<bool> known = cache.lookup(getVerdictKey())) {
    verdict = Verdict::of(*known);
    stage = Stage::Judged;
    return true;
  }
  // The same bytes built on another guess wait for the same judgement.
  if (std::optional<PendingVerdict> running =
          cache.lookupPending(getVerdictKey())) {
    pending = running->verdict;
    testStarted = running->started;
    stage = Stage::Judging;
    return true;
  }
  return false;
}

ContentKey Candidate::getVerdictKey() const {
  // The pipeline is part of the key, so equal bytes under different pipelines do not share a
  // verdict.
  return pipeline ? keyUnderPipeline(version.getKey(), *pipeline)
                  : version.getKey();
}

std::optional<std::string> Candidate::getPipelineText() const {
  if (!pipeline)
    return std::nullopt;
  return *pipeline;
}
