//===- ReduceMain.cpp - The kelvo-reduce command line ----------*- C++ -*-===//
//
// kelvo-reduce shrinks an MLIR module while an interestingness script keeps
// reporting the behaviour the user hunts:
//
//   kelvo-reduce design.mlir --test ./still-crashes.sh -o reduced.mlir -j 8
//
// This file parses options and wires the pieces of the reducer library
// together; the loop itself lives in Reducer.
//
//===----------------------------------------------------------------------===//

#include "reducer/ReduceMain.h"

#include "common/ReductionCatalog.h"
#include "reducer/ClippedDiagnostics.h"
#include "reducer/CrashGuard.h"
#include "reducer/Interrupt.h"
#include "reducer/KeptChanges.h"
#include "reducer/OptionValues.h"
#include "reducer/OutputFile.h"
#include "reducer/PassPipeline.h"
#include "reducer/PathChecks.h"
#include "reducer/PipelineArguments.h"
#include "reducer/Plugins.h"
#include "reducer/Progress.h"
#include "reducer/Reducer.h"
#include "reducer/RunReport.h"
#include "reducer/ScriptPool.h"
#include "reducer/TestLauncher.h"
#include "reducer/VerdictStore.h"
#include "reductions/Reductions.h"

#include "mlir/IR/Dialect.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Parser/Parser.h"
#include "mlir/Support/FileUtilities.h"
#include "reduce/Tester.h"
#include "llvm/ADT/ScopeExit.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Config/llvm-config.h"
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/Program.h"
#include "llvm/Support/Signals.h"
#include "llvm/Support/SourceMgr.h"
#include "llvm/Support/Threading.h"
#include "llvm/Support/WithColor.h"
#include "llvm/Support/raw_ostream.h"
#include "llvm/Support/thread.h"

#include <csignal>
#include <pthread.h>
#include <unistd.h>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::reductions;
namespace cl = llvm::cl;

namespace {
/// What becomes of the scripts' standard output and error.
enum class TestOutput { Discard, Show };

/// The options of the command line. They are registered while an instance
/// lives, so that a program linking the library sees none of them unless it
/// runs `reduceMain`. Options of later features go here too.
struct ReduceMainOptions {
  cl::OptionCategory category{"kelvo-reduce options"};

  cl::opt<std::string> inputFilename{cl::Positional, cl::desc("<input file>"),
                                     cl::cat(category)};
  cl::opt<std::string> testScript{"test",
                                  cl::desc("The interestingness test script"),
                                  cl::value_desc("script"), cl::cat(category)};
  cl::list<std::string> testArguments{
      "test-arg",
      cl::desc("An argument for the script, before the candidate "
               "(repeatable)"),
      cl::value_desc("arg"), cl::cat(category)};
  cl::opt<bool> testMustFail{
      "test-must-fail",
      cl::desc("A candidate is interesting when the script fails"),
      cl::cat(category)};
  cl::opt<std::string> testLauncher{
      "test-launcher",
      cl::desc("Run each test through this command, which starts it elsewhere "
               "and waits for it, e.g. 'srun --quiet -N1 -n1' (split like a "
               "shell word list, never run by a shell)"),
      cl::value_desc("command"), cl::cat(category)};
  cl::opt<unsigned> testRetries{
      "test-retries",
      cl::desc("Times to run a test again when its launcher fails (default 2)"),
      cl::value_desc("N"), cl::init(2), cl::cat(category)};
  cl::opt<std::string> temporaryDirectory{
      "temp-dir",
      cl::desc("Where candidate files go, instead of the system's temporary "
               "folder; with a launcher, a folder every node sees"),
      cl::value_desc("dir"), cl::cat(category)};
  cl::opt<std::string> reportFile{
      "report",
      cl::desc("Write an HTML page with charts and tables of the run, at the "
               "end and on interrupt"),
      cl::value_desc("file"), cl::cat(category)};
  cl::opt<std::string> reportJsonFile{
      "report-json", cl::desc("Write the report's figures as JSON"),
      cl::value_desc("file"), cl::cat(category)};
  cl::opt<std::string> saveTemps{
      "save-temps",
      cl::desc("Keep every kept module in this folder as a numbered file"),
      cl::value_desc("dir"), cl::cat(category)};
  cl::opt<bool> printDiff{
      "print-diff",
      cl::desc("Print each kept change as a unified diff on standard output"),
      cl::cat(category)};
  cl::opt<std::string> outputFilename{
      "o",
      cl::desc("Where the result goes, '-' for standard output at the end "
               "(default: reduced.mlir)"),
      cl::value_desc("file"), cl::init("reduced.mlir"), cl::cat(category)};
  cl::opt<bool> emitBytecode{
      "emit-bytecode",
      cl::desc("Write candidates and the result as MLIR bytecode"),
      cl::cat(category)};
  cl::opt<unsigned> jobs{
      "j", cl::desc("Scripts to run at once (default: number of cores)"),
      cl::value_desc("N"), cl::Prefix, cl::cat(category)};
  cl::list<std::string> includeReductions{
      "include", cl::desc("Run only this reduction (repeatable)"),
      cl::value_desc("name"), cl::cat(category)};
  cl::list<std::string> excludeReductions{
      "exclude", cl::desc("Skip this reduction (repeatable)"),
      cl::value_desc("name"), cl::cat(category)};
  cl::opt<bool> listOnly{
      "list-reductions",
      cl::desc("Print the reductions with their benefit and exit"),
      cl::cat(category)};
  cl::opt<long> canonicalizeRewriteLimit{
      "canonicalize-rewrite-limit",
      cl::desc("Limit on the canonicalizer's rewrites per run"),
      cl::value_desc("N"), cl::cat(category)};
  cl::opt<unsigned> maxRounds{
      "max-rounds",
      cl::desc("Rounds over all reductions at most (0: no limit)"),
      cl::value_desc("N"), cl::init(0), cl::cat(category)};
  cl::opt<TestOutput> testOutput{
      "test-output",
      cl::desc("The scripts' output: discarded but on the input when it is "
               "not interesting (default), or shown"),
      cl::values(clEnumValN(TestOutput::Discard, "discard",
                            "Discard it, but show the input's test when the "
                            "input is not interesting"),
                 clEnumValN(TestOutput::Show, "show", "Pass it through")),
      cl::init(TestOutput::Discard), cl::cat(category)};
  cl::opt<bool> quiet{"quiet", cl::desc("Print no progress"),
                      cl::cat(category)};
  cl::opt<bool> stats{
      "stats",
      cl::desc("List every reduction in the summary's table, also those that "
               "tried nothing"),
      cl::cat(category)};
  cl::opt<std::string> cacheDirectory{
      "cache-dir",
      cl::desc("Keep every verdict in this folder, and take those kept by "
               "earlier runs of the same script, arguments and flags"),
      cl::value_desc("dir"), cl::cat(category)};
  cl::opt<bool> abortOnInvalid{
      "abort-on-invalid",
      cl::desc("Stop when a reduction produces IR that does not verify"),
      cl::cat(category)};
  cl::opt<bool> noPassReductions{
      "no-pass-reductions",
      cl::desc("Skip the reductions that run a transformation pass "
               "(symbol-dce, canonicalize, cse, canonicalize-function, "
               "cse-function), when hunting a fault of such a pass"),
      cl::cat(category)};
  cl::opt<bool> allowUnregisteredDialects{
      "allow-unregistered-dialect",
      cl::desc("Allow operations of dialects that are not registered"),
      cl::cat(category)};

