//===- ScriptProcess.h - Running a test as a process group ------*- C++ -*-===//
//
// Each test runs as the leader of a process group of its own, so that
// whatever it starts can be stopped with it: when it runs longer than its
// time limit, and when its interrupt flag is raised, whichever test it is
// (the input's own included). Stopping sends SIGTERM to the whole group and,
// after a grace period, SIGKILL. Tests read nothing: standard input comes
// from /dev/null, which also keeps a test in the background group from
// being stopped by the terminal.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_SCRIPTPROCESS_H
#define KELVO_REDUCER_SCRIPTPROCESS_H

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/StringRef.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace kelvo::reducer {

/// How a test process ended.
struct ScriptEnd {
  enum Kind {
    /// It exited on its own with `code`.
    Exited,
    /// A signal it did not get from kelvo-reduce, number `code`, killed it.
    Killed,
    /// It ran out of time and was stopped.
    TimedOut,
    /// An interrupt stopped it.
    Stopped,
    /// It could not be started; `error` says why.
    NotStarted,
  };
  Kind kind = Exited;
  int code = 0;
  std::string error;
};

/// Limits on one test process.
struct ScriptLimits {
  /// Time after which the test is stopped; none when empty.
  std::optional<std::chrono::milliseconds> timeout;
  /// Time between SIGTERM and SIGKILL when stopping.
  std::chrono::milliseconds grace{2000};
  /// Raised to stop the test, e.g. by an interrupting signal; never raised
  /// when null. Not owned.
  const std::atomic<bool> *interrupted = nullptr;
  /// Raised when the test's verdict is no longer wanted, as by
  /// `Judge::cancelAll`: stops it as `interrupted` does, but without an
  /// interrupt of the run. Never raised when null. Not owned.
  const std::atomic<bool> *cancelled = nullptr;
  /// How many workers stopped for good after an interrupt, which a cancel
  /// does not wait for; none when null. Not owned.
  const std::atomic<unsigned> *parkedWorkers = nullptr;
  /// Where the test's standard output and error go: this process's when
  /// empty, nowhere for an empty path, else into that file (created when
  /// missing, emptied first) or FIFO.
  std::optional<std::string> output;
  /// Whether the test's standard output goes to this process's standard
  /// error, where `output` leaves it to this process's: standard output may
  /// carry the result.
  bool outputToStandardError = false;
};

/// Returns whether `flag` is given and raised, as for
/// `ScriptLimits::interrupted`.
inline bool isRaised(const std::atomic<bool> *flag) {
  return flag && flag->load();
}

/// Returns whether a test within `limits` is to stop: interrupted or
/// cancelled.
inline bool isStopRequested(const ScriptLimits &limits) {
  return isRaised(limits.interrupted) || isRaised(limits.cancelled);
}

/// Runs `program` with `arguments` (argument zero first) in a new process
/// group and waits for it within `limits`. The program gets the default
/// action for every signal, an empty signal mask and this process's
/// environment, in which each "NAME=VALUE" entry of `environment` replaces
/// the variable of that name or adds it. May be called from several threads
/// at once.
ScriptEnd runScript(llvm::StringRef program,
                    llvm::ArrayRef<llvm::StringRef> arguments,
                    const ScriptLimits &limits,
                    llvm::ArrayRef<std::string> environment = {});

/// Returns the text of `end` for an error message: the signal's name, the
/// exit status or the reason it could not start.
std::string describe(const ScriptEnd &end);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_SCRIPTPROCESS_H
