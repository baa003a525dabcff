//===- Interrupt.h - Stopping a reduction on request ------------*- C++ -*-===//
//
// Ctrl-C and the other signals that ask a process to end (SIGTERM, SIGHUP,
// SIGPIPE, SIGALRM, SIGQUIT, SIGXCPU, SIGXFSZ) stop a reduction promptly:
// the signal removes the candidate files and raises a flag, which the
// reducer polls; the reducer then cancels the scripts still running,
// reports, and exits with status 128 plus the signal's number. The best
// result is already on disk, since it is written whenever it improves. A
// time budget that runs out raises the same flag.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_INTERRUPT_H
#define KELVO_REDUCER_INTERRUPT_H

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

namespace kelvo::reducer {

/// Makes the interrupting signals raise the interrupt flag instead of
/// ending the process, after removing every file registered with LLVM's
/// RemoveFileOnSignal, so that candidates vanish at once. A second SIGINT,
/// SIGTERM, SIGHUP, SIGQUIT or SIGALRM ends the process at once; SIGPIPE,
/// SIGXCPU and SIGXFSZ, which repeat on their own, are ignored after the
/// first. A process that has not ended 15 seconds after the interrupt,
/// because a reduction hangs, is ended with the interrupt's status all the
/// same.
void installInterruptHandler();

/// Returns whether an interrupting signal has arrived or the time budget
/// has run out.
bool isInterrupted();

/// Returns the flag that an interrupting signal raises, for the reducer and
/// its judges to watch.
const std::atomic<bool> &getInterruptFlag();

/// Raises the interrupt flag, as a signal would, with exit status 0.
void requestInterrupt();

/// Raises the interrupt flag once `budget` has passed.
void startTimeBudget(std::chrono::milliseconds budget);

/// Returns whether the time budget, not a signal, raised the flag.
bool isBudgetSpent();

/// Returns the exit status for the interrupt: 128 plus the number of the
/// signal, 0 after `requestInterrupt` or the time budget.
int interruptExitStatus();

/// Makes LLVM's fatal errors (a script that cannot be run or dies from a
/// signal, a candidate file that cannot be written) end the reduction with a
/// one-line message and status 1, after stopping the other scripts and
/// removing the candidate files. After an interrupt such a failure is no
/// finding: a worker whose script was killed stops for good and is counted by
/// `parkedWorkers`, and the main thread (the one that installs the handler)
/// ends the process with the interrupt's status.
void installFatalErrorHandler();

/// Makes a fatal error add the text that `note` returns, when not empty, as
/// a note below its message; an empty function removes the note. The
/// reducer sets one while the input's test runs, whose output is shown when
/// it fails.
void setFatalErrorNote(std::function<std::string()> note);
/// Sets how a fatal error that a candidate file cannot be created names the
/// folder: "TMPDIR=/x", "--temp-dir '/x'".
void describeCandidateFolder(std::string description);

/// Returns how many workers stopped for good after an interrupt.
unsigned parkedWorkers();

/// Sends `signal` to every process descended from this one (the scripts and
/// whatever they started), so that launchers and scripts stop too.
void signalDescendants(int signal);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_INTERRUPT_H
