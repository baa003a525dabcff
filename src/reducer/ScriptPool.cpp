//===- ScriptPool.cpp - Running interestingness scripts in parallel -------===//

#include "reducer/ScriptPool.h"

#include "reducer/Interrupt.h"
#include "reducer/PipelineArguments.h"

#include "llvm/ADT/SmallVector.h"
#include "llvm/Support/ErrorHandling.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

using namespace kelvo;
using namespace kelvo::reducer;

Judge::~Judge() = default;

ScriptPool::ScriptPool(unsigned jobs, ScriptLimits limits)
    : limits(limits), jobs(std::max(jobs, 1u)),
      pool(llvm::hardware_concurrency(this->jobs)) {
  this->limits.cancelled = &cancelling;
}

ScriptPool::~ScriptPool() = default;

std::shared_future<Verdict>
ScriptPool::submit(TestCase &candidate, std::optional<std::string> pipeline) {
  ++started;
  ++active;
  // The pool's own futures are deferred: waiting on one with a time-out
  // returns at once, and the reducer's polling would spin while scripts run.
  // A promise's future blocks until the verdict is set.
  auto verdict = std::make_shared<std::promise<Verdict>>();
  std::shared_future<Verdict> future = verdict->get_future().share();
  pool.async([this, &candidate, verdict, pipeline = std::move(pipeline)] {
    auto start = std::chrono::steady_clock::now();
    Verdict answer = judgeNow(candidate, pipeline);
    busyMicroseconds += std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    // Counted as active until the verdict is out, so that a reducer that
    // sees a job free sees the verdict that freed it too.
    verdict->set_value(std::move(answer));
    --active;
  });
  return future;
}

void ScriptPool::cancelAll() {
  // A launcher stopped by the signals below would otherwise count as
  // failed, and its test be started again.
  cancelling = true;
  auto settled = [&] {
    return getActive() <=
           (limits.parkedWorkers ? limits.parkedWorkers->load() : 0);
  };
  for (int signal : {SIGTERM, SIGKILL}) {
    if (settled())
      break;
    signalDescendants(signal);
    for (int i = 0; i < 40 && !settled(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Tests submitted from now on are wanted again; one still running after
  // the waits above stays cancelled.
  if (settled())
    cancelling = false;
}

/// Returns `limits` with the test's output sent where the tester of
/// `candidate` sends it: the input's test is captured, the others are
/// discarded unless shown.
static ScriptLimits withOutputOf(TestCase &candidate, ScriptLimits limits) {
  limits.output = candidate.getTester().getScriptOutput();
  return limits;
}

Verdict ScriptJudge::judgeNow(TestCase &candidate,
                              std::optional<llvm::StringRef> pipeline) {
  if (!candidate.isValid())
    return Verdict::of(false);
  std::vector<std::string> words =
      substitutePipeline(command.arguments, pipeline);
  llvm::SmallVector<llvm::StringRef, 4> arguments{command.program};
  for (const std::string &argument : words)
    arguments.push_back(argument);
  arguments.push_back(candidate.getFilepath());
  std::vector<std::string> environment;
  if (pipeline)
    environment.push_back(pipelineEnvironmentEntry(*pipeline));
  ScriptEnd end = runScript(command.program, arguments,
                            withOutputOf(candidate, limits), environment);
  if (end.kind == ScriptEnd::TimedOut) {
    ++timeouts;
    return Verdict::outOfTime();
  }
  // A script the interrupt or a cancel reaches may end in any way: no
  // verdict.
  if (end.kind == ScriptEnd::Stopped || isStopRequested(limits))
    return Verdict::none(isRaised(limits.interrupted) ? "interrupted"
                                                      : "cancelled");
  // Any exit status is a verdict, 126 and 127 of a script that ran
  // included; a script that could not start or was killed gives none, which
  // ends the run. The main thread ends it: one that went on building would
  // leave candidate files behind the clean-up of a worker that ended it.
  if (end.kind != ScriptEnd::Exited)
    return Verdict::none(
        "Error running interestingness test: " + describe(end) +
        "\nnote: the script could not be started or was "
        "killed by a signal");
  return Verdict::of((end.code == 0) != command.expectFailure);
}

Verdict LauncherJudge::judgeNow(TestCase &candidate,
                                std::optional<llvm::StringRef> pipeline) {
  bool timedOut = false;
  Verdict verdict = launcher.judge(candidate, withOutputOf(candidate, limits),
                                   pipeline, timedOut);
  if (timedOut)
    ++timeouts;
  return verdict;
}

unsigned LauncherJudge::getRunning() const {
  return std::min(launcher.countStarted(), getActive());
}