  // Guards on files and time.
  cl::opt<bool> inPlace{
      "in-place",
      cl::desc("Replace the input itself, atomically, whenever the result "
               "improves (instead of -o)"),
      cl::cat(category)};
  cl::opt<std::string> testTimeout{
      "timeout",
      cl::desc("Stop a test still running after this many seconds; it is "
               "then not interesting (default: no limit)"),
      cl::value_desc("seconds"), cl::cat(category)};
  cl::opt<std::string> timeBudget{
      "time-budget",
      cl::desc("Stop the whole reduction after this long, keeping the best "
               "(90s, 30m, 2h; a bare number is seconds)"),
      cl::value_desc("duration"), cl::cat(category)};
  cl::opt<std::string> pipeline{
      "pipeline",
      cl::desc("The pass pipeline the test applies, as mlir-opt's "
               "--pass-pipeline takes it, to reduce beside the module; each "
               "test gets it as {pipeline} in its --test-args and as "
               "KELVO_PIPELINE"),
      cl::value_desc("pipeline"), cl::cat(category)};
  cl::opt<std::string> pipelineOutput{
      "pipeline-output",
      cl::desc("Where the reduced pipeline goes, as -o's module does (with "
               "--pipeline)"),
      cl::value_desc("file"), cl::cat(category)};

  // Plugins and pass pipelines.
  PluginOptions plugins{category};
};
} // namespace

/// Returns the settings of the run as the report shows them.
static std::vector<std::pair<std::string, std::string>>
describeSettings(const ReduceMainOptions &options, llvm::StringRef script,
                 unsigned jobs) {
  std::vector<std::pair<std::string, std::string>> settings;
  auto add = [&](llvm::StringRef name, const llvm::Twine &value) {
    settings.emplace_back(name.str(), value.str());
  };
  add("test", script);
  for (const std::string &argument : options.testArguments)
    add("test-arg", argument);
  if (options.pipeline.getNumOccurrences())
    add("pipeline", options.pipeline);
  add("test-must-fail", options.testMustFail ? "yes" : "no");
  if (!options.testLauncher.empty())
    add("test-launcher", options.testLauncher);
  add("jobs", llvm::Twine(jobs));
  add("format", options.emitBytecode ? "bytecode" : "text");
  add("max-rounds", options.maxRounds ? llvm::Twine(options.maxRounds)
                                      : llvm::Twine("no limit"));
  for (const std::string &name : options.includeReductions)
    add("include", name);
  for (const std::string &name : options.excludeReductions)
    add("exclude", name);
  if (!options.cacheDirectory.empty())
    add("cache-dir", options.cacheDirectory);
  add("kelvo-reduce", KELVO_REDUCE_VERSION);
  return settings;
}

