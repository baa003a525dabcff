//===- ScriptPool.cpp - Running interestingness scripts in parallel -------===//

#include "reducer/ScriptPool.h"

#include <algorithm>
#include <chrono>

using namespace kelvo;
using namespace kelvo::reducer;

Judge::~Judge() = default;

ScriptPool::ScriptPool(unsigned jobs)
    : jobs(std::max(jobs, 1u)), pool(llvm::hardware_concurrency(this->jobs)) {}

// Workers call the derived class's `judgeNow`; they must be done before that
// part of the object goes, so derived classes' destructors may not rely on
// this one. Every test case outlives its verdict anyway.
ScriptPool::~ScriptPool() = default;

std::shared_future<Verdict> ScriptPool::submit(TestCase &candidate) {
  ++started;
  ++active;
  // The pool's own futures are deferred: waiting on one with a time-out
  // returns at once, and the reducer's polling would spin while scripts run.
  // A promise's future blocks until the verdict is set.
  auto verdict = std::make_shared<std::promise<Verdict>>();
  std::shared_future<Verdict> future = verdict->get_future().share();
  pool.async([this, &candidate, verdict] {
    auto start = std::chrono::steady_clock::now();
    Verdict answer = judgeNow(candidate);
    busyMicroseconds += std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    --active;
    verdict->set_value(std::move(answer));
  });
  return future;
}

/// Returns whether the flag `interrupted` points to is raised.
static bool isRaised(const std::atomic<bool> *interrupted) {
  return interrupted && interrupted->load();
}

Verdict ScriptJudge::judgeNow(TestCase &candidate) {
  bool interesting = candidate.isInteresting();
  if (isRaised(interrupted))
    return Verdict::none("interrupted");
  return Verdict::of(interesting);
}

Verdict LauncherJudge::judgeNow(TestCase &candidate) {
  return launcher.judge(tester, candidate, interrupted);
}

unsigned LauncherJudge::getRunning() const {
  return std::min(launcher.countStarted(), getActive());
}
