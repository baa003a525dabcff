//===- OutputWriter.h - The output, kept up to date -------------*- C++ -*-===//
//
// The best module reaches the output as it improves, but at most once per
// interval: improvements may come many a second. One that is held back must
// not wait for the next, which a reduction that hangs or crashes may never
// make: a thread of its own writes it once its interval is over, whoever
// gives up on the run can write it first, and a crash that ends the process
// writes it from the crash's signal handler.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_OUTPUTWRITER_H
#define KELVO_REDUCER_OUTPUTWRITER_H

#include "llvm/ADT/StringRef.h"
#include "llvm/Support/Error.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kelvo::reducer {

/// Keeps one file up to date with the latest content it is given, written
/// atomically (`writeBytesAtomically`) at most once per interval. May be
/// used from several threads at once.
class OutputWriter {
public:
  /// Keeps `path` up to date, writing at most once per `interval`. A write
  /// that fails while the flag `interrupted` points to is raised is no error:
  /// the interrupt removed the half-written file, and the output holds the
  /// content before.
  OutputWriter(std::string path, std::chrono::milliseconds interval,
               const std::atomic<bool> *interrupted = nullptr);
  /// Stops the thread; content still held back is not written.
  ~OutputWriter();
  OutputWriter(const OutputWriter &) = delete;
  OutputWriter &operator=(const OutputWriter &) = delete;

  /// Takes `bytes` as the file's content: writes them at once when the
  /// interval since the last write is over, and otherwise holds a copy back
  /// for the thread to write when it is. Returns the failure of this write,
  /// or of one that the thread made since the last call.
  llvm::Error update(llvm::StringRef bytes);

  /// Writes the content held back, if any, now, on this thread; returns
  /// the failure of that write or of one the thread made.
  llvm::Error flush();

  /// Returns the failure of a write that the thread made since the last
  /// call, or success.
  llvm::Error takeThreadError();

  /// Returns whether content is held back.
  bool isBehind() const;

  /// Writes the content held back from a signal handler of a crash, with
  /// calls that are safe there only; does nothing while another thread
  /// writes or hands content over. Leaves the locks it took taken, since
  /// the process is ending.
  void writeOnCrash();

private:
  /// Writes `bytes`, the latest content, unless a write of later content
  /// has come first.
  llvm::Error write(llvm::StringRef bytes);
  void run();

  std::string path;
  std::chrono::milliseconds interval;
  const std::atomic<bool> *interrupted;
  /// Where a crash writes before renaming over `path`.
  std::string crashPath;
  /// The permissions of a new file, for a crash to give.
  unsigned newFileMode;

  /// Held by whoever writes the file, so that writes land in order.
  std::mutex writeMutex;
  /// Guards what follows.
  mutable std::mutex stateMutex;
  std::condition_variable wake;
  std::shared_ptr<const std::string> heldBack;
  std::chrono::steady_clock::time_point lastWrite;
  std::optional<std::string> threadError;
  bool stopping = false;
  std::thread thread;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_OUTPUTWRITER_H