/// Reports `message` as the tool's error and returns the failure status.
static int fail(const llvm::Twine &message) {
  llvm::WithColor::error(llvm::errs(), "kelvo-reduce") << message << "\n";
  return 1;
}

/// LLVM's own --color (true, false, or unset for a terminal) colours the
/// messages of WithColor. It is shown among the tool's options, and takes
/// the words of other tools too: auto, always and never.
static void adoptColourOption(cl::OptionCategory &category) {
  cl::Option *colour = cl::getRegisteredOptions().lookup("color");
  if (!colour)
    return;
  colour->Categories.assign(1, &category);
  colour->setDescription("Colour warnings and errors: auto (on a terminal, "
                         "the default), always or never");
}

/// LLVM registers a --stats of its own, which in a release build only says
/// at exit that statistics are disabled; kelvo-reduce's takes its place. It
/// must go before kelvo-reduce's options are registered.
static void withdrawLLVMStatsOption() {
  if (cl::Option *llvmStats = cl::getRegisteredOptions().lookup("stats"))
    llvmStats->removeArgument();
}

/// Returns `argv` with --color=auto|always|never spelled as LLVM's
/// --color takes them.
static std::vector<const char *> translateColourWords(int argc, char **argv) {
  std::vector<const char *> words;
  for (int i = 0; i < argc; ++i) {
    llvm::StringRef word = argv[i];
    if (word == "--color=auto" || word == "-color=auto")
      continue;
    if (word == "--color=always" || word == "-color=always")
      words.push_back("--color=true");
    else if (word == "--color=never" || word == "-color=never")
      words.push_back("--color=false");
    else
      words.push_back(argv[i]);
  }
  return words;
}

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

/// Parses the input, MLIR text or bytecode, into a module; its diagnostics
/// are printed as they come, clipped. A parser that crashes, as MLIR's text
/// parser does on a nest deeper than even the run's stack holds, ends the
/// process here, with one line: what it was building cannot be freed.
static llvm::Expected<OwningOpRef<ModuleOp>>
parseInput(MLIRContext &context, llvm::StringRef filename) {
  std::string errorMessage;
  std::unique_ptr<llvm::MemoryBuffer> buffer =
      mlir::openInputFile(filename, &errorMessage);
  if (!buffer)
    return llvm::createStringError("cannot read '" + filename +
                                   "': " + errorMessage);
  llvm::SourceMgr sourceMgr;
  sourceMgr.AddNewSourceBuffer(std::move(buffer), llvm::SMLoc());
  OwningOpRef<ModuleOp> module;
  std::optional<std::string> crash;
  {
    ClippedDiagnosticHandler diagnostics(sourceMgr, &context, llvm::errs());
    crash = runGuarded(
        [&] { module = parseSourceFile<ModuleOp>(sourceMgr, &context); });
  }
  if (crash) {
    fail("cannot parse '" + filename + "': the parser crashed (" + *crash +
         "); a nest too deep for it, or a fault of its own");
    llvm::errs().flush();
    _exit(1);
  }
  if (!module)
    return llvm::createStringError("cannot parse '" + filename +
                                   "' as an MLIR module");
  return module;
}

namespace {
/// The limits and the output that the guard options ask for.
struct Guards {
  ScriptLimits limits;
  std::optional<std::chrono::milliseconds> budget;
  /// Where improvements are written; empty for none.
  std::string outputPath;
  /// Whether the result goes to standard output at the end.
  bool toStandardOutput = false;
};
} // namespace

/// Checks the values of options the command-line library takes as they
/// come, the input and the output, and returns what they ask for. Runs
/// before anything is written.
static llvm::Expected<Guards> checkGuards(const ReduceMainOptions &options) {
  Guards guards;
  if (options.testTimeout.getNumOccurrences()) {
    llvm::Expected<std::chrono::milliseconds> timeout =
        parseSeconds(options.testTimeout, "timeout");
    if (!timeout)
      return timeout.takeError();
    guards.limits.timeout = *timeout;
  }
  if (options.timeBudget.getNumOccurrences()) {
    llvm::Expected<std::chrono::milliseconds> budget =
        parseDuration(options.timeBudget, "time-budget");
    if (!budget)
      return budget.takeError();
    guards.budget = *budget;
  }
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

  if (llvm::Error error = checkInputKind(options.inputFilename))
    return error;
  if (options.inPlace) {
    if (options.outputFilename.getNumOccurrences())
      return llvm::createStringError("--in-place replaces the input; it "
                                     "takes no -o");
    llvm::Expected<std::string> path =
        resolveInPlacePath(options.inputFilename);
    if (!path)
      return path.takeError();
    guards.outputPath = *path;
    return guards;
  }
  if (llvm::Error error =
          checkOutputPath(options.outputFilename, options.inputFilename))
    return error;
  if (options.outputFilename == standardStream)
    guards.toStandardOutput = true;
  else
    guards.outputPath = options.outputFilename;
  return guards;
}

