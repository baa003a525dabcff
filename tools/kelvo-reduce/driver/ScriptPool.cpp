//===- ScriptPool.cpp - Running interestingness scripts in parallel -*- C++
//-*-===//

#include "ScriptPool.h"

#include <algorithm>

using namespace kelvo;
using namespace kelvo::driver;

ScriptPool::ScriptPool(unsigned jobs, const Tester &tester,
                       TestLauncher *launcher)
    : jobs(std::max(jobs, 1u)), tester(tester), launcher(launcher),
      pool(llvm::hardware_concurrency(std::max(jobs, 1u))) {}

bool ScriptPool::judgeNow(TestCase &testCase) {
  return launcher ? launcher->judge(tester, testCase)
                  : testCase.isInteresting();
}

unsigned ScriptPool::getRunning() const {
  unsigned all = active.load();
  return launcher ? std::min(launcher->countStarted(), all) : all;
}

std::shared_future<bool> ScriptPool::submit(TestCase &testCase) {
  ++started;
  ++active;
  return pool.async([this, &testCase] {
    bool verdict = judgeNow(testCase);
    --active;
    return verdict;
  });
}
