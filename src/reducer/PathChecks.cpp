//===- PathChecks.cpp - Checking the files a run reads and writes ---------===//

#include "reducer/PathChecks.h"

#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"

#include <cstdlib>
#include <optional>
#include <unistd.h>

using namespace kelvo::reducer;
namespace fs = llvm::sys::fs;

// Decides from file status and identity whether the paths given to a run can be read or written,
// and returns an error with a readable message when they cannot. The single-path checks refuse
// unsuitable kinds of file and outputs or reports that are the input itself, while checkPathsApart
// compares the paths of a run pair by pair. Two functions also hand back a path: the resolved file
// for an in-place run, and the absolute folder for temporary files. The path named by
// `standardStream` is handled apart, since it is a stream and not a file of that name.
static bool isDevice(fs::file_type type) {
  return type == fs::file_type::character_file ||
         type == fs::file_type::block_file;
}

llvm::Error kelvo::reducer::checkInputKind(llvm::StringRef input) {
  if (input == standardStream)
    return llvm::Error::success();
  fs::file_status status;
  // A path whose status cannot be read passes here, so this function reports devices and nothing
  // else.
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
  // Standard input is looked up by its descriptor, so a redirected file has an identity too: with
  // `-o a.mlir < a.mlir` the output is still found to be the input.
  if (input == standardStream)
    return fs::status(STDIN_FILENO, status);
  return fs::status(input, status);
}

// The checks run from the most specific to the most general. Identity with the input comes before
// the kind of file, so that naming the input gets the message that suggests --in-place.
llvm::Error kelvo::reducer::checkOutputPath(llvm::StringRef output,
                                            llvm::StringRef input) {
  if (output.empty())
    return llvm::createStringError("-o names no file");
  if (output == standardStream)
    return llvm::Error::success();
  fs::file_status outputStatus;
  // An output whose status cannot be read, as when it does not exist yet, has nothing to compare
  // and is accepted.
  if (fs::status(output, outputStatus))
    return llvm::Error::success();
  fs::file_status inputStatus;
  // Identities are compared instead of names, so a symbolic link, a hard link or another spelling
  // of the input is caught as well.
  if (!statusOfInput(input, inputStatus) &&
      inputStatus.getUniqueID() == outputStatus.getUniqueID())
    return llvm::createStringError(
        "the output '%s' is the input; give another -o, or --in-place to "
        "replace the input",
        output.str().c_str());
  if (outputStatus.type() == fs::file_type::directory_file)
    return llvm::createStringError("output '%s' is a directory",
                                   output.str().c_str());
  // The status follows links, so a link to a regular file gets past this, while a FIFO or a device
  // is refused.
  if (outputStatus.type() != fs::file_type::regular_file)
    return llvm::createStringError(
        "output '%s' exists and is not a regular file; it would be replaced",
        output.str().c_str());
  return llvm::Error::success();
}

// Follows the order of checkOutputPath with two differences: a report cannot go to the standard
// stream, and the messages begin with `option`, since more than one option can name a report.
llvm::Error kelvo::reducer::checkReportPath(llvm::StringRef option,
                                            llvm::StringRef report,
                                            llvm::StringRef input) {
  std::string name = report.str();
  if (report == standardStream)
    return llvm::createStringError("%s '-': a report goes to a file",
                                   option.str().c_str());
  fs::file_status reportStatus;
  if (fs::status(report, reportStatus))
    return llvm::Error::success();
  fs::file_status inputStatus;
  if (!statusOfInput(input, inputStatus) &&
      inputStatus.getUniqueID() == reportStatus.getUniqueID())
    return llvm::createStringError("%s '%s' is the input", option.str().c_str(),
                                   name.c_str());
  if (reportStatus.type() == fs::file_type::directory_file)
    return llvm::createStringError("%s '%s' is a directory",
                                   option.str().c_str(), name.c_str());
  if (reportStatus.type() != fs::file_type::regular_file)
    return llvm::createStringError(
        "%s '%s' exists and is not a regular file; it would be replaced",
        option.str().c_str(), name.c_str());
  return llvm::Error::success();
}

llvm::Error kelvo::reducer::checkFolderPath(llvm::StringRef option,
                                            llvm::StringRef folder) {
  // A folder that does not exist yet passes; only an existing path of another kind is refused.
  if (fs::exists(folder) && !fs::is_directory(folder))
    return llvm::createStringError("%s: '%s' is not a directory",
                                   option.str().c_str(), folder.str().c_str());
  return llvm::Error::success();
}

