//===- ScriptOutput.h - What the test printed on the input ------*- C++ -*-===//
//
// Scripts run with their output discarded, except on the input: a user who
// debugs a script needs its messages when it rejects the input. The input's
// test writes into a pipe, from which a thread keeps only the end: a script
// that prints without pause costs neither disk nor memory. The end is shown
// when the input is found not interesting.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_SCRIPTOUTPUT_H
#define KELVO_REDUCER_SCRIPTOUTPUT_H

#include "reduce/Tester.h"
#include "llvm/ADT/StringRef.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace kelvo::reducer {

/// How much of a captured output is shown: its end, where a script's
/// messages about its verdict usually are.
inline constexpr size_t shownOutputBytes = 16 * 1024;

/// The last bytes of a stream, at most a fixed number of them.
class OutputTail {
public:
  /// Keeps the last `capacity` bytes of what is appended.
  explicit OutputTail(size_t capacity) : capacity(capacity) {}

  /// Adds `bytes` to the end, letting go of what falls out of the tail.
  void append(llvm::StringRef bytes);

  /// Returns the bytes kept, at most `capacity` of them, oldest first.
  llvm::StringRef getText() const;

  /// Returns whether bytes came before those kept.
  bool isClipped() const { return clipped || text.size() > capacity; }

private:
  size_t capacity;
  /// Up to twice the capacity, so that dropping the front is rare.
  std::string text;
  bool clipped = false;
};

/// A pipe that receives the output of the scripts of a tester; a thread
/// reads it while it lives and keeps the end of what came. Scripts open it
/// by a path under /proc, so that no file is ever left behind.
class CapturedOutput {
public:
  /// Creates the pipe and starts its reader. On failure the capture is
  /// unavailable and `isOpen` is false.
  CapturedOutput();
  /// Stops the reader and closes the pipe.
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput &) = delete;
  CapturedOutput &operator=(const CapturedOutput &) = delete;

  /// Returns whether the pipe was made; without it nothing is captured.
  bool isOpen() const { return fd >= 0; }

  /// Returns a copy of `tester` whose scripts write into this pipe.
  Tester redirect(const Tester &tester) const;

  /// Returns what was written so far as a quote below an error message,
  /// with a heading; only its last `shownOutputBytes` bytes, from the start
  /// of a line, when it is longer. Empty when nothing was written.
  std::string quote();

private:
  /// Reads what is waiting in the FIFO into `tail`.
  void drain();

  /// Where scripts open the pipe.
  std::string path;
  /// The end this reads.
  int fd = -1;
  /// The end scripts write to, held open so that the pipe never reads an
  /// end of file between two scripts.
  int writeEnd = -1;
  std::mutex mutex;
  OutputTail tail{shownOutputBytes};
  std::atomic<bool> stopping{false};
  std::thread reader;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_SCRIPTOUTPUT_H
