//===- Interrupt.h - Stopping a reduction on request ------------*- C++ -*-===//
//
// Ctrl-C and SIGTERM stop a reduction promptly: the signal only raises a
// flag, which the reducer polls; the reducer then cancels the scripts still
// running, reports, and exits with status 130. The best result is already on
// disk, since it is written whenever it improves.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_INTERRUPT_H
#define KELVO_REDUCER_INTERRUPT_H

#include <atomic>
#include <functional>
#include <string>

namespace kelvo::reducer {

/// Makes SIGINT, SIGTERM and SIGHUP raise the interrupt flag instead of
/// ending the process. LLVM's signal handling removes every registered
/// temporary file when such a signal arrives, so candidates vanish at once.
/// A process that has not ended 15 seconds after the interrupt, because a
/// reduction hangs, is ended with status 130 all the same.
void installInterruptHandler();

/// Returns whether an interrupting signal has arrived.
bool isInterrupted();

/// Returns the flag that an interrupting signal raises, for the reducer and
/// its judges to watch.
const std::atomic<bool> &getInterruptFlag();

/// Raises the interrupt flag, as a signal would.
void requestInterrupt();

/// Makes LLVM's fatal errors (a script that cannot be run or dies from a
/// signal, a candidate file that cannot be written) end the reduction with a
/// one-line message and status 1, after stopping the other scripts and
/// removing the candidate files. After an interrupt such a failure is no
/// finding: a worker whose script was killed stops for good and is counted by
/// `parkedWorkers`, and the main thread (the one that installs the handler)
/// ends the process with status 130.
void installFatalErrorHandler();

/// Makes a fatal error add the text that `note` returns, when not empty, as
/// a note below its message; an empty function removes the note. The
/// reducer sets one while the input's test runs, whose output is shown when
/// it fails.
void setFatalErrorNote(std::function<std::string()> note);

/// Returns how many workers stopped for good after an interrupt.
unsigned parkedWorkers();

/// Sends `signal` to every process descended from this one (the scripts and
/// whatever they started), so that launchers and scripts stop too.
void signalDescendants(int signal);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_INTERRUPT_H
