//===- OutputWriter.cpp - The output, kept up to date -----------*- C++ -*-===//

#include "reducer/OutputWriter.h"

#include "reducer/OutputFile.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/Twine.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/Signals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvo::reducer;

using Clock = std::chrono::steady_clock;

/// The writer whose content a crash writes: the latest one made. A signal
/// handler can reach nothing else, and LLVM takes no handler back.
static std::atomic<OutputWriter *> crashWriter{nullptr};

static void writeOnCrashSignal(void *) {
  if (OutputWriter *writer = crashWriter.load())
    writer->writeOnCrash();
}

/// Returns the process's umask, which only setting it tells.
static unsigned readUmask() {
  // Swapping the umask affects the whole process, so the static does it once and later calls reuse
  // the value.
  static const unsigned mask = [] {
    mode_t old = ::umask(022);
    ::umask(old);
    return unsigned(old);
  }();
  return mask;
}

OutputWriter::OutputWriter(std::string path, std::chrono::milliseconds interval,
                           const std::atomic<bool> *interrupted)
    : path(std::move(path)), interval(interval), interrupted(interrupted) {
  // Built now, since a signal handler must not allocate. Being in the output's directory lets a
  // rename put the file in place.
  llvm::SmallString<256> crash(llvm::sys::path::parent_path(this->path));
  llvm::sys::path::append(crash, "." + llvm::sys::path::filename(this->path) +
                                     ".kelvo-crash-" + llvm::Twine(::getpid()));
  crashPath = crash.str().str();
  // With a umask of 022 this gives 0644.
  newFileMode = 0666 & ~readUmask();
  static std::once_flag registered;
  std::call_once(registered, [] {
    llvm::sys::AddSignalHandler(writeOnCrashSignal, nullptr);
  });
  crashWriter.store(this);
  thread = std::thread([this] { run(); });
}

OutputWriter::~OutputWriter() {
  // Clears the pointer only if it still names this writer; a later one stays registered.
  OutputWriter *self = this;
  crashWriter.compare_exchange_strong(self, nullptr);
  {
    std::lock_guard<std::mutex> lock(stateMutex);
    // Set under the lock, so that the thread cannot miss it between its check and its wait.
    // Content still held back is not written here: call `flush` first to keep it.
    stopping = true;
  }
  wake.notify_all();
  thread.join();
}

// Writes at once or, within `interval` of the last write, holds a copy back for the thread. With
// an interval of 1000 ms and a write at 0, updates at 400 and 700 are both held, the second
// replacing the first, and the thread writes at 1000. A pending thread error is returned instead,
// and `bytes` is then neither written nor held.
llvm::Error OutputWriter::update(llvm::StringRef bytes) {
  {
    std::lock_guard<std::mutex> lock(stateMutex);
    if (threadError)
      return llvm::createStringError(*std::exchange(threadError, {}));
    if (Clock::now() - lastWrite < interval) {
      heldBack = std::make_shared<const std::string>(bytes.str());
      wake.notify_all();
      return llvm::Error::success();
    }
    // These bytes supersede what is held back.
    heldBack.reset();
  }
  return write(bytes);
}

llvm::Error OutputWriter::write(llvm::StringRef bytes) {
  // A write of held-back content under way ends first, so that the latest
  // content lands last.
  std::lock_guard<std::mutex> writing(writeMutex);
  llvm::Error error = writeBytesAtomically(bytes, path);
  {
    // The state lock is taken only after the file is written, so a slow disk does not block
    // `isBehind`. The interval counts from the end of the write, even a failed one.
    std::lock_guard<std::mutex> lock(stateMutex);
    lastWrite = Clock::now();
  }
  // Once interrupted, a failed write is reported as success. The error must still be consumed, as
  // LLVM aborts on one dropped unchecked.
  if (error && interrupted && interrupted->load()) {
    llvm::consumeError(std::move(error));
    return llvm::Error::success();
  }
  return error;
}

llvm::Error OutputWriter::flush() {
  std::shared_ptr<const std::string> bytes;
  {
    std::lock_guard<std::mutex> lock(stateMutex);
    if (threadError)
      return llvm::createStringError(*std::exchange(threadError, {}));
    // Shares ownership, so the bytes outlive the lock even if an update replaces them. `heldBack`
    // stays set until the write ends, and `isBehind` stays true with it.
    bytes = heldBack;
  }
  if (!bytes)
    return llvm::Error::success();
  llvm::Error error = write(*bytes);
  std::lock_guard<std::mutex> lock(stateMutex);
  // Unless later content came meanwhile, which waits its turn.
  if (heldBack == bytes)
    heldBack.reset();
  return error;
}

llvm::Error OutputWriter::takeThreadError() {
  std::lock_guard<std::mutex> lock(stateMutex);
  if (threadError)
    return llvm::createStringError(*std::exchange(threadError, {}));
  return llvm::Error::success();
}

bool OutputWriter::isBehind() const {
  std::lock_guard<std::mutex> lock(stateMutex);
  return bool(heldBack);
}

void OutputWriter::run() {
  std::unique_lock<std::mutex> lock(stateMutex);
  // Every wake goes back to the top, because the content, the last write time and `stopping` may
  // all have changed while the lock was released.
  while (!stopping) {
    if (!heldBack) {
      wake.wait(lock);
      continue;
    }
    Clock::time_point due = lastWrite + interval;
    if (Clock::now() < due) {
      wake.wait_until(lock, due);
      continue;
    }
    // `flush` locks `stateMutex` itself, and the mutex is not recursive.
    lock.unlock();
    llvm::Error error = flush();
    lock.lock();
    if (error && !threadError)
      threadError = llvm::toString(std::move(error));
    else
      llvm::consumeError(std::move(error));
  }
}

void OutputWriter::writeOnCrash() {
  // Only tries the locks: the crashed thread may hold one itself, and waiting for it would hang
  // the handler.
  if (!writeMutex.try_lock())
    return;
  if (!stateMutex.try_lock())
    return;
  if (!heldBack)
    return;
  // Only calls that are safe in a signal handler from here on.
  int fd =
      ::open(crashPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    return;
  // The file was created with 0600, closed to group and others until the mode of the output is
  // copied.
  struct stat replaced;
  if (::stat(path.c_str(), &replaced) == 0) {
    (void)::fchown(fd, replaced.st_uid, replaced.st_gid);
    (void)::fchmod(fd, replaced.st_mode & 07777);
  } else {
    (void)::fchmod(fd, newFileMode);
  }
  const char *data = heldBack->data();
  size_t left = heldBack->size();
  while (left) {
    ssize_t written = ::write(fd, data, left);
    // Giving up removes only the partial file; the output keeps its earlier content.
    if (written <= 0) {
      ::close(fd);
      ::unlink(crashPath.c_str());
      return;
    }
    // A write may take only part: of 10000 bytes with 4096 taken, 5904 are left for the next
    // round.
    data += written;
    left -= size_t(written);
  }
  if (::close(fd) == 0)
    (void)::rename(crashPath.c_str(), path.c_str());
  else
    ::unlink(crashPath.c_str());
}
