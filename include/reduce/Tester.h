//===- Tester.h - Interestingness tests of candidate modules ----*- C++ -*-===//
//
// `Tester` runs the user's interestingness test script on a candidate file
// and turns its exit status into a verdict. `TestCase` is one candidate, a
// module in memory or an existing file, bound to the tester that judges it:
// it verifies the module, writes it to a temporary file, measures the file and
// asks the tester, each at most once, and removes the file when it goes.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCE_TESTER_H
#define KELVO_REDUCE_TESTER_H

#include "mlir/IR/BuiltinOps.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/ADT/Twine.h"
#include "llvm/Support/Error.h"
#include "llvm/Support/ToolOutputFile.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace llvm {
class raw_ostream;
} // namespace llvm

namespace kelvo {

class TestCase;

/// Writes `module` to `os` the way a test case writes its candidate file: as
/// MLIR bytecode whose producer is the text of `getKelvoVersion` when
/// `bytecode` is set, otherwise as MLIR text with default printing flags.
/// Whatever must match a candidate byte for byte (a fingerprint of it, a
/// reducer's output) writes through here. `assumeVerified` skips the
/// printer's own verification, which only changes the text of a module that
/// fails to verify; set it only for a module known to verify. Fails when the
/// bytecode writer does.
mlir::LogicalResult writeCandidate(mlir::Operation *module,
                                   llvm::raw_ostream &os, bool bytecode,
                                   bool assumeVerified = false);

//===----------------------------------------------------------------------===//
// Tester
//===----------------------------------------------------------------------===//

/// Runs an interestingness test script on candidate files. The script gets
/// its own path as argument zero, then the configured arguments, then the
/// candidate path; exit status 0 means interesting unless the tester expects
/// failure. The tester keeps no state between calls, so it may judge several
/// candidates on different threads at once.
///
/// The tester refers to the script path and argument strings without copying
/// them: the creator keeps them alive and unchanged while the tester and every
/// test case made from it are in use.
class Tester {
public:
  /// Stores the script path, its extra arguments and the two switches:
  /// `expectFailure` inverts the verdict, `writeBytecode` makes test cases
  /// write candidate modules as MLIR bytecode instead of MLIR text. Checks
  /// nothing and starts nothing; a missing script shows on the first run.
  ///
  /// Test cases create their temporary files in `temporaryDirectory`
  /// (copied), or in the system's temporary directory when it is empty. The
  /// names and owner-only permissions are the same in both: "kelvo-reduce-",
  /// random characters, ".mlir". Every '%' in `temporaryDirectory` would be
  /// replaced by a random character as well, so the folder's name must not
  /// contain one.
  Tester(llvm::StringRef scriptPath,
         llvm::ArrayRef<std::string> scriptArguments, bool expectFailure,
         bool writeBytecode, llvm::StringRef temporaryDirectory = {});

  /// Writes `module` to a temporary file, runs the script on it and returns
  /// the verdict and the file's size in bytes; the file is removed before
  /// returning. A module that fails verification gives (false, 0) without
  /// writing a file or running the script. `module` must not be null; a null
  /// module ends the process through a fatal error.
  std::pair<bool, size_t> isInteresting(mlir::ModuleOp module) const;

  /// Runs the script once on the file at `candidatePath`, waits for it without
  /// time-out and returns its verdict. The file is neither read nor changed
  /// here. Every exit status is a verdict, 126 and 127 included. When the
  /// script cannot be started (missing, not executable, a missing "#!"
  /// interpreter), cannot be waited for or ends abnormally (e.g. killed by a
  /// signal), the process ends through a fatal error, whatever
  /// `expectFailure` says.
  bool isInteresting(llvm::StringRef candidatePath) const;

  /// Returns a test case for `module`, which the caller keeps alive while the
  /// test case lives. Nothing is verified, written or run yet. `module` must
  /// not be null; a null module ends the process through a fatal error.
  TestCase get(mlir::ModuleOp module) const;

  /// Returns a test case for the existing file at `filepath`. The path is
  /// copied at once; the file is neither opened nor examined yet, and the test
  /// case never changes or removes it. An empty path ends the process through
  /// a fatal error.
  TestCase get(llvm::Twine filepath) const;

  /// Returns a test case for a candidate rendered already: writes `bytes` at
  /// once to a new temporary file, which the test case owns and removes like
  /// a module's. The test case is valid and its size is that of `bytes`.
  /// Fails, leaving no file, when the file cannot be created or written; the
  /// message says why (the system's reason, or the file that could not be
  /// written and why).
  llvm::Expected<TestCase> getRendered(llvm::StringRef bytes) const;

  /// Returns the folder given at construction, empty when test cases use the
  /// system's temporary directory.
  llvm::StringRef getTemporaryDirectory() const { return temporaryDirectory; }

