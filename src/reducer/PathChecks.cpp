//===- PathChecks.cpp - Checking the files a run reads and writes ---------===//

#include "reducer/PathChecks.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"

#include <cstdlib>
#include <unistd.h>

using namespace kelvo::reducer;
namespace fs = llvm::sys::fs;

static bool isDevice(fs::file_type type) {
  return type == fs::file_type::character_file ||
         type == fs::file_type::block_file;
}

llvm::Error kelvo::reducer::checkInputKind(llvm::StringRef input) {
  if (input == standardStream)
    return llvm::Error::success();
  fs::file_status status;
  if (fs::status(input, status) || !isDevice(status.type()))
    return llvm::Error::success();
  return llvm::createStringError(
      "cannot read '%s': it is a device, not a regular file, a FIFO or "
      "standard input",
      input.str().c_str());
}

/// Returns the status of `input`, standard input for "-".
static std::error_code statusOfInput(llvm::StringRef input,
                                     fs::file_status &status) {
  if (input == standardStream)
    return fs::status(STDIN_FILENO, status);
  return fs::status(input, status);
}

llvm::Error kelvo::reducer::checkOutputPath(llvm::StringRef output,
                                            llvm::StringRef input) {
  if (output.empty())
    return llvm::createStringError("-o names no file");
  if (output == standardStream)
    return llvm::Error::success();
  fs::file_status outputStatus;
  if (fs::status(output, outputStatus))
    return llvm::Error::success();
  fs::file_status inputStatus;
  if (!statusOfInput(input, inputStatus) &&
      inputStatus.getUniqueID() == outputStatus.getUniqueID())
    return llvm::createStringError(
        "the output '%s' is the input; give another -o, or --in-place to "
        "replace the input",
        output.str().c_str());
  if (outputStatus.type() == fs::file_type::directory_file)
    return llvm::createStringError("output '%s' is a directory",
                                   output.str().c_str());
  if (outputStatus.type() != fs::file_type::regular_file)
    return llvm::createStringError(
        "output '%s' exists and is not a regular file; it would be replaced",
        output.str().c_str());
  return llvm::Error::success();
}

llvm::Expected<std::string>
kelvo::reducer::resolveInPlacePath(llvm::StringRef input) {
  fs::file_status status;
  if (input == standardStream || fs::status(input, status) ||
      status.type() != fs::file_type::regular_file)
    return llvm::createStringError(
        "--in-place needs an input that is a regular file, not '%s'",
        input.str().c_str());
  llvm::SmallString<256> real;
  if (std::error_code error = fs::real_path(input, real))
    return llvm::createStringError("--in-place: cannot resolve '%s': %s",
                                   input.str().c_str(),
                                   error.message().c_str());
  return real.str().str();
}

/// Returns the folder the system's temporary files go to and how to name
/// it, looking at the variables in the order LLVM does.
static CandidateFolder findSystemTemporaryFolder() {
  for (const char *variable : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
    if (const char *value = std::getenv(variable); value && *value)
      return {value, std::string(variable) + "=" + value};
  llvm::SmallString<128> folder;
  llvm::sys::path::system_temp_directory(/*ErasedOnReboot=*/true, folder);
  return {folder.str().str(), folder.str().str()};
}

llvm::Expected<CandidateFolder> kelvo::reducer::checkSystemTemporaryFolder() {
  CandidateFolder folder = findSystemTemporaryFolder();
  auto refuse = [&](const llvm::Twine &why) {
    return llvm::createStringError(
        ("cannot create a candidate in " + folder.description + ": " + why)
            .str());
  };
  // Candidate names are made from a model in which '%' is a placeholder.
  if (llvm::StringRef(folder.path).contains('%'))
    return refuse("the name holds '%', which candidate names cannot");
  llvm::SmallString<128> path(folder.path);
  if (std::error_code error = fs::make_absolute(path))
    return refuse(error.message());
  llvm::sys::path::remove_dots(path, /*remove_dot_dot=*/false);
  llvm::SmallString<128> probe;
  int fd;
  llvm::SmallString<128> model(path);
  llvm::sys::path::append(model, "kelvo-reduce-%%%%%%.probe");
  if (std::error_code error = fs::createUniqueFile(model, fd, probe))
    return refuse(error.message());
  ::close(fd);
  fs::remove(probe);
  folder.path = path.str().str();
  return folder;
}