namespace {
/// What tells two paths of a run apart.
struct PathIdentity {
  /// The file's, when it exists.
  std::optional<fs::UniqueID> id;
  /// Where the path leads: its longest existing prefix with every link
  /// resolved, then the rest without dots.
  std::string resolved;

  // File identities decide when both files exist, which also matches hard links. If either is
  // missing, the resolved paths are compared, so two spellings of a file still to be created count
  // as the same.
  bool isSameAs(const PathIdentity &other) const {
    if (id && other.id)
      return *id == *other.id;
    return resolved == other.resolved;
  }
};
} // namespace

static PathIdentity identify(llvm::StringRef path) {
  PathIdentity identity;
  fs::file_status status;
  if (!fs::status(path, status))
    identity.id = status.getUniqueID();
  llvm::SmallString<256> absolute(path);
  // Without an absolute form the path is compared as it was given.
  if (fs::make_absolute(absolute))
    return {identity.id, path.str()};
  // The ".." components must stay until links are resolved: if `link` leads to /a/b, then
  // link/../x is /a/x and not a neighbour of `link`.
  llvm::sys::path::remove_dots(absolute, /*remove_dot_dot=*/false);
  // The components after the longest prefix that exists, innermost first.
  llvm::SmallVector<std::string, 4> missing;
  llvm::SmallString<256> existing(absolute);
  llvm::SmallString<256> real;
  // Climbs one component at a time until the rest resolves. For /tmp/new/out.mlir with only /tmp
  // existing, `missing` becomes out.mlir, new, and appending it in reverse to the resolved /tmp
  // restores the order.
  while (fs::real_path(existing, real)) {
    llvm::StringRef parent = llvm::sys::path::parent_path(existing);
    // Nothing is left to climb to, so the whole absolute path is used unresolved.
    if (parent.empty() || parent == existing) {
      real = absolute;
      missing.clear();
      break;
    }
    missing.push_back(llvm::sys::path::filename(existing).str());
    existing = parent;
  }
  for (const std::string &component : llvm::reverse(missing))
    llvm::sys::path::append(real, component);
  // The prefix holds no links any more, so the remaining ".." can be removed by text alone.
  llvm::sys::path::remove_dots(real, /*remove_dot_dot=*/true);
  identity.resolved = real.str().str();
  return identity;
}

// Compares each path with those before it and stops at the first clash. `seen` points into
// `paths`, which outlives the loop.
llvm::Error kelvo::reducer::checkPathsApart(llvm::ArrayRef<RunPath> paths) {
  llvm::SmallVector<std::pair<const RunPath *, PathIdentity>, 8> seen;
  for (const RunPath &path : paths) {
    if (path.path.empty() || path.path == standardStream)
      continue;
    PathIdentity identity = identify(path.path);
    for (const auto &[earlier, earlierIdentity] : seen) {
      // Two paths that are only read may name the same file; a clash needs at least one that is
      // written.
      if (!path.written && !earlier->written)
        continue;
      if (identity.isSameAs(earlierIdentity))
        return llvm::createStringError(
            "%s '%s' names the same file as %s '%s'", path.option.c_str(),
            path.path.c_str(), earlier->option.c_str(), earlier->path.c_str());
    }
    seen.emplace_back(&path, std::move(identity));
  }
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
  // The link's target is returned, so a caller that replaces this path replaces the file itself
  // and leaves the link in place.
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
  // A variable that is set but empty counts as unset. The description names the variable, as in
  // "TMPDIR=/scratch", so that an error shows where the folder came from.
  for (const char *variable : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
    if (const char *value = std::getenv(variable); value && *value)
      return {value, std::string(variable) + "=" + value};
  llvm::SmallString<128> folder;
  llvm::sys::path::system_temp_directory(/*ErasedOnReboot=*/true, folder);
  return {folder.str().str(), folder.str().str()};
}

// Tests the folder by creating a file in it and removing it again, which brings out a missing
// folder or a lack of write access before the first candidate needs it.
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
  // An absolute path keeps its meaning if the working directory changes later.
  if (std::error_code error = fs::make_absolute(path))
    return refuse(error.message());
  llvm::sys::path::remove_dots(path, /*remove_dot_dot=*/false);
  llvm::SmallString<128> probe;
  int fd;
  llvm::SmallString<128> model(path);
  llvm::sys::path::append(model, "kelvo-reduce-%%%%%%.probe");
  // createUniqueFile puts a random character in place of each '%' of the model and stores the
  // resulting name in `probe`.
  if (std::error_code error = fs::createUniqueFile(model, fd, probe))
    return refuse(error.message());
  ::close(fd);
  fs::remove(probe);
  folder.path = path.str().str();
  return folder;
}
