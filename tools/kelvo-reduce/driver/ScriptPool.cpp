//===- ScriptPool.cpp - Running interestingness scripts in parallel -------===//

#include "ScriptPool.h"

#include <algorithm>

using namespace kelvo;
using namespace kelvo::driver;

ScriptPool::ScriptPool(unsigned jobs, const Tester &tester,
                       TestLauncher *launcher)
    : jobs(std::max(jobs, 1u)), tester(tester), launcher(launcher),
      pool(llvm::hardware_concurrency(std::max(jobs, 1u))) {}

bool ScriptPool::judgeWith(const Tester &other, TestCase &testCase) {
  return launcher ? launcher->judge(other, testCase) : testCase.isInteresting();
}

unsigned ScriptPool::getRunning() const {
  unsigned all = active.load();
  return launcher ? std::min(launcher->countStarted(), all) : all;
}

std::shared_future<bool> ScriptPool::submit(TestCase &testCase) {
  ++started;
  ++active;
  // The pool's own futures are deferred: waiting on one with a time-out
  // returns at once, and the reducer's polling would spin while scripts run.
  // A promise's future blocks until the verdict is set.
  auto verdict = std::make_shared<std::promise<bool>>();
  std::shared_future<bool> future = verdict->get_future().share();
  pool.async([this, &testCase, verdict] {
    bool interesting = judgeNow(testCase);
    --active;
    verdict->set_value(interesting);
  });
  return future;
}
