//===- PathChecks.h - Checking the files a run reads and writes -*- C++ -*-===//
//
// Checks made before a reduction starts, so that no path given by mistake
// costs a file: the input must be something that ends (no device), the
// output must be a regular file other than the input, and the folder for
// candidates must take files under a name that a script can use from any
// folder.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_PATHCHECKS_H
#define KELVO_REDUCER_PATHCHECKS_H

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/Error.h"

#include <string>

namespace kelvo::reducer {

/// The output name that stands for standard output.
inline constexpr llvm::StringLiteral standardStream = "-";

/// Fails unless `input` is standard input ("-"), a regular file or a FIFO,
/// or does not exist (which reading it reports). Character and block devices
/// never end.
llvm::Error checkInputKind(llvm::StringRef input);

/// Fails when `output` is empty, names the same file as `input` (by device
/// and inode, so through any path, hard link or symbolic link; standard
/// input included), or names an existing file that is not a regular file,
/// such as a device, a FIFO or a socket. Standard output ("-") passes.
llvm::Error checkOutputPath(llvm::StringRef output, llvm::StringRef input);

/// Makes the checks of `checkOutputPath` for the file that `option` (such
/// as "--report") names, which is replaced whole at the end of a run; its
/// messages name the option. Standard output does not pass.
llvm::Error checkReportPath(llvm::StringRef option, llvm::StringRef report,
                            llvm::StringRef input);

/// Fails when the folder `option` names exists and is not a folder.
llvm::Error checkFolderPath(llvm::StringRef option, llvm::StringRef folder);

/// A path that a run reads or writes, and the option that names it.
struct RunPath {
  /// How messages name it: "-o", "--report", "the input".
  std::string option;
  std::string path;
  /// Whether the run writes there.
  bool written = false;
};

/// Fails when a path that the run writes names the same file or folder as
/// another of `paths` (both existing, by device and inode; otherwise where
/// they lead, links followed as far as the path exists). Paths of the
/// standard streams ("-") and empty ones are left out.
llvm::Error checkPathsApart(llvm::ArrayRef<RunPath> paths);

/// Returns the path that replaces `input` in place: the file a symbolic
/// link points to, so that the link stays. Fails unless `input` is a
/// regular file.
llvm::Expected<std::string> resolveInPlacePath(llvm::StringRef input);

/// A folder for candidate files.
struct CandidateFolder {
  /// Its absolute path.
  std::string path;
  /// How messages name it: "TMPDIR=/x" for a folder from the environment.
  std::string description;
};

/// Returns the system's temporary folder (from TMPDIR and the like) with an
/// absolute path, after creating and removing a file there. The path is
/// absolute so that a script that changes folder, or takes a name starting
/// with '-' for an option, still finds its candidate. Errors name the
/// variable the folder came from and say why.
llvm::Expected<CandidateFolder> checkSystemTemporaryFolder();

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_PATHCHECKS_H
