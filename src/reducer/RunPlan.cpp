//===- RunPlan.cpp - The checked plan of a run ------------------*- C++ -*-===//

#include "reducer/RunPlan.h"

#include "reducer/OptionValues.h"
#include "reducer/OutputFile.h"
#include "reducer/PipelineArguments.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/Program.h"
#include "llvm/Support/Threading.h"

#include <unistd.h>

using namespace kelvo::reducer;

//===----------------------------------------------------------------------===//
// The test and the launcher
//===----------------------------------------------------------------------===//

/// Resolves a program the way a shell would find a command: a name without
/// a slash is looked up in PATH. Fails unless it names an executable file;
/// `role` names the program in the message.
static llvm::Expected<std::string> resolveProgram(llvm::StringRef program,
                                                  llvm::StringRef role) {
  std::string path = program.str();
  if (!program.contains('/')) {
    llvm::ErrorOr<std::string> found = llvm::sys::findProgramByName(program);
    if (!found) {
      if (llvm::sys::fs::exists(program))
        return llvm::createStringError(
            "%s '%s' not found in PATH; for the file in this folder, write "
            "'./%s'",
            role.str().c_str(), path.c_str(), path.c_str());
      return llvm::createStringError("%s '%s' not found in PATH",
                                     role.str().c_str(), path.c_str());
    }
    path = *found;
  }
  if (!llvm::sys::fs::exists(path))
    return llvm::createStringError("%s '%s' does not exist", role.str().c_str(),
                                   path.c_str());
  if (llvm::sys::fs::is_directory(path) || !llvm::sys::fs::can_execute(path))
    return llvm::createStringError("%s '%s' is not an executable file",
                                   role.str().c_str(), path.c_str());
  return path;
}

/// Returns the interpreter that the "#!" line of the script at `path` names,
/// or an empty string.
static std::string readInterpreter(llvm::StringRef path) {
  llvm::ErrorOr<std::unique_ptr<llvm::MemoryBuffer>> head =
      llvm::MemoryBuffer::getFileSlice(path, /*MapSize=*/256, /*Offset=*/0);
  if (!head)
    return "";
  llvm::StringRef line = (*head)->getBuffer().split('\n').first;
  if (!line.consume_front("#!"))
    return "";
  return line.ltrim(" \t").split(' ').first.split('\t').first.str();
}

/// Resolves the interestingness test script. A missing interpreter would
/// only show as a failure to start the first test, which reads as if the
/// script itself were missing; through a launcher (`launched`) the script
/// runs on hosts whose interpreters this one need not have.
static llvm::Expected<std::string> resolveScript(llvm::StringRef script,
                                                 bool launched) {
  if (script.empty())
    return llvm::createStringError("no interestingness test given (--test)");
  llvm::Expected<std::string> path =
      resolveProgram(script, "interestingness test");
  if (!path)
    return path.takeError();
  std::string interpreter = readInterpreter(*path);
  if (!launched && llvm::sys::path::is_absolute(interpreter) &&
      !llvm::sys::fs::can_execute(interpreter))
    return llvm::createStringError(
        "interestingness test '%s' names the interpreter '%s', which is not "
        "an executable file",
        path->c_str(), interpreter.c_str());
  return path;
}

/// Checks that `directory` can hold candidate files and returns it as an
/// absolute path, which stays valid on another host that mounts it.
static llvm::Expected<std::string>
checkTemporaryDirectory(llvm::StringRef directory) {
  std::string name = directory.str();
  // The file name model of the candidates treats '%' as a placeholder.
  if (directory.contains('%'))
    return llvm::createStringError("--temp-dir '%s' must not contain '%%'",
                                   name.c_str());
  llvm::SmallString<128> path(directory);
  if (std::error_code error = llvm::sys::fs::make_absolute(path))
    return llvm::createStringError("--temp-dir '%s': %s", name.c_str(),
                                   error.message().c_str());
  if (!llvm::sys::fs::exists(path))
    return llvm::createStringError("--temp-dir '%s' does not exist",
                                   name.c_str());
  if (!llvm::sys::fs::is_directory(path))
    return llvm::createStringError("--temp-dir '%s' is not a directory",
                                   name.c_str());
  // Permission bits do not tell for root or on a network mount; creating a
  // file does.
  int fd;
  llvm::SmallString<128> probe;
  llvm::sys::path::append(path, "kelvo-reduce-%%%%%%.probe");
  if (std::error_code error = llvm::sys::fs::createUniqueFile(path, fd, probe))
    return llvm::createStringError("--temp-dir '%s' is not writable: %s",
                                   name.c_str(), error.message().c_str());
  ::close(fd);
  llvm::sys::fs::remove(probe);
  return llvm::sys::path::parent_path(path).str();
}