/// Flushes standard output and fails with the reason when what went there,
/// `what`, did not arrive whole: a full disk, a closed stream or pipe.
static llvm::Error flushStandardOutput(llvm::StringRef what) {
  llvm::outs().flush();
  if (!llvm::outs().has_error())
    return llvm::Error::success();
  std::error_code error = llvm::outs().error();
  // Reported here, not again as a fatal error at exit.
  llvm::outs().clear_error();
  return llvm::createStringError("cannot write %s to standard output: %s",
                                 what.str().c_str(), error.message().c_str());
}

/// Writes the result to standard output, once, at the end of the run.
static llvm::Error writeResultToStandardOutput(ModuleOp module, bool bytecode) {
  if (llvm::Error error = flushStandardOutput("the diffs"))
    return error;
  llvm::outs().SetBuffered();
  (void)writeCandidate(module, llvm::outs(), bytecode);
  return flushStandardOutput("the result");
}

/// Prints the answer to --version: the reducer's release and the LLVM it was
/// built against.
static void printVersion(llvm::raw_ostream &os) {
  os << "kelvo-reduce " << KELVO_REDUCE_VERSION << "\n"
     << "  LLVM version " << LLVM_VERSION_STRING << "\n";
}

//===----------------------------------------------------------------------===//
// Parsing: the command line into checked values
//===----------------------------------------------------------------------===//

namespace {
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
  unsigned jobs = 1;
};
} // namespace

