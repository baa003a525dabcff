//===- ScriptPool.cpp - Running interestingness scripts in parallel -*- C++
//-*-===//

#include "ScriptPool.h"

#include <algorithm>

using namespace kelvo;
using namespace kelvo::driver;

ScriptPool::ScriptPool(unsigned jobs)
    : jobs(std::max(jobs, 1u)),
      pool(llvm::hardware_concurrency(std::max(jobs, 1u))) {}

std::shared_future<bool> ScriptPool::submit(TestCase &testCase) {
  ++started;
  ++active;
  return pool.async([this, &testCase] {
    bool verdict = testCase.isInteresting();
    --active;
    return verdict;
  });
}
