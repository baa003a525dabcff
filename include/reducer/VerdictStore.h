//===- VerdictStore.h - Verdicts kept on disk between runs ------*- C++ -*-===//
//
// A folder of verdicts that outlives a run, so that a reduction stopped
// after hours resumes without running a script it ran before. Verdicts are
// kept per scope, a folder named by the hash of everything that decides a
// verdict besides the candidate's bytes (the script's path and content, its
// arguments, the inversion and the file format), and within it one file per
// candidate, named by the candidate's fingerprint. Each entry is written to
// a temporary file and renamed into place, so that a reader sees a whole
// entry or none, and two runs may share the folder. An entry carries a
// checksum; one that is torn or damaged is ignored with a warning and never
// trusted.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_VERDICTSTORE_H
#define KELVO_REDUCER_VERDICTSTORE_H

#include "reducer/ContentHash.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/Error.h"

#include <functional>
#include <string>
#include <vector>

namespace kelvo::reducer {

/// What decides a verdict besides the candidate's bytes.
struct VerdictScope {
  std::string script;
  std::vector<std::string> arguments;
  bool expectFailure = false;
  CandidateFormat format = CandidateFormat::Text;
};

/// Verdicts of one scope in a cache folder.
class VerdictStore {
public:
  /// Called with a message for each entry that is ignored.
  using WarningHandler = std::function<void(const llvm::Twine &)>;

  /// Opens the scope of `scope` in the folder `directory`, creating both as
  /// needed. Fails when they cannot be created or the script not read.
  static llvm::Expected<VerdictStore> open(llvm::StringRef directory,
                                           const VerdictScope &scope,
                                           WarningHandler warn);

  /// Calls `found` with every whole, intact entry of the scope; warns of the
  /// others.
  void load(llvm::function_ref<void(const ContentKey &, bool)> found) const;

  /// Writes the verdict for `key` atomically. A failure is warned of once
  /// and writing stops: the cache only saves time.
  void store(const ContentKey &key, bool interesting);

  /// Returns the scope's folder.
  llvm::StringRef getPath() const { return path; }

private:
  VerdictStore(std::string path, WarningHandler warn)
      : path(std::move(path)), warn(std::move(warn)) {}

  std::string path;
  WarningHandler warn;
  bool failed = false;
};

/// Returns the name of the entry for `key`: its digest and size.
std::string entryName(const ContentKey &key);

/// Returns the text of the entry for `key` with `interesting`.
std::string formatEntry(const ContentKey &key, bool interesting);

/// Reads the entry `text` named `name`; returns its key and verdict, or
/// nothing when it is torn, damaged or not an entry for that name.
std::optional<std::pair<ContentKey, bool>> parseEntry(llvm::StringRef name,
                                                      llvm::StringRef text);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_VERDICTSTORE_H
