//===- ScriptPool.h - Running the test scripts in parallel ------*- C++ -*-===//
//
// Only the scripts run in parallel: candidates are built, verified and
// written on the main thread, then handed here, where a worker thread judges
// the test case. Two judges share the pool: the local one runs the script
// itself, the launcher one runs it through a job launcher.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_SCRIPTPOOL_H
#define KELVO_REDUCER_SCRIPTPOOL_H

#include "reduce/Tester.h"
#include "reducer/Judge.h"
#include "reducer/ScriptProcess.h"
#include "reducer/TestLauncher.h"
#include "llvm/Support/ThreadPool.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::reducer {

/// A judge that runs up to a fixed number of tests at once on worker
/// threads; `judgeNow` says how one test is judged. The workers call the
/// derived class, so every judgement must be over before the judge goes, as
/// it is once the reducer that asked for them is gone.
class ScriptPool : public Judge {
public:
  /// Creates a pool that runs at most `jobs` (at least 1) tests at once,
  /// each within `limits`.
  explicit ScriptPool(unsigned jobs, ScriptLimits limits = {});
  ~ScriptPool() override;

  std::shared_future<Verdict>
  submit(TestCase &candidate, std::optional<std::string> pipeline) override;
  unsigned getJobs() const override { return jobs; }
  unsigned getActive() const override { return active.load(); }
  uint64_t getStarted() const override { return started; }
  bool hasTimeLimit() const override { return limits.timeout.has_value(); }
  uint64_t getTimeouts() const override { return timeouts.load(); }
  double getBusySeconds() const override {
    return double(busyMicroseconds.load()) / 1e6;
  }

  /// Ends the scripts this process started, and whatever they started, with
  /// SIGTERM and then SIGKILL, until every worker is idle or stopped for good.
  void cancelAll() override;

protected:
  ScriptLimits limits;
  /// Tests stopped for their time limit.
  std::atomic<uint64_t> timeouts{0};

private:
  unsigned jobs;
  // The workers count these after the verdict is out; they outlive the pool,
  // whose destructor waits for the workers.
  std::atomic<unsigned> active{0};
  std::atomic<uint64_t> busyMicroseconds{0};
  uint64_t started = 0;
  /// Raised while `cancelAll` stops the tests; `limits` points here.
  std::atomic<bool> cancelling{false};
  llvm::StdThreadPool pool;
};

/// The test run on each candidate: `program` with `arguments`, then the
/// candidate's path. Arguments may hold the pipeline's placeholder.
struct ScriptCommand {
  std::string program;
  std::vector<std::string> arguments;
  /// Whether a failing script means "interesting".
  bool expectFailure = false;
};

/// Judges a candidate by running the interestingness script on this host,
/// as the leader of a process group of its own within `limits`. Its flag
/// `interrupted`, when given, stops the script, and an answer that comes
/// after it is no verdict. A test that runs out of time is not interesting.
/// Every exit status is a verdict; a script that cannot be started or is
/// killed by a signal ends the process through a fatal error.
class ScriptJudge : public ScriptPool {
public:
  /// Runs `command` with each candidate's file last, `jobs` at once, each
  /// within `limits`.
  ScriptJudge(unsigned jobs, ScriptCommand command, ScriptLimits limits = {})
      : ScriptPool(jobs, limits), command(std::move(command)) {}

  /// Runs the script on `candidate` here, under `pipeline` if given.
  Verdict judgeNow(TestCase &candidate,
                   std::optional<llvm::StringRef> pipeline) override;

private:
  ScriptCommand command;
};

/// Judges a candidate by running its test through a job launcher.
class LauncherJudge : public ScriptPool {
public:
  /// `launcher` must outlive the judge; each launcher runs within `limits`.
  LauncherJudge(unsigned jobs, TestLauncher &launcher, ScriptLimits limits = {})
      : ScriptPool(jobs, limits), launcher(launcher) {}

  /// Runs the test of `candidate` through the launcher, under `pipeline` if
  /// given.
  Verdict judgeNow(TestCase &candidate,
                   std::optional<llvm::StringRef> pipeline) override;
  unsigned getRunning() const override;
  bool isQueued() const override { return true; }

private:
  TestLauncher &launcher;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_SCRIPTPOOL_H
