//===- RunPlan.h - The checked plan of a run --------------------*- C++ -*-===//
//
// What the command line asks of a run, checked whole before anything is
// read or written: a mistake in the last option must not cost a file, a
// folder or a test.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_RUNPLAN_H
#define KELVO_REDUCER_RUNPLAN_H

#include "reducer/CommandLine.h"
#include "reducer/PassPipeline.h"
#include "reducer/PathChecks.h"
#include "reducer/ScriptProcess.h"
#include "reducer/TestLauncher.h"
#include "llvm/Support/Error.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace kelvo::reducer {

/// The limits and the output that the guard options ask for.
struct Guards {
  ScriptLimits limits;
  /// The time budget of the whole run; none when empty.
  std::optional<std::chrono::milliseconds> budget;
  /// Where improvements are written; empty for none.
  std::string outputPath;
  /// Whether the result goes to standard output at the end.
  bool toStandardOutput = false;
};

/// What the command line asks of a run, checked before anything is read or
/// written.
struct RunPlan {
  /// The interestingness test, resolved to a path.
  std::string script;
  Guards guards;
  /// Where candidate files go, an absolute path, and how messages name it.
  CandidateFolder candidateFolder;
  /// The launcher of --test-launcher, or null.
  std::unique_ptr<TestLauncher> launcher;
  /// The pipeline of --pipeline, parsed.
  std::optional<PassPipeline> pipeline;
  /// The scripts to run at once.
  unsigned jobs = 1;
};

/// Checks what the options of a run name (the input, the script and its
/// interpreter, the folders, the launcher, the output, the reports and the
/// pipeline) and returns the plan; fails with a one-line message on the
/// first that does not pass. Leaves nothing behind: the files that probe
/// whether a folder can be written are removed.
llvm::Expected<RunPlan> planRun(const ReduceMainOptions &options);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_RUNPLAN_H
