//===- ScriptPool.h - Running interestingness scripts in parallel ---------===//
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
#include "reducer/TestLauncher.h"
#include "llvm/Support/ThreadPool.h"

#include <atomic>
#include <memory>

namespace kelvo::reducer {

/// A judge that runs up to a fixed number of tests at once on worker
/// threads; `judgeNow` says how one test is judged.
class ScriptPool : public Judge {
public:
  /// Creates a pool that runs at most `jobs` (at least 1) tests at once.
  explicit ScriptPool(unsigned jobs);
  ~ScriptPool() override;

  std::shared_future<Verdict> submit(TestCase &candidate) override;
  unsigned getJobs() const override { return jobs; }
  unsigned getActive() const override { return active.load(); }
  uint64_t getStarted() const override { return started; }
  double getBusySeconds() const override {
    return double(busyMicroseconds.load()) / 1e6;
  }

private:
  unsigned jobs;
  llvm::StdThreadPool pool;
  std::atomic<unsigned> active{0};
  std::atomic<uint64_t> busyMicroseconds{0};
  uint64_t started = 0;
};

/// Judges a candidate by running the interestingness script on this host.
class ScriptJudge : public ScriptPool {
public:
  /// `interrupted`, when given, tells that an answer came after an interrupt,
  /// which may have reached the script too: that answer is no verdict.
  ScriptJudge(unsigned jobs, const std::atomic<bool> *interrupted = nullptr)
      : ScriptPool(jobs), interrupted(interrupted) {}

  Verdict judgeNow(TestCase &candidate) override;

private:
  const std::atomic<bool> *interrupted;
};

/// Judges a candidate by running its test through a job launcher.
class LauncherJudge : public ScriptPool {
public:
  /// `launcher` and `tester` (built with the launcher's program and
  /// arguments) must outlive the judge.
  LauncherJudge(unsigned jobs, TestLauncher &launcher, const Tester &tester,
                const std::atomic<bool> *interrupted = nullptr)
      : ScriptPool(jobs), launcher(launcher), tester(tester),
        interrupted(interrupted) {}

  Verdict judgeNow(TestCase &candidate) override;
  unsigned getRunning() const override;
  bool isQueued() const override { return true; }

private:
  TestLauncher &launcher;
  const Tester &tester;
  const std::atomic<bool> *interrupted;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_SCRIPTPOOL_H
