//===- Interrupt.h - Stopping a reduction on request ------------*- C++ -*-===//
//
// Ctrl-C and the other signals that ask a process to end (SIGTERM, SIGHUP,
// SIGPIPE, SIGALRM, SIGQUIT, SIGXCPU, SIGXFSZ) stop a reduction promptly:
// the signal removes the candidate files and raises a flag, which the
// reducer polls; the reducer then cancels the scripts still running,
// reports, and exits with status 128 plus the signal's number. The best
// result is on disk within a second of each improvement, and written
// before the process gives up. A time budget that runs out raises the same
// flag.
//
// The state of all this is one object, which the driver owns and installs
// for the signals and LLVM's fatal errors to reach.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_INTERRUPT_H
#define KELVO_REDUCER_INTERRUPT_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

namespace kelvo::reducer {

/// Whether, why and how a run was asked to stop.
class InterruptState {
public:
  InterruptState() = default;
  InterruptState(const InterruptState &) = delete;
  InterruptState &operator=(const InterruptState &) = delete;
  /// Gives the signals and fatal errors their default handling back, if this
  /// state was installed, and stops its timers.
  ~InterruptState();

  /// Makes the interrupting signals raise the flag instead of ending the
  /// process, after removing every file registered with LLVM's
  /// RemoveFileOnSignal, so that candidates vanish at once. A second SIGINT,
  /// SIGTERM, SIGHUP, SIGQUIT or SIGALRM ends the process at once; SIGPIPE,
  /// SIGXCPU and SIGXFSZ, which repeat on their own, are ignored after the
  /// first. A process that has not ended 15 seconds after the interrupt,
  /// because a reduction hangs, is ended with the interrupt's status all the
  /// same.
  ///
  /// Makes LLVM's fatal errors end the run with a one-line message and
  /// status 1, after stopping the scripts and removing the candidate files.
  /// After an interrupt such a failure is no finding: a worker whose script
  /// was killed stops for good and is counted by `getParkedWorkers`, and the
  /// calling thread, which shuts the reduction down, ends the process with
  /// the interrupt's status.
  ///
  /// One state at a time may be installed.
  void install();

  /// Returns whether an interrupting signal has arrived or the time budget
  /// has run out.
  bool isInterrupted() const { return flag.load(); }
  /// Returns the flag that an interrupt raises, for the reducer and its
  /// judges to watch.
  const std::atomic<bool> &getFlag() const { return flag; }

  /// Raises the flag, as a signal would, with exit status 0.
  void request() { raise(budgetSignal); }

  /// Raises the flag once `budget` has passed.
  void startTimeBudget(std::chrono::milliseconds budget);
  /// Returns whether the time budget, not a signal, raised the flag.
  bool isBudgetSpent() const { return budgetSpent.load(); }

  /// Returns the exit status for the interrupt: 128 plus the number of the
  /// signal, 0 after `request` or the time budget.
  int getExitStatus() const;

  /// Sets what is done before the run is given up: before the watchdog ends
  /// a run that did not stop after an interrupt, and before a fatal error
  /// ends the process; the reducer writes a best module it held back. Runs
  /// on the thread that gives up, while others may still run; empty for
  /// nothing.
  void setLastWords(std::function<void()> words);

  /// Returns how many workers stopped for good after an interrupt.
  const std::atomic<unsigned> &getParkedWorkers() const { return parked; }

private:
  /// The cause recorded for the time budget or a request.
  static constexpr int budgetSignal = -1;

  /// Records `cause` as the interrupt's cause unless one is recorded, and
  /// raises the flag; returns whether it was the first. Safe in a signal
  /// handler.
  bool raise(int cause);

  /// Ends the process if it has not stopped on its own some time after an
  /// interrupt.
  void watchForStuckInterrupt();

  static void onSignal(int signal);
  static void onFatalError(void *state, const char *reason, bool);

  /// The signal that interrupted the run; `budgetSignal` for the time
  /// budget or a request, 0 while the run goes on.
  std::atomic<int> cause{0};
  std::atomic<bool> flag{false};
  std::atomic<bool> budgetSpent{false};
  std::atomic<unsigned> parked{0};
  std::mutex lastWordsMutex;
  std::function<void()> lastWords;
  /// Says the last words once, whoever gives up first.
  void sayLastWords();
  /// The thread that installed the state: the one that shuts the reduction
  /// down after an interrupt.
  std::thread::id mainThread;
  bool installed = false;
  /// The handlers of the interrupting signals before `install`.
  struct sigaction previous[8] = {};

  /// Lets the timers below stop early when the state goes.
  std::mutex timerMutex;
  std::condition_variable timerWake;
  bool stopping = false;
  std::thread watchdog;
  std::thread budgetTimer;
};

/// Sends `signal` to every process descended from this one (the scripts and
/// whatever they started), so that launchers and scripts stop too.
void signalDescendants(int signal);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_INTERRUPT_H