/// Loads the plugins the arguments name, noting in `pluginOfDialect` the
/// dialects each brings, and parses the command line into `options`;
/// returns the pass pipelines it asks to run as reductions.
static llvm::Expected<llvm::SmallVector<PipelineReductionSpec>>
parseCommandLine(int argc, char **argv, DialectRegistry &registry,
                 ReduceMainOptions &options,
                 llvm::StringMap<std::string> &pluginOfDialect) {
  if (llvm::Error error = PluginOptions::loadPluginsFromArguments(
          llvm::ArrayRef(argv, argv + argc), registry, &pluginOfDialect))
    return error;
  adoptColourOption(options.category);
  cl::HideUnrelatedOptions(options.category);
  cl::SetVersionPrinter(printVersion);
  std::vector<const char *> words = translateColourWords(argc, argv);
  cl::ParseCommandLineOptions(
      int(words.size()), words.data(),
      "kelvo-reduce: shrinks an MLIR module while a script finds it "
      "interesting\n");
  return options.plugins.getPipelineReductionSpecs();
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
      return llvm::createStringError(
          "--pipeline '" + options.pipeline + "': " +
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

/// Checks what the options of a run name (the input, the script, the
/// folders, the launcher, the output and the reports) and returns the plan.
static llvm::Expected<RunPlan> planRun(const ReduceMainOptions &options) {
  RunPlan plan;
  if (options.inputFilename.empty())
    return llvm::createStringError("no input file given");
  if (options.jobs.getNumOccurrences() && options.jobs == 0)
    return llvm::createStringError("-j must be at least 1");
  llvm::Expected<std::optional<PassPipeline>> pipeline =
      parsePipelineOptions(options);
  if (!pipeline)
    return pipeline.takeError();
  plan.pipeline = std::move(*pipeline);
  llvm::Expected<std::string> script = resolveScript(
      options.testScript, options.testLauncher.getNumOccurrences() != 0);
  if (!script)
    return script.takeError();
  plan.script = std::move(*script);
  llvm::Expected<Guards> guards = checkGuards(options);
  if (!guards)
    return guards.takeError();
  plan.guards = std::move(*guards);
  llvm::Expected<CandidateFolder> folder = chooseCandidateFolder(options);
  if (!folder)
    return folder.takeError();
  plan.candidateFolder = std::move(*folder);
  if (options.testLauncher.getNumOccurrences()) {
    llvm::Expected<std::unique_ptr<TestLauncher>> made = makeLauncher(options);
    if (!made)
      return made.takeError();
    plan.launcher = std::move(*made);
  }
  if (!plan.guards.outputPath.empty())
    if (llvm::Error error = checkOutputWritable(plan.guards.outputPath,
                                                /*keepOwner=*/options.inPlace))
      return error;
  if (llvm::Error error = checkWrittenPaths(options, plan))
    return error;
  plan.jobs = options.jobs.getNumOccurrences()
                  ? unsigned(options.jobs)
                  : llvm::hardware_concurrency().compute_thread_count();
  return plan;
}

//===----------------------------------------------------------------------===//
// Setup: the reductions and the pieces that judge candidates
//===----------------------------------------------------------------------===//

namespace {
/// Where the reductions come from: the library's and the tool's, the loaded
/// dialects' (some of them a plugin's), the caller's hook and the command
/// line's pipelines.
struct ReductionSources {
  MLIRContext &context;
  const llvm::StringMap<std::string> &pluginOfDialect;
  ExtraReductionsFn populateExtraReductions;
  llvm::ArrayRef<ExtraReductionDescription> extraDescriptions;
  llvm::ArrayRef<PipelineReductionSpec> pipelines;
};

/// Everything a run holds while it lasts, made by `setUpRun` in the order
/// the members are declared; later members refer to earlier ones, so it is
/// never moved.
struct RunSession {
  explicit RunSession(bool quiet) : progress(llvm::errs(), quiet) {}

  /// Whether and why the run was asked to stop; installed by `setUpRun`.
  InterruptState interrupts;
  RunPlan plan;
  OwningOpRef<ModuleOp> module;
  /// What the searches and the reductions that erase symbols share.
  SymbolErasures symbolErasures;
  ReducePatternSet patterns;
  ReductionCatalog catalog;
  /// The script's arguments, which the tester refers to.
  std::vector<std::string> arguments;
  std::optional<Tester> tester;
  std::unique_ptr<Judge> judge;
  ReducerOptions reducerOptions;
  Progress progress;
  std::optional<VerdictStore> verdictStore;
  std::optional<SavedModules> savedModules;
  std::optional<DiffPrinter> diffPrinter;
};
} // namespace

/// Returns the origin of the reductions that `dialect`'s provider adds.
static ReductionOrigin getDialectOrigin(const ReductionSources &sources,
                                        Dialect &dialect) {
  auto plugin = sources.pluginOfDialect.find(dialect.getNamespace());
  if (plugin == sources.pluginOfDialect.end())
    return {ReductionOrigin::Dialect, dialect.getNamespace().str()};
  return {ReductionOrigin::Plugin,
          llvm::sys::path::filename(plugin->second).str()};
}

/// Fills `patterns` and `catalog` with every reduction the tool runs, sorted
/// by benefit, each with its origin; the benefit of a reduction that a
/// dialect or the hook adds is found in the set.
static llvm::Error collectReductions(const ReductionSources &sources,
                                     ReducePatternSet &patterns,
                                     ReductionCatalog &catalog,
                                     std::optional<long> rewriteLimit,
                                     SymbolErasures *shared = nullptr) {
  describeAllReductions(catalog);
  llvm::StringMap<ReductionOrigin> origins;
  populateAllReductions(
      &sources.context, patterns, rewriteLimit,
      [&](Dialect &dialect, uint64_t first, uint64_t last) {
        for (uint64_t i = first; i < last; ++i)
          origins[patterns[i].getName()] = getDialectOrigin(sources, dialect);
      },
      shared);
  if (sources.populateExtraReductions) {
    uint64_t first = patterns.size();
    sources.populateExtraReductions(&sources.context, patterns);
    for (uint64_t i = first; i < patterns.size(); ++i)
      origins[patterns[i].getName()] = {ReductionOrigin::Program, ""};
  }
  llvm::StringMap<std::string> descriptions;
  for (const ExtraReductionDescription &extra : sources.extraDescriptions) {
    auto origin = origins.find(extra.name);
    if (origin == origins.end() ||
        origin->second.kind != ReductionOrigin::Program)
      return llvm::createStringError(
          "the program describes the reduction '%s', but adds none of that "
          "name",
          extra.name.c_str());
    descriptions[extra.name] = extra.description;
  }
  if (llvm::Error error =
          addPipelineReductions(&sources.context, sources.pipelines, patterns))
    return error;
  for (const PipelineReductionSpec &spec : sources.pipelines) {
    ReductionInfo info;
    info.benefit = spec.benefit;
    info.description = describePipelineReduction(spec);
    info.origin = {ReductionOrigin::Pipeline, ""};
    info.runsPass = true;
    catalog.describe(spec.name, std::move(info));
  }
  patterns.sortByBenefit();

  for (uint64_t i = 0; i < patterns.size(); ++i) {
    Reduction &reduction = patterns[i];
    std::string name = reduction.getName();
    auto origin = origins.find(name);
    if (origin == origins.end())
      continue;
    const ReductionInfo *known = catalog.lookup(name);
    ReductionInfo info = known ? *known : ReductionInfo();
    if (!known) {
      info.benefit = findBenefit(patterns, reduction);
      info.description = descriptions.lookup(name);
    }
    info.origin = origin->second;
    catalog.describe(name, std::move(info));
  }
  return llvm::Error::success();
}

/// Prints the reductions a run with `options` would run, for
/// --list-reductions.
static int listAllReductions(const ReduceMainOptions &options,
                             const ReductionSources &sources) {
  ReducePatternSet patterns;
  ReductionCatalog catalog;
  if (llvm::Error error =
          collectReductions(sources, patterns, catalog, std::nullopt))
    return fail(llvm::toString(std::move(error)));
  if (options.noPassReductions)
    removePassReductions(patterns, catalog);
  listReductions(patterns, catalog, llvm::outs());
  if (llvm::Error error = flushStandardOutput("the list"))
    return fail(llvm::toString(std::move(error)));
  return 0;
}

/// Collects the reductions the options select into `session`.
static llvm::Error selectRunReductions(const ReduceMainOptions &options,
                                       const ReductionSources &sources,
                                       RunSession &session) {
  std::optional<long> rewriteLimit;
  if (options.canonicalizeRewriteLimit.getNumOccurrences())
    rewriteLimit = options.canonicalizeRewriteLimit;
  if (llvm::Error error =
          collectReductions(sources, session.patterns, session.catalog,
                            rewriteLimit, &session.symbolErasures))
    return error;
  if (llvm::Error error =
          selectReductions(session.patterns, options.includeReductions,
                           options.excludeReductions))
    return error;
  if (options.noPassReductions)
    removePassReductions(session.patterns, session.catalog);
  return llvm::Error::success();
}

/// Makes the tester that writes the candidates and the judge that runs their
/// tests, here or through the launcher; `argv0` finds this executable, which
/// relays the launcher's jobs.
static llvm::Error setUpJudging(const ReduceMainOptions &options,
                                const char *argv0, RunSession &session) {
  RunPlan &plan = session.plan;
  session.arguments.assign(options.testArguments.begin(),
                           options.testArguments.end());
  if (plan.launcher) {
    // The job may start in another folder: the script goes by its full path.
    llvm::SmallString<128> absolute(plan.script);
    llvm::sys::fs::make_absolute(absolute);
    static int anchor;
    std::string relay = llvm::sys::fs::getMainExecutable(argv0, &anchor);
    if (llvm::Error error = plan.launcher->prepare(
            plan.candidateFolder.path, relay, absolute, session.arguments))
      return error;
  }
  session.tester.emplace(plan.script, session.arguments, options.testMustFail,
                         options.emitBytecode, plan.candidateFolder.path);
  if (options.testOutput == TestOutput::Discard)
    session.tester->redirectScriptOutput("");

  ScriptLimits limits = plan.guards.limits;
  limits.interrupted = &session.interrupts.getFlag();
  limits.parkedWorkers = &session.interrupts.getParkedWorkers();
  // With -o -, standard output carries the result alone.
  limits.outputToStandardError = plan.guards.toStandardOutput;
  if (plan.launcher)
    session.judge =
        std::make_unique<LauncherJudge>(plan.jobs, *plan.launcher, limits);
  else
    session.judge = std::make_unique<ScriptJudge>(
        plan.jobs,
        ScriptCommand{plan.script, session.arguments, options.testMustFail},
        limits);
  return llvm::Error::success();
}

/// Fills the reducer's options and opens the verdict store and the folder
/// of saved modules that the options ask for.
static llvm::Error setUpReducer(const ReduceMainOptions &options,
                                RunSession &session) {
  ReducerOptions &reducerOptions = session.reducerOptions;
  reducerOptions.maxRounds = options.maxRounds;
  reducerOptions.outputPath = session.plan.guards.outputPath;
  reducerOptions.outputIsInput = options.inPlace;
  reducerOptions.format =
      options.emitBytecode ? CandidateFormat::Bytecode : CandidateFormat::Text;
  reducerOptions.abortOnInvalid = options.abortOnInvalid;
  reducerOptions.unsafeOnBackwardUses = getUnsafeOnBackwardUses();
  reducerOptions.repeatUntilUnchanged = getRepeatUntilUnchanged();
  reducerOptions.sparesUnknownTerminators = getSparesUnknownTerminators();
  reducerOptions.interrupted = &session.interrupts.getFlag();
  reducerOptions.candidateFolder = session.plan.candidateFolder.description;
  reducerOptions.symbolErasures = &session.symbolErasures;
  reducerOptions.pipeline = session.plan.pipeline;
  reducerOptions.pipelineOutputPath = options.pipelineOutput;

  if (!options.cacheDirectory.empty()) {
    llvm::SmallString<128> scriptPath(session.plan.script);
    llvm::sys::fs::make_absolute(scriptPath);
    VerdictScope scope{scriptPath.str().str(), session.arguments,
                       options.testMustFail, reducerOptions.format};
    llvm::Expected<VerdictStore> opened = VerdictStore::open(
        options.cacheDirectory, scope,
        [&](const llvm::Twine &text) { session.progress.warning(text); });
    if (!opened)
      return opened.takeError();
    session.verdictStore.emplace(std::move(*opened));
    reducerOptions.verdictStore = &*session.verdictStore;
  }
  if (!options.saveTemps.empty()) {
    llvm::Expected<SavedModules> opened =
        SavedModules::open(options.saveTemps, reducerOptions.format);
    if (!opened)
      return llvm::createStringError("--save-temps: " +
                                     llvm::toString(opened.takeError()));
    session.savedModules.emplace(std::move(*opened));
  }
  reducerOptions.onKept = [&session](const KeptChange &change,
                                     ModuleOp module) {
    if (session.savedModules)
      if (llvm::Error error = session.savedModules->save(change, module))
        session.progress.warning("--save-temps: " +
                                 llvm::toString(std::move(error)));
    if (session.diffPrinter)
      session.diffPrinter->print(change, module);
  };
  return llvm::Error::success();
}

/// Reads the input and makes everything the run of `session.plan` needs;
/// from here on signals interrupt the run and fatal errors end it cleanly.
static llvm::Error setUpRun(const ReduceMainOptions &options,
                            const ReductionSources &sources, const char *argv0,
                            RunSession &session) {
  // Before the input, which may take long to read.
  if (llvm::Error error = selectRunReductions(options, sources, session))
    return error;
  if (session.patterns.size() == 0)
    return llvm::createStringError(
        "no reduction is left to run (see --include, --exclude and "
        "--no-pass-reductions)");
  llvm::Expected<OwningOpRef<ModuleOp>> module =
      parseInput(sources.context, options.inputFilename);
  if (!module)
    return module.takeError();
  session.module = std::move(*module);

  session.interrupts.install();
  if (session.plan.guards.budget)
    session.interrupts.startTimeBudget(*session.plan.guards.budget);

  if (llvm::Error error = setUpJudging(options, argv0, session))
    return error;
  return setUpReducer(options, session);
}

//===----------------------------------------------------------------------===//
// Run: the reduction itself
//===----------------------------------------------------------------------===//

/// Judges the input and reduces it; returns how the run ended, or why the
/// input cannot be reduced. A run that fails once it has begun, or an
/// interrupt while the input is judged, ends the process here, at once.
static llvm::Expected<ReduceOutcome>
runReducer(const ReduceMainOptions &options, RunSession &session,
           Reducer &reducer) {
  if (llvm::Error error = reducer.setInput(std::move(session.module))) {
    if (session.interrupts.isBudgetSpent()) {
      llvm::consumeError(std::move(error));
      return llvm::createStringError(
          "the time budget ran out while testing the input");
    }
    if (session.interrupts.isInterrupted()) {
      llvm::errs() << "kelvo-reduce: " << llvm::toString(std::move(error))
                   << "\n";
      llvm::sys::RunInterruptHandlers();
      _exit(session.interrupts.getExitStatus());
    }
    return error;
  }

  if (options.printDiff)
    session.diffPrinter.emplace(
        session.plan.guards.toStandardOutput ? llvm::errs() : llvm::outs(),
        reducer.getBest());
  llvm::Expected<ReduceOutcome> outcome = reducer.run();
  if (!outcome) {
    // Leave at once, as a fatal error does: tests still running would only
    // keep the message from the user.
    fail(llvm::toString(outcome.takeError()));
    signalDescendants(SIGTERM);
    llvm::errs().flush();
    llvm::sys::RunInterruptHandlers();
    _exit(1);
  }
  return *outcome;
}

//===----------------------------------------------------------------------===//
// Summary: what the run found, and how the process ends
//===----------------------------------------------------------------------===//

/// Returns whether `text` holds `pass` as a word of its own: "--canonicalize"
/// and "func.func(canonicalize)" do, "canonicalized" does not.
static bool mentionsWord(llvm::StringRef text, llvm::StringRef word) {
  auto isWordChar = [](char c) { return llvm::isAlnum(c) || c == '_'; };
  for (size_t at = text.find(word); at != llvm::StringRef::npos;
       at = text.find(word, at + 1)) {
    size_t end = at + word.size();
    if ((at == 0 || !isWordChar(text[at - 1])) &&
        (end == text.size() || !isWordChar(text[end])))
      return true;
  }
  return false;
}

/// Returns whether the test may check the output of `pass`: whether the
/// script (its first megabyte) or one of its arguments names the pass. A
/// reduction that runs the pass then hides what the pass does, which a
/// script that never runs it cannot be fooled by.
static bool testMentionsPass(llvm::StringRef script,
                             llvm::ArrayRef<std::string> arguments,
                             llvm::StringRef pass) {
  if (pass.empty())
    return false;
  for (const std::string &argument : arguments)
    if (mentionsWord(argument, pass))
      return true;
  // A script that cannot be read may well run the pass.
  uint64_t size;
  if (llvm::sys::fs::file_size(script, size))
    return true;
  llvm::ErrorOr<std::unique_ptr<llvm::MemoryBuffer>> text =
      llvm::MemoryBuffer::getFileSlice(script,
                                       std::min<uint64_t>(size, 1 << 20),
                                       /*Offset=*/0);
  return !text || mentionsWord((*text)->getBuffer(), pass);
}

/// Prints the run's summary, writes the result to standard output and the
/// reports that the options ask for, and returns the exit status of a run
/// that ended with `outcome`; an interrupted run ends the process here.
static int summarizeRun(const ReduceMainOptions &options, RunSession &session,
                        Reducer &reducer, ReduceOutcome outcome) {
  RunSummary summary = reducer.getSummary();
  summary.inputPath = options.inputFilename;
  // The file really written: --in-place writes the input.
  summary.outputPath =
      options.inPlace ? options.inputFilename : options.outputFilename;
  uint64_t inputFileBytes;
  if (!llvm::sys::fs::file_size(options.inputFilename, inputFileBytes))
    summary.inputFileBytes = inputFileBytes;
  summary.budgetSpent = session.interrupts.isBudgetSpent();
  session.progress.summary(summary, reducer.getStats(), options.stats);
  const ReductionInfo *first = session.catalog.lookup(summary.firstKept);
  // The pipeline's passes are what the test runs.
  std::vector<std::string> testWords(options.testArguments.begin(),
                                     options.testArguments.end());
  if (summary.initialPipeline)
    testWords.push_back(*summary.initialPipeline);
  if (first && first->rewritesAsPass &&
      testMentionsPass(session.plan.script, testWords, first->pass))
    session.progress.passHint(summary.firstKept);
  int status = 0;
  llvm::Error written =
      session.plan.guards.toStandardOutput
          ? writeResultToStandardOutput(reducer.getBest(), options.emitBytecode)
          : flushStandardOutput("the diffs");
  if (written)
    status = fail(llvm::toString(std::move(written)));
  if (!options.reportFile.empty() || !options.reportJsonFile.empty()) {
    RunReport report{
        summary, reducer.getStats(), reducer.getHistory(),
        describeSettings(options, session.plan.script, session.plan.jobs)};
    report.repeatableSettings = {"test-arg", "include", "exclude"};
    for (auto [path, json] : {std::pair{&options.reportFile, false},
                              std::pair{&options.reportJsonFile, true}})
      if (!path->empty())
        if (llvm::Error error = writeReport(report, *path, json))
          session.progress.warning(llvm::toString(std::move(error)));
  }
  if (outcome == ReduceOutcome::Done)
    return status;

  if (session.interrupts.isBudgetSpent())
    llvm::errs() << "kelvo-reduce: the time budget (--time-budget="
                 << options.timeBudget
                 << ") ended the run; the result is the best found\n";
  // Interrupted: remove the candidates still on disk and leave without
  // waiting for workers whose scripts were cancelled.
  llvm::errs().flush();
  llvm::outs().flush();
  llvm::sys::RunInterruptHandlers();
  _exit(session.interrupts.getExitStatus());
}

/// Gives every thread started from here on, those of MLIR's and the
/// reducer's pools included, a stack of `pooledStackBytes`: they verify,
/// print and rewrite the nests that the run's own thread does.
static void giveThreadsDeepStacks() {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes))
    return;
  if (!pthread_attr_setstacksize(&attributes, pooledStackBytes))
    pthread_setattr_default_np(&attributes);
  pthread_attr_destroy(&attributes);
}

