//===- PipelineRound.cpp - One round over the pass pipeline -----*- C++ -*-===//

#include "reducer/PipelineRound.h"

#include <chrono>

using namespace kelvo;
using namespace kelvo::reducer;

// Runs one round that tries smaller pass pipelines on the best module, judging several ahead but
// deciding them strictly in the plan's order. The window holds the search's next candidate at its
// front, followed by those that come next if all before them are rejected. A rejection therefore
// keeps the rest of the window, while an acceptance drops it. A test without a verdict leaves its
// reason in `noVerdict`, which ends the round with an error.
PipelineHost::~PipelineHost() = default;

PipelineRound::PipelineRound(SearchContext &context, const Tester &tester,
                             PipelineHost &host, PassPipeline pipeline,
                             PipelineStats &stats)
    : context(context), tester(tester), host(host), stats(stats),
      search(std::move(pipeline)) {}

// Leaving a round early can leave tests running; their candidates go to the drain.
PipelineRound::~PipelineRound() { dropWindow(); }

// Only the pipeline differs between candidates, the module being the host's best. An answer from
// the cache returns before a test file is written.
llvm::Expected<std::unique_ptr<Candidate>>
PipelineRound::prepare(const PipelineCandidate &planned) {
  const ModuleVersion &best = host.getBest();
  auto candidate = std::make_unique<Candidate>();
  candidate->version = ModuleVersion(best.getKey());
  candidate->pipeline =
      std::make_shared<const std::string>(planned.pipeline.str());
  ReductionStats &stat = stats.of(planned.step);
  ++stat.candidates;
  ++stat.judged;
  if (candidate->answerFrom(context.getCache()))
    return candidate;
  llvm::Expected<TestCase> testCase =
      context.getBuilder().writeFile(tester, best.getBytes());
  if (!testCase)
    return testCase.takeError();
  candidate->testCase.emplace(std::move(*testCase));
  candidate->stage = Candidate::Stage::AwaitingJob;
  return candidate;
}

llvm::Error PipelineRound::fillWindow() {
  Judge &judge = context.getJudge();
  while (window.size() < judge.getJobs()) {
    // The position in the window is the number of rejections assumed: with two candidates waiting,
    // this asks for the one after two more rejections.
    std::optional<PipelineCandidate> planned = search.peek(window.size());
    if (!planned)
      break;
    llvm::Expected<std::unique_ptr<Candidate>> candidate = prepare(*planned);
    if (!candidate)
      return candidate.takeError();
    window.emplace_back(planned->step, std::move(*candidate));
  }
  // Jobs go to the candidates in the plan's order.
  for (auto &[step, candidate] : window) {
    // Dropped candidates can still hold jobs, so a place in the window does not mean that a job is
    // free.
    if (judge.getActive() >= judge.getJobs())
      break;
    if (candidate->stage == Candidate::Stage::AwaitingJob)
      context.startJudging(stats.of(step), *candidate);
  }
  return llvm::Error::success();
}

// Keeps the first reason; later ones are discarded.
void PipelineRound::noteNoVerdict(std::optional<std::string> reason) {
  if (reason && !noVerdict)
    noVerdict = std::move(reason);
}

// Returns true once the front has settled, and false on an interruption, an error or a missing
// verdict.
bool PipelineRound::waitForFront() {
  auto &[step, front] = window.front();
  while (!noVerdict && !context.isInterrupted()) {
    if (front->stage == Candidate::Stage::AwaitingJob) {
      // Every job is held by a test of a candidate judged ahead in vain.
      noteNoVerdict(context.getDrain().waitAndReap());
      if (llvm::Error error = fillWindow()) {
        noteNoVerdict(llvm::toString(std::move(error)));
        return false;
      }
      continue;
    }
    // The short wait lets the loop notice an interruption and reap dropped tests in between.
    if (front->poll(context.getCache(), std::chrono::milliseconds(50)))
      return true;
    noteNoVerdict(context.getDrain().reap());
    unsigned waiting = llvm::count_if(
        window, [](const auto &entry) { return !entry.second->isSettled(); });
    host.showPipelineStatus(step, search.getGranularity(), waiting);
  }
  return false;
}

void PipelineRound::dropWindow() {
  for (auto &entry : window)
    context.getDrain().add(std::move(entry.second));
  window.clear();
}

llvm::Expected<bool> PipelineRound::run() {
  bool kept = false;
  auto decided = std::chrono::steady_clock::now();
  while (!search.done() && !context.isInterrupted()) {
    if (llvm::Error error = fillWindow())
      return error;
    if (!waitForFront())
      break;
    auto [step, front] = std::move(window.front());
    window.pop_front();
    auto now = std::chrono::steady_clock::now();
    ReductionStats &stat = stats.of(step);
    // Time runs from one decision to the next, so tests that overlap are not counted twice.
    stat.seconds += std::chrono::duration<double>(now - decided).count();
    decided = now;
    if (front->verdict->isNone()) {
      noteNoVerdict(front->verdict->reason);
      break;
    }
    if (!front->verdict->isInteresting()) {
      search.reject();
      continue;
    }
    // The candidates judged ahead followed a rejection of this one.
    dropWindow();
    search.accept(0);
    ++stat.kept;
    kept = true;
    if (llvm::Error error = host.keepPipeline(step, search.getCurrent()))
      return error;
  }
  // A missing verdict is an error even if a smaller pipeline was kept earlier in the round.
  if (noVerdict)
    return llvm::createStringError(*noVerdict);
  return kept;
}