  /// Sends the standard output and error of the scripts to the file at `path`
  /// (copied), which is created when missing and emptied before each run, so
  /// that it holds what the latest script printed (scripts that run at once
  /// on several threads share it); an empty `path` discards them. By default,
  /// and after `inheritScriptOutput`, scripts share this process's streams. Not
  /// to be called while a script of this tester runs.
  void redirectScriptOutput(llvm::StringRef path);

  /// Makes the scripts share this process's standard output and error.
  void inheritScriptOutput() { scriptOutput.reset(); }

  /// Returns where the scripts' output goes: nothing when it is inherited,
  /// an empty path when it is discarded.
  const std::optional<std::string> &getScriptOutput() const {
    return scriptOutput;
  }

private:
  friend class TestCase;

  /// Creates a new, empty candidate file readable and writable by its owner
  /// only, opens it and stores its path in `path` and the descriptor in `fd`.
  std::error_code createCandidateFile(int &fd,
                                      llvm::SmallVectorImpl<char> &path) const;

  bool writeBytecode;
  llvm::StringRef scriptPath;
  llvm::ArrayRef<std::string> scriptArguments;
  bool expectFailure;
  std::string temporaryDirectory;
  std::optional<std::string> scriptOutput;
};

//===----------------------------------------------------------------------===//
// TestCase
//===----------------------------------------------------------------------===//

/// One candidate, a module or an existing file, with its validity, file,
/// size and verdict computed on first demand and then remembered. A module
/// that fails verification is answered as not interesting, of size 0 and
/// without a file; it never reaches the disk or the script through these
/// questions.
///
/// A module test case owns its temporary file and removes it when destroyed
/// (or when the process is killed by a signal while the file exists). Test
/// cases move but are not copied; a moved-from test case may only be
/// destroyed. One test case serves one thread at a time.
class TestCase {
public:
  TestCase(TestCase &&) = default;
  TestCase(const TestCase &) = delete;
  TestCase &operator=(const TestCase &) = delete;
  TestCase &operator=(TestCase &&) = delete;
  ~TestCase() = default;

  /// Returns false when the module fails verification, true otherwise and
  /// always for a file test case. The module is verified at most once.
  bool isValid();

  /// Returns the tester's verdict on the candidate file, running the script
  /// at most once and only after the file is complete. An invalid module is
  /// not interesting.
  bool isInteresting();

  /// Returns the size of the candidate file in bytes: the bytes written for a
  /// module, the size on disk (following symbolic links) for a file. An
  /// invalid module has size 0.
  size_t getSize();

  /// Returns the tester that judges this test case.
  const Tester &getTester() const { return testerRef; }

  /// Returns the path of the candidate file, valid while this test case lives
  /// in place; empty for an invalid module.
  llvm::StringRef getFilepath();

  /// Makes sure that the candidate file exists and its size is known: writes
  /// the module to a new temporary file, or measures the given file. Does not
  /// check validity. Ends the process through a fatal error when the file
  /// cannot be created, written or measured.
  void ensureFileOnDisk();

private:
  friend class Tester;

  TestCase(const Tester &tester, mlir::Operation *module);
  TestCase(const Tester &tester, const llvm::Twine &filepath);

  /// Answers false for an invalid module; otherwise makes sure that its file
  /// is on disk and answers true.
  bool ensureValidFile();

  /// Writes or measures the file as `ensureFileOnDisk` does; the printer
  /// skips its own verification when `assumeVerified` is set.
  void ensureFile(bool assumeVerified);

  /// Creates the temporary file and writes the module into it, without the
  /// printer's verification when `assumeVerified` is set.
  void writeModuleToFile(bool assumeVerified);

  /// Creates the temporary file and opens it as `outputFile`; ends the
  /// process through a fatal error when it cannot be created.
  llvm::raw_fd_ostream &createOwnedFile();
  /// Creates the temporary file and opens it as `outputFile`, or returns
  /// why it cannot be created.
  std::error_code openOwnedFile();

  /// Closes `outputFile`, recording the bytes written; ends the process
  /// through a fatal error when writing failed.
  void finishOwnedFile();
  /// Closes `outputFile`, recording the bytes written, or returns why
  /// writing failed.
  std::error_code closeOwnedFile();

  /// Records the size of the existing file named by `pathText`.
  void measureFile();

  const Tester &testerRef;
  mlir::Operation *moduleOp = nullptr;
  llvm::SmallString<32> pathText;
  std::unique_ptr<llvm::ToolOutputFile> outputFile;
  std::optional<bool> cachedValidity;
  std::optional<size_t> cachedSize;
  std::optional<bool> cachedVerdict;
};

} // namespace kelvo

#endif // KELVO_REDUCE_TESTER_H
