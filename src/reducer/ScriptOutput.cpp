//===- ScriptOutput.cpp - What the test printed on the input ----*- C++ -*-===//

#include "reducer/ScriptOutput.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/Signals.h"

#include <unistd.h>

using namespace kelvo;
using namespace kelvo::reducer;

CapturedOutput::CapturedOutput(llvm::StringRef directory) {
  llvm::SmallString<128> model;
  if (directory.empty())
    llvm::sys::path::system_temp_directory(/*ErasedOnReboot=*/true, model);
  else
    model = directory;
  llvm::sys::path::append(model, "kelvo-reduce-%%%%%%.log");
  int fd;
  llvm::SmallString<128> created;
  // Owner-only, like the candidates whose content a script may print.
  if (llvm::sys::fs::createUniqueFile(
          model, fd, created, llvm::sys::fs::OF_None,
          llvm::sys::fs::owner_read | llvm::sys::fs::owner_write))
    return;
  ::close(fd);
  path = created.str().str();
  llvm::sys::RemoveFileOnSignal(path);
}

CapturedOutput::~CapturedOutput() {
  if (path.empty())
    return;
  llvm::sys::fs::remove(path);
  llvm::sys::DontRemoveFileOnSignal(path);
}

Tester CapturedOutput::redirect(const Tester &tester) const {
  Tester capturing = tester;
  capturing.redirectScriptOutput(path);
  return capturing;
}

std::string CapturedOutput::quote() const {
  auto buffer = llvm::MemoryBuffer::getFileAsStream(path);
  if (!buffer)
    return "";
  llvm::StringRef text = (*buffer)->getBuffer().rtrim("\n");
  if (text.empty())
    return "";
  std::string quoted = "what the test printed on the input:";
  if (text.size() > shownOutputBytes) {
    text = text.take_back(shownOutputBytes);
    text = text.drop_front(std::min(text.find('\n') + 1, text.size()));
    quoted = "the end of what the test printed on the input:";
  }
  llvm::SmallVector<llvm::StringRef, 16> lines;
  text.split(lines, '\n');
  for (llvm::StringRef line : lines)
    quoted += ("\n  | " + line).str();
  return quoted;
}