/// Plans, sets up, runs and sums up the reduction that `options` ask for;
/// returns the exit status, or ends the process.
static int reduce(const ReduceMainOptions &options,
                  const ReductionSources &sources, const char *argv0) {
  RunSession session(options.quiet);
  llvm::Expected<RunPlan> plan = planRun(options);
  if (!plan)
    return fail(llvm::toString(plan.takeError()));
  session.plan = std::move(*plan);
  if (llvm::Error error = setUpRun(options, sources, argv0, session))
    return fail(llvm::toString(std::move(error)));

  Reducer reducer(session.patterns, *session.tester, *session.judge,
                  session.reducerOptions, session.progress);
  // Whoever gives up on the run, a stuck interrupt or a fatal error, first
  // writes the best module that the output holds back.
  session.interrupts.setLastWords([&] { reducer.writeHeldBackOutput(); });
  llvm::scope_exit forgetReducer([&] { session.interrupts.setLastWords({}); });
  llvm::Expected<ReduceOutcome> outcome = runReducer(options, session, reducer);
  if (!outcome)
    return fail(llvm::toString(outcome.takeError()));
  return summarizeRun(options, session, reducer, *outcome);
}

int kelvo::reduceMain(int argc, char **argv, DialectRegistry &registry,
                      ExtraReductionsFn populateExtraReductions,
                      llvm::ArrayRef<ExtraReductionDescription> descriptions) {
  // Between the Tester and a launcher, this executable only relays: it sets
  // up nothing of the reducer's, neither options nor LLVM's signal handling.
  if (argc > 1 && llvm::StringRef(argv[1]) == launcherRelayFlag)
    return runLauncherRelay(llvm::ArrayRef(argv + 2, argv + argc));

  llvm::InitLLVM initLLVM(argc, argv);
  giveThreadsDeepStacks();
  withdrawLLVMStatsOption();
  ReduceMainOptions options;
  llvm::StringMap<std::string> pluginOfDialect;
  llvm::Expected<llvm::SmallVector<PipelineReductionSpec>> pipelines =
      parseCommandLine(argc, argv, registry, options, pluginOfDialect);
  if (!pipelines)
    return fail(llvm::toString(pipelines.takeError()));

  registerToolDialects(registry);
  MLIRContext context(registry);
  context.allowUnregisteredDialects(options.allowUnregisteredDialects);
  // Errors name the operation's location; printing the whole module into
  // each would cost every rejected candidate a print, and a deep nest the
  // stack.
  context.printOpOnDiagnostic(false);
  // Every dialect of the registry is asked for its reductions, so each must
  // be loaded before they are collected.
  context.loadAllAvailableDialects();
  ReductionSources sources{context, pluginOfDialect, populateExtraReductions,
                           descriptions, *pipelines};
  if (options.listOnly)
    return listAllReductions(options, sources);

  // Reading and reducing a deep nest takes a deep stack. The thread stays
  // the same: an interrupting signal must reach the reducer's own thread
  // before the verdict of a script that sent it, which it then refuses.
  int status = 1;
  runOnLargeStack(largeStackBytes,
                  [&] { status = reduce(options, sources, argv[0]); });
  return status;
}
