//===- CommandLine.h - The options of kelvo-reduce --------------*- C++ -*-===//
//
// The options of the kelvo-reduce command line, and their parse, which
// loads the plugins that the command line names before it reads the rest:
// a plugin's passes bring options of their own.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_COMMANDLINE_H
#define KELVO_REDUCER_COMMANDLINE_H

#include "reducer/Plugins.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/Error.h"

#include <string>

namespace mlir {
class DialectRegistry;
} // namespace mlir

namespace kelvo::reducer {

/// What becomes of the scripts' standard output and error.
enum class TestOutput { Discard, Show };

/// The options of the command line. They are registered while an instance
/// lives, so that a program linking the library sees none of them unless it
/// runs `reduceMain`. Options of later features go here too.
struct ReduceMainOptions {
  llvm::cl::OptionCategory category{"kelvo-reduce options"};

  llvm::cl::opt<std::string> inputFilename{llvm::cl::Positional,
                                           llvm::cl::desc("<input file>"),
                                           llvm::cl::cat(category)};
  llvm::cl::opt<std::string> testScript{
      "test", llvm::cl::desc("The interestingness test script"),
      llvm::cl::value_desc("script"), llvm::cl::cat(category)};
  llvm::cl::list<std::string> testArguments{
      "test-arg",
      llvm::cl::desc("An argument for the script, before the candidate "
                     "(repeatable)"),
      llvm::cl::value_desc("arg"), llvm::cl::cat(category)};
  llvm::cl::opt<bool> testMustFail{
      "test-must-fail",
      llvm::cl::desc("A candidate is interesting when the script fails"),
      llvm::cl::cat(category)};
  llvm::cl::opt<std::string> testLauncher{
      "test-launcher",
      llvm::cl::desc(
          "Run each test through this command, which starts it elsewhere "
          "and waits for it, e.g. 'srun --quiet -N1 -n1' (split like a "
          "shell word list, never run by a shell)"),
      llvm::cl::value_desc("command"), llvm::cl::cat(category)};
  llvm::cl::opt<unsigned> testRetries{
      "test-retries",
      llvm::cl::desc(
          "Times to run a test again when its launcher fails (default 2)"),
      llvm::cl::value_desc("N"), llvm::cl::init(2), llvm::cl::cat(category)};
  llvm::cl::opt<std::string> temporaryDirectory{
      "temp-dir",
      llvm::cl::desc(
          "Where candidate files go, instead of the system's temporary "
          "folder; with a launcher, a folder every node sees"),
      llvm::cl::value_desc("dir"), llvm::cl::cat(category)};
  llvm::cl::opt<std::string> reportFile{
      "report",
      llvm::cl::desc(
          "Write an HTML page with charts and tables of the run, at the "
          "end and on interrupt"),
      llvm::cl::value_desc("file"), llvm::cl::cat(category)};
  llvm::cl::opt<std::string> reportJsonFile{
      "report-json", llvm::cl::desc("Write the report's figures as JSON"),
      llvm::cl::value_desc("file"), llvm::cl::cat(category)};
  llvm::cl::opt<std::string> saveTemps{
      "save-temps",
      llvm::cl::desc(
          "Keep every kept module in this folder as a numbered file"),
      llvm::cl::value_desc("dir"), llvm::cl::cat(category)};
  llvm::cl::opt<bool> printDiff{
      "print-diff",
      llvm::cl::desc(
          "Print each kept change as a unified diff on standard output"),
      llvm::cl::cat(category)};
  llvm::cl::opt<std::string> outputFilename{
      "o",
      llvm::cl::desc(
          "Where the result goes, '-' for standard output at the end "
          "(default: reduced.mlir)"),
      llvm::cl::value_desc("file"), llvm::cl::init("reduced.mlir"),
      llvm::cl::cat(category)};
  llvm::cl::opt<bool> emitBytecode{
      "emit-bytecode",
      llvm::cl::desc("Write candidates and the result as MLIR bytecode"),
      llvm::cl::cat(category)};
  llvm::cl::opt<unsigned> jobs{
      "j", llvm::cl::desc("Scripts to run at once (default: number of cores)"),
      llvm::cl::value_desc("N"), llvm::cl::Prefix, llvm::cl::cat(category)};
  llvm::cl::list<std::string> includeReductions{
      "include", llvm::cl::desc("Run only this reduction (repeatable)"),
      llvm::cl::value_desc("name"), llvm::cl::cat(category)};
  llvm::cl::list<std::string> excludeReductions{
      "exclude", llvm::cl::desc("Skip this reduction (repeatable)"),
      llvm::cl::value_desc("name"), llvm::cl::cat(category)};
  llvm::cl::opt<bool> listOnly{
      "list-reductions",
      llvm::cl::desc("Print the reductions with their benefit and exit"),
      llvm::cl::cat(category)};
  llvm::cl::opt<long> canonicalizeRewriteLimit{
      "canonicalize-rewrite-limit",
      llvm::cl::desc("Limit on the canonicalizer's rewrites per run"),
      llvm::cl::value_desc("N"), llvm::cl::cat(category)};
  llvm::cl::opt<unsigned> maxRounds{
      "max-rounds",
      llvm::cl::desc("Rounds over all reductions at most (0: no limit)"),
      llvm::cl::value_desc("N"), llvm::cl::init(0), llvm::cl::cat(category)};
  llvm::cl::opt<TestOutput> testOutput{
      "test-output",
      llvm::cl::desc(
          "The scripts' output: discarded but on the input when it is "
          "not interesting (default), or shown"),
      llvm::cl::values(
          clEnumValN(TestOutput::Discard, "discard",
                     "Discard it, but show the input's test when the "
                     "input is not interesting"),
          clEnumValN(TestOutput::Show, "show", "Pass it through")),
      llvm::cl::init(TestOutput::Discard), llvm::cl::cat(category)};
  llvm::cl::opt<bool> quiet{"quiet", llvm::cl::desc("Print no progress"),
                            llvm::cl::cat(category)};
  llvm::cl::opt<bool> stats{
      "stats",
      llvm::cl::desc(
          "List every reduction in the summary's table, also those that "
          "tried nothing"),
      llvm::cl::cat(category)};
  llvm::cl::opt<std::string> cacheDirectory{
      "cache-dir",
      llvm::cl::desc(
          "Keep every verdict in this folder, and take those kept by "
          "earlier runs of the same script, arguments and flags"),
      llvm::cl::value_desc("dir"), llvm::cl::cat(category)};
  llvm::cl::opt<bool> abortOnInvalid{
      "abort-on-invalid",
      llvm::cl::desc("Stop when a reduction produces IR that does not verify"),
      llvm::cl::cat(category)};
  llvm::cl::opt<bool> noPassReductions{
      "no-pass-reductions",
      llvm::cl::desc("Skip the reductions that run a transformation pass "
                     "(symbol-dce, canonicalize, cse, canonicalize-function, "
                     "cse-function), when hunting a fault of such a pass"),
      llvm::cl::cat(category)};
  llvm::cl::opt<bool> allowUnregisteredDialects{
      "allow-unregistered-dialect",
      llvm::cl::desc("Allow operations of dialects that are not registered"),
      llvm::cl::cat(category)};

