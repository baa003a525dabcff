//===- OutputFile.cpp - Writing the best module atomically ------*- C++ -*-===//

#include "reducer/OutputFile.h"

#include "reduce/Tester.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/Signals.h"
#include "llvm/Support/raw_ostream.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace mlir;
using namespace kelvo::reducer;

/// Creates a hidden, unique file next to `path` and opens it. A file that
/// replaces another takes its permission bits exactly (the umask applies to
/// creating only) and, where this process may give them, its owner and
/// group, so that a design its owner keeps private stays so and a file
/// replaced by root stays its owner's; `keptOwner` says whether they were
/// given. A new output gets the usual permissions.
static llvm::Error createSibling(llvm::StringRef path, int &fd,
                                 llvm::SmallVectorImpl<char> &tempPath,
                                 bool &keptOwner) {
  llvm::SmallString<256> model(llvm::sys::path::parent_path(path));
  llvm::sys::path::append(model, "." + llvm::sys::path::filename(path) +
                                     ".kelvo-%%%%%%");
  llvm::sys::fs::file_status existing;
  bool replaces = !llvm::sys::fs::status(path, existing);
  unsigned mode =
      replaces ? unsigned(existing.permissions())
               : unsigned(llvm::sys::fs::all_read | llvm::sys::fs::all_write);
  if (std::error_code ec = llvm::sys::fs::createUniqueFile(
          model, fd, tempPath, llvm::sys::fs::OF_None, mode & 0777))
    return llvm::createStringError(ec, "cannot create a file next to '%s': %s",
                                   path.str().c_str(), ec.message().c_str());
  llvm::sys::RemoveFileOnSignal(
      llvm::StringRef(tempPath.data(), tempPath.size()));
  keptOwner = true;
  if (replaces) {
    // Owner first: a change of owner clears the set-user-ID bit.
    keptOwner = ::fchown(fd, existing.getUser(), existing.getGroup()) == 0;
    (void)::fchmod(fd, mode);
  }
  return llvm::Error::success();
}

llvm::Error kelvo::reducer::checkOutputWritable(llvm::StringRef path,
                                                bool keepOwner) {
  int fd;
  llvm::SmallString<256> tempPath;
  bool keptOwner;
  if (llvm::Error error = createSibling(path, fd, tempPath, keptOwner))
    return error;
  ::close(fd);
  llvm::sys::fs::remove(tempPath);
  llvm::sys::DontRemoveFileOnSignal(tempPath);
  if (llvm::sys::fs::is_directory(path))
    return llvm::createStringError("output '%s' is a directory",
                                   path.str().c_str());
  if (keepOwner && !keptOwner)
    return llvm::createStringError(
        "a file that replaces '%s' cannot keep its owner and group",
        path.str().c_str());
  return llvm::Error::success();
}

/// Writes what `write` puts into a stream to `path` through a sibling file.
static llvm::Error
writeAtomically(llvm::StringRef path,
                llvm::function_ref<void(llvm::raw_ostream &)> write) {
  int fd;
  llvm::SmallString<256> tempPath;
  // An owner that could not be kept was refused before the run, where it
  // mattered.
  bool keptOwner;
  if (llvm::Error error = createSibling(path, fd, tempPath, keptOwner))
    return error;
  auto discard = [&] {
    llvm::sys::fs::remove(tempPath);
    llvm::sys::DontRemoveFileOnSignal(tempPath);
  };
  {
    llvm::raw_fd_ostream os(fd, /*shouldClose=*/true);
    write(os);
    os.close();
    if (os.has_error()) {
      std::error_code ec = os.error();
      os.clear_error();
      discard();
      return llvm::createStringError(ec, "cannot write '%s': %s",
                                     tempPath.c_str(), ec.message().c_str());
    }
  }
  if (std::error_code ec = llvm::sys::fs::rename(tempPath, path)) {
    discard();
    return llvm::createStringError(ec, "cannot replace '%s': %s",
                                   path.str().c_str(), ec.message().c_str());
  }
  llvm::sys::DontRemoveFileOnSignal(tempPath);
  return llvm::Error::success();
}

llvm::Error kelvo::reducer::writeModuleAtomically(ModuleOp module,
                                                  llvm::StringRef path,
                                                  CandidateFormat format) {
  return writeAtomically(path, [&](llvm::raw_ostream &os) {
    // Byte for byte what the script judged.
    (void)writeCandidate(module, os, format == CandidateFormat::Bytecode);
  });
}

llvm::Error kelvo::reducer::writeBytesAtomically(llvm::StringRef bytes,
                                                 llvm::StringRef path) {
  return writeAtomically(path, [&](llvm::raw_ostream &os) { os << bytes; });
}
