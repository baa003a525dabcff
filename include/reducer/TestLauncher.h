//===- TestLauncher.h - Running tests through a job launcher ----*- C++ -*-===//
//
// A launcher is a command that runs a program elsewhere and waits for it:
// `srun` on a Slurm cluster, `bsub -K` under LSF, `sbatch --wait`, `ssh host`.
// Each test then runs as
//
//   kelvo-reduce RELAY-FLAG LAUNCHER ARGS... WRAPPER SCRIPT TEST-ARGS... FILE
//
// through the library's Tester. The relay (this executable again) runs the
// launcher with its standard error captured in FILE.log; the wrapper, a fixed
// shell script written next to the candidates, runs the script on the node
// and records its exit status in FILE.status. A test given a pass pipeline
// finds it in FILE.pipeline, which the wrapper puts into the script's
// environment, since not every launcher passes the environment on. A status
// file without a status after the launcher returns means the launcher failed,
// not the script: the test is run again, and after too many failures the test
// gives no verdict, with the launcher's own message as the reason.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_TESTLAUNCHER_H
#define KELVO_REDUCER_TESTLAUNCHER_H

#include "reduce/Tester.h"
#include "reducer/Judge.h"
#include "reducer/ScriptProcess.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/ADT/StringSet.h"
#include "llvm/Support/Error.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::reducer {

/// The first argument that makes kelvo-reduce act as the relay between the
/// Tester and the launcher instead of reducing.
inline constexpr llvm::StringLiteral launcherRelayFlag = "--internal-launch";

/// Splits `commandLine` into words the way a POSIX shell does with quotes and
/// backslashes, without expanding anything. Nothing is ever run through a
/// shell.
std::vector<std::string> splitCommandLine(llvm::StringRef commandLine);

/// Runs tests through a launcher and tells its failures from verdicts.
class TestLauncher {
public:
  /// Runs tests as `program` (resolved already) with `arguments`; a test
  /// whose launcher fails is run up to `retries` more times. `expectFailure`
  /// inverts the verdict as the Tester's switch does.
  TestLauncher(std::string program, std::vector<std::string> arguments,
               unsigned retries, bool expectFailure);
  /// Removes the wrapper script.
  ~TestLauncher();
  TestLauncher(const TestLauncher &) = delete;
  TestLauncher &operator=(const TestLauncher &) = delete;

  /// Writes the wrapper script into `directory` (the system's temporary
  /// folder when empty), where the candidates go too, and fixes the command
  /// that runs `script` with `scriptArguments` through `relayPath`, the path
  /// of this executable. Fails when the wrapper cannot be written.
  llvm::Error prepare(llvm::StringRef directory, llvm::StringRef relayPath,
                      llvm::StringRef script,
                      llvm::ArrayRef<std::string> scriptArguments);

  /// Returns the verdict on `testCase`, the test given `pipeline` as its
  /// pass pipeline when there is one (see PipelineArguments.h). Runs the
  /// test again while the launcher fails. Gives no verdict, with the
  /// launcher's message, once the retries are used up; with the exit status,
  /// when the script could not be run on the node; and once the flag that
  /// `limits.interrupted` points to is raised. A launcher still running when
  /// the time limit of `limits` is up is stopped as a local script would be,
  /// and the test is not interesting: `timedOut` is then set. May be called
  /// from several threads at once.
  Verdict judge(TestCase &testCase, const ScriptLimits &limits,
                std::optional<llvm::StringRef> pipeline, bool &timedOut);

  /// Returns how many tests being judged have started on a node, as far as
  /// their status files tell already.
  unsigned countStarted() const;

private:
  /// Runs the test on `candidate` until the launcher does not fail; returns
  /// the script's exit status, nothing when the test ran out of time, or
  /// why there is no status.
  llvm::Expected<std::optional<int>>
  runUntilDone(llvm::StringRef candidate, const ScriptLimits &limits,
               std::optional<llvm::StringRef> pipeline);

  /// Runs the relay with the launcher on `candidate` once.
  ScriptEnd runRelay(llvm::StringRef candidate, const ScriptLimits &limits,
                     std::optional<llvm::StringRef> pipeline);

  std::string program;
  std::vector<std::string> arguments;
  unsigned retries;
  bool expectFailure;

  std::string relayPath;
  std::string wrapperPath;
  /// What `relayPath` runs each test with, up to the script.
  std::vector<std::string> relayArguments;
  /// The script's arguments, after the script and before the candidate.
  std::vector<std::string> scriptArguments;

  /// Status files of the tests whose launcher runs now.
  mutable std::mutex runningMutex;
  llvm::StringSet<> running;
};

/// Acts as the relay: `arguments` are the launcher's program and arguments,
/// the last one the candidate path. Runs the launcher with standard input
/// from /dev/null, keeps the end of its standard error (at most 256 KiB) and
/// writes it to CANDIDATE.log, with a line more when the launcher could not
/// be run or was killed, then copies the log to its own standard error when
/// the script's status was recorded. Interrupting
/// signals do not end the relay before its launcher. Returns the exit status
/// for the relay's process: 0 unless the arguments are malformed, since
/// verdicts travel in the status file.
int runLauncherRelay(llvm::ArrayRef<const char *> arguments);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_TESTLAUNCHER_H
