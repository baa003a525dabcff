//===- ScriptPool.cpp - Running interestingness scripts in parallel -------===//

#include "ScriptPool.h"

#include "Interrupt.h"

#include "llvm/ADT/SmallVector.h"
#include "llvm/Support/ErrorHandling.h"

#include <algorithm>

using namespace kelvo;
using namespace kelvo::driver;

ScriptPool::ScriptPool(unsigned jobs, ScriptCommand command,
                       TestLauncher *launcher)
    : jobs(std::max(jobs, 1u)), command(std::move(command)), launcher(launcher),
      pool(llvm::hardware_concurrency(std::max(jobs, 1u))) {}

bool ScriptPool::judgeNow(TestCase &testCase) {
  if (!testCase.isValid())
    return false;
  if (!launcher)
    return runLocally(testCase.getFilepath());
  bool timedOut = false;
  bool interesting = launcher->judge(testCase, command.limits, timedOut);
  if (timedOut)
    ++timeouts;
  return interesting;
}

bool ScriptPool::runLocally(llvm::StringRef candidate) {
  llvm::SmallVector<llvm::StringRef, 4> arguments{command.program};
  for (const std::string &argument : command.arguments)
    arguments.push_back(argument);
  arguments.push_back(candidate);
  ScriptEnd end = runScript(command.program, arguments, command.limits);
  if (end.kind == ScriptEnd::TimedOut) {
    ++timeouts;
    return false;
  }
  // A script the interrupt reaches may end in any way: no verdict.
  if (end.kind == ScriptEnd::Stopped || isInterrupted())
    return false;
  // A shell returns 126 and 127 for a command it cannot run or find.
  bool abnormal =
      end.kind != ScriptEnd::Exited || end.code == 126 || end.code == 127;
  if (abnormal)
    llvm::report_fatal_error(
        llvm::Twine("Error running interestingness test: ") + describe(end),
        /*gen_crash_diag=*/false);
  return (end.code == 0) != command.expectFailure;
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
