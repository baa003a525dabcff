//===- ScriptOutput.cpp - What the test printed on the input ----*- C++ -*-===//

#include "reducer/ScriptOutput.h"

#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/Twine.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace kelvo;
using namespace kelvo::reducer;

//===----------------------------------------------------------------------===//
// OutputTail
//===----------------------------------------------------------------------===//

void OutputTail::append(llvm::StringRef bytes) {
  if (bytes.size() >= capacity) {
    clipped |= !text.empty() || bytes.size() > capacity;
    text = bytes.take_back(capacity).str();
    return;
  }
  text += bytes;
  if (text.size() > 2 * capacity) {
    text.erase(0, text.size() - capacity);
    clipped = true;
  }
}

llvm::StringRef OutputTail::getText() const {
  return llvm::StringRef(text).take_back(capacity);
}

//===----------------------------------------------------------------------===//
// CapturedOutput
//===----------------------------------------------------------------------===//

CapturedOutput::CapturedOutput() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC))
    return;
  fd = ends[0];
  writeEnd = ends[1];
  ::fcntl(fd, F_SETFL, O_NONBLOCK);
  // A path that any process this one starts can open, and that leaves
  // nothing behind in a folder, whatever ends the run.
  path = ("/proc/" + llvm::Twine(::getpid()) + "/fd/" + llvm::Twine(writeEnd))
             .str();
  reader = std::thread([this] {
    while (!stopping.load()) {
      pollfd waiting = {fd, POLLIN, 0};
      // Looks at the flag at least every 50 ms.
      if (::poll(&waiting, 1, 50) > 0)
        drain();
    }
  });
}

CapturedOutput::~CapturedOutput() {
  if (reader.joinable()) {
    stopping = true;
    reader.join();
  }
  if (fd >= 0)
    ::close(fd);
  if (writeEnd >= 0)
    ::close(writeEnd);
}

Tester CapturedOutput::redirect(const Tester &tester) const {
  Tester capturing = tester;
  capturing.redirectScriptOutput(path);
  return capturing;
}

void CapturedOutput::drain() {
  std::lock_guard<std::mutex> lock(mutex);
  char buffer[1 << 16];
  // A writer faster than this reader must not keep it here for good.
  for (unsigned reads = 0; reads < 256; ++reads) {
    ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return;
    tail.append(llvm::StringRef(buffer, size_t(got)));
  }
}

std::string CapturedOutput::quote() {
  if (!isOpen())
    return "";
  // What the script wrote just before it ended may not have been read yet.
  drain();
  std::lock_guard<std::mutex> lock(mutex);
  llvm::StringRef text = tail.getText().rtrim("\n");
  std::string quoted = "what the test printed on the input:";
  if (tail.isClipped() || text.size() > shownOutputBytes) {
    text = text.take_back(shownOutputBytes);
    text = text.drop_front(std::min(text.find('\n') + 1, text.size()));
    quoted = "the end of what the test printed on the input:";
  }
  if (text.empty())
    return "";
  llvm::SmallVector<llvm::StringRef, 16> lines;
  text.split(lines, '\n');
  for (llvm::StringRef line : lines)
    quoted += ("\n  | " + line).str();
  return quoted;
}
