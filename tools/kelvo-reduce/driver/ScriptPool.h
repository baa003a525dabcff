//===- ScriptPool.h - Running interestingness scripts in parallel ---------===//
//
// Only the scripts run in parallel: candidates are built, verified and
// written on the main thread, then handed here, where a worker thread asks
// the test case for its verdict, which runs the script.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TOOLS_SCRIPTPOOL_H
#define KELVO_TOOLS_SCRIPTPOOL_H

#include "TestLauncher.h"
#include "reduce/Tester.h"
#include "llvm/Support/ThreadPool.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace kelvo::driver {

/// Runs up to a fixed number of scripts at once.
class ScriptPool {
public:
  /// Creates a pool that runs at most `jobs` (at least 1) scripts at once.
  /// With a `launcher`, which must outlive the pool, each test runs through
  /// it with `tester`; otherwise a test case runs its script itself.
  ScriptPool(unsigned jobs, const Tester &tester,
             TestLauncher *launcher = nullptr);

  /// Starts judging `testCase`, whose file must already be on disk; the test
  /// case must stay alive and untouched until the returned verdict is ready.
  std::shared_future<bool> submit(TestCase &testCase);

  /// Judges `testCase` on the calling thread, the way the workers do.
  bool judgeNow(TestCase &testCase) { return judgeWith(tester, testCase); }

  /// Judges `testCase`, made by `other` (a copy of the pool's tester that
  /// sends the script's output elsewhere), on the calling thread.
  bool judgeWith(const Tester &other, TestCase &testCase);

  /// Returns how many scripts have been started.
  uint64_t getStarted() const { return started; }

  /// Returns how many scripts are running or waiting for a worker.
  unsigned getActive() const { return active.load(); }

  /// Returns how many active scripts are known to run: all of them locally;
  /// through a launcher, those whose job has started on a node.
  unsigned getRunning() const;

  /// Returns whether tests run through a launcher.
  bool isLaunched() const { return launcher; }

  /// Returns the number of scripts that may run at once.
  unsigned getJobs() const { return jobs; }

private:
  unsigned jobs;
  const Tester &tester;
  TestLauncher *launcher;
  llvm::StdThreadPool pool;
  std::atomic<unsigned> active{0};
  uint64_t started = 0;
};

/// Returns whether `verdict` is ready, waiting at most `timeout`.
inline bool isReady(const std::shared_future<bool> &verdict,
                    std::chrono::milliseconds timeout) {
  return verdict.wait_for(timeout) == std::future_status::ready;
}

} // namespace kelvo::driver

#endif // KELVO_TOOLS_SCRIPTPOOL_H