  // Guards on files and time.
  llvm::cl::opt<bool> inPlace{
      "in-place",
      llvm::cl::desc(
          "Replace the input itself, atomically, whenever the result "
          "improves (instead of -o)"),
      llvm::cl::cat(category)};
  llvm::cl::opt<std::string> testTimeout{
      "timeout",
      llvm::cl::desc("Stop a test still running after this many seconds; it is "
                     "then not interesting (default: no limit)"),
      llvm::cl::value_desc("seconds"), llvm::cl::cat(category)};
  llvm::cl::opt<std::string> timeBudget{
      "time-budget",
      llvm::cl::desc(
          "Stop the whole reduction after this long, keeping the best "
          "(90s, 30m, 2h; a bare number is seconds)"),
      llvm::cl::value_desc("duration"), llvm::cl::cat(category)};
  llvm::cl::opt<std::string> pipeline{
      "pipeline",
      llvm::cl::desc(
          "The pass pipeline the test applies, as mlir-opt's "
          "--pass-pipeline takes it, to reduce beside the module; each "
          "test gets it as {pipeline} in its --test-args and as "
          "KELVO_PIPELINE"),
      llvm::cl::value_desc("pipeline"), llvm::cl::cat(category)};
  llvm::cl::opt<std::string> pipelineOutput{
      "pipeline-output",
      llvm::cl::desc(
          "Where the reduced pipeline goes, as -o's module does (with "
          "--pipeline)"),
      llvm::cl::value_desc("file"), llvm::cl::cat(category)};

  // Plugins and pass pipelines.
  PluginOptions plugins{category};
};

/// What the plugins that the command line names bring besides their
/// options.
struct PluginContributions {
  /// The file of the plugin that brought each dialect, by namespace.
  llvm::StringMap<std::string> pluginOfDialect;
  /// The pass pipelines that --pass-reduction asks to run as reductions.
  llvm::SmallVector<PipelineReductionSpec> pipelines;
};

/// Withdraws the --stats that LLVM registers, which in a release build only
/// says at exit that statistics are disabled; kelvo-reduce's takes its
/// place. Must run before a `ReduceMainOptions` is made.
void withdrawLLVMStatsOption();

/// Loads the plugins that the arguments name into `registry` and parses the
/// command line into `options`, which then shows only its own options (and
/// LLVM's --color) in --help. Fails when a plugin does not load or a
/// --pass-reduction does not parse; other bad options end the process, as
/// LLVM's parser does.
llvm::Expected<PluginContributions>
parseCommandLine(int argc, char **argv, mlir::DialectRegistry &registry,
                 ReduceMainOptions &options);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_COMMANDLINE_H