/// Makes the launcher for `--test-launcher`: splits the command and finds
/// its program.
static llvm::Expected<std::unique_ptr<TestLauncher>>
makeLauncher(const ReduceMainOptions &options) {
  if (llvm::Error error = checkQuotes(options.testLauncher, "test-launcher"))
    return error;
  std::vector<std::string> words = splitCommandLine(options.testLauncher);
  if (words.empty())
    return llvm::createStringError("--test-launcher names no command");
  llvm::Expected<std::string> program =
      resolveProgram(words[0], "test launcher");
  if (!program)
    return program.takeError();
  words.erase(words.begin());
  return std::make_unique<TestLauncher>(
      *program, std::move(words), options.testRetries, options.testMustFail);
}

//===----------------------------------------------------------------------===//
// Limits, folders and outputs
//===----------------------------------------------------------------------===//

/// Parses --timeout and --time-budget into `guards`.
static llvm::Error parseTimeLimits(const ReduceMainOptions &options,
                                   Guards &guards) {
  if (options.testTimeout.getNumOccurrences())
    if (llvm::Error error = parseSeconds(options.testTimeout, "timeout")
                                .moveInto(guards.limits.timeout))
      return error;
  if (options.timeBudget.getNumOccurrences())
    if (llvm::Error error = parseDuration(options.timeBudget, "time-budget")
                                .moveInto(guards.budget))
      return error;
  return llvm::Error::success();
}

/// Checks the values, and the company, of options that the command-line
/// library takes as they come.
static llvm::Error checkOptionValues(const ReduceMainOptions &options) {
  if (options.canonicalizeRewriteLimit.getNumOccurrences() &&
      options.canonicalizeRewriteLimit < 0)
    return llvm::createStringError(
        "--canonicalize-rewrite-limit must not be negative");
  if (options.testRetries.getNumOccurrences() &&
      !options.testLauncher.getNumOccurrences())
    return llvm::createStringError(
        "--test-retries applies to --test-launcher only");
  if (options.temporaryDirectory.getNumOccurrences() &&
      options.temporaryDirectory.empty())
    return llvm::createStringError("--temp-dir names no folder");
  return llvm::Error::success();
}

/// Checks the input and where the result goes, -o or --in-place, and notes
/// the output in `guards`.
static llvm::Error chooseOutput(const ReduceMainOptions &options,
                                Guards &guards) {
  if (llvm::Error error = checkInputKind(options.inputFilename))
    return error;
  if (options.inPlace) {
    if (options.outputFilename.getNumOccurrences())
      return llvm::createStringError("--in-place replaces the input; it "
                                     "takes no -o");
    return resolveInPlacePath(options.inputFilename)
        .moveInto(guards.outputPath);
  }
  if (llvm::Error error =
          checkOutputPath(options.outputFilename, options.inputFilename))
    return error;
  if (options.outputFilename == standardStream)
    guards.toStandardOutput = true;
  else
    guards.outputPath = options.outputFilename;
  return llvm::Error::success();
}

/// Checks the values of options the command-line library takes as they
/// come, the input and the output, and returns what they ask for.
static llvm::Expected<Guards> checkGuards(const ReduceMainOptions &options) {
  Guards guards;
  if (llvm::Error error = parseTimeLimits(options, guards))
    return error;
  if (llvm::Error error = checkOptionValues(options))
    return error;
  if (llvm::Error error = chooseOutput(options, guards))
    return error;
  return guards;
}

/// Returns the folder for candidate files, --temp-dir or the system's,
/// checked, with the name that messages give it.
static llvm::Expected<CandidateFolder>
chooseCandidateFolder(const ReduceMainOptions &options) {
  if (!options.temporaryDirectory.getNumOccurrences())
    return checkSystemTemporaryFolder();
  llvm::Expected<std::string> checked =
      checkTemporaryDirectory(options.temporaryDirectory);
  if (!checked)
    return checked.takeError();
  return CandidateFolder{*checked, "--temp-dir '" + *checked + "'"};
}

/// Returns the pipeline that --pipeline gives, parsed with every pass this
/// process has registered (plugins' included), or none; fails on a pipeline
/// that does not parse, and on a {pipeline} or a --pipeline-output that no
/// --pipeline goes with.
static llvm::Expected<std::optional<PassPipeline>>
parsePipelineOptions(const ReduceMainOptions &options) {
  if (options.pipeline.getNumOccurrences()) {
    llvm::Expected<PassPipeline> pipeline =
        PassPipeline::parse(options.pipeline);
    if (!pipeline)
      return llvm::createStringError("--pipeline '" + options.pipeline + "': " +
                                     llvm::toString(pipeline.takeError()));
    return std::optional<PassPipeline>(std::move(*pipeline));
  }
  for (const std::string &argument : options.testArguments)
    if (mentionsPipeline(argument))
      return llvm::createStringError("--test-arg '" + argument + "' holds " +
                                     pipelinePlaceholder +
                                     ", but no --pipeline is given");
  if (options.pipelineOutput.getNumOccurrences())
    return llvm::createStringError("--pipeline-output needs --pipeline");
  return std::nullopt;
}

/// Checks the paths besides -o that a run writes, before any folder is made
/// or any test runs: the reports get -o's checks, --save-temps must be a
/// folder, and none of them may name the input, the script, the output or
/// another of them.
static llvm::Error checkWrittenPaths(const ReduceMainOptions &options,
                                     const RunPlan &plan) {
  // A report that cannot be written would be lost only at the end.
  for (auto [option, report] :
       {std::pair{"--report", &options.reportFile.getValue()},
        std::pair{"--report-json", &options.reportJsonFile.getValue()},
        std::pair{"--pipeline-output", &options.pipelineOutput.getValue()}}) {
    if (report->empty())
      continue;
    if (llvm::Error error =
            checkReportPath(option, *report, options.inputFilename))
      return error;
    if (llvm::Error error = checkOutputWritable(*report))
      return llvm::createStringError(std::string(option) + ": " +
                                     llvm::toString(std::move(error)));
  }
  if (!options.saveTemps.empty())
    if (llvm::Error error = checkFolderPath("--save-temps", options.saveTemps))
      return error;
  // --in-place writes the input, as it should.
  std::string output = options.inPlace ? "" : plan.guards.outputPath;
  return checkPathsApart({{"the input", options.inputFilename, false},
                          {"--test", plan.script, false},
                          {"-o", output, true},
                          {"--report", options.reportFile, true},
                          {"--report-json", options.reportJsonFile, true},
                          {"--pipeline-output", options.pipelineOutput, true},
                          {"--save-temps", options.saveTemps, true},
                          {"--cache-dir", options.cacheDirectory, true}});
}

//===----------------------------------------------------------------------===//
// The plan
//===----------------------------------------------------------------------===//

/// Checks the pipeline the test is given and the test itself.
static llvm::Error planTest(const ReduceMainOptions &options, RunPlan &plan) {
  if (llvm::Error error = parsePipelineOptions(options).moveInto(plan.pipeline))
    return error;
  return resolveScript(options.testScript,
                       options.testLauncher.getNumOccurrences() != 0)
      .moveInto(plan.script);
}

/// Checks the guards, the folder for candidates and the launcher.
static llvm::Error planPlaces(const ReduceMainOptions &options, RunPlan &plan) {
  if (llvm::Error error = checkGuards(options).moveInto(plan.guards))
    return error;
  if (llvm::Error error =
          chooseCandidateFolder(options).moveInto(plan.candidateFolder))
    return error;
  if (!options.testLauncher.getNumOccurrences())
    return llvm::Error::success();
  return makeLauncher(options).moveInto(plan.launcher);
}

/// Checks that every file the run writes can be written where it may be.
static llvm::Error checkOutputs(const ReduceMainOptions &options,
                                const RunPlan &plan) {
  if (!plan.guards.outputPath.empty())
    if (llvm::Error error = checkOutputWritable(plan.guards.outputPath,
                                                /*keepOwner=*/options.inPlace))
      return error;
  return checkWrittenPaths(options, plan);
}

llvm::Expected<RunPlan>
kelvo::reducer::planRun(const ReduceMainOptions &options) {
  if (options.inputFilename.empty())
    return llvm::createStringError("no input file given");
  if (options.jobs.getNumOccurrences() && options.jobs == 0)
    return llvm::createStringError("-j must be at least 1");
  RunPlan plan;
  if (llvm::Error error = planTest(options, plan))
    return error;
  if (llvm::Error error = planPlaces(options, plan))
    return error;
  if (llvm::Error error = checkOutputs(options, plan))
    return error;
  plan.jobs = options.jobs.getNumOccurrences()
                  ? unsigned(options.jobs)
                  : llvm::hardware_concurrency().compute_thread_count();
  return plan;
}
