//===- RunResults.cpp - The end of a run ------------------------*- C++ -*-===//

#include "reducer/RunResults.h"

#include "reducer/ModulePrinter.h"
#include "reducer/RunReport.h"
#include "reducer/StandardStreams.h"

#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Signals.h"
#include "llvm/Support/raw_ostream.h"

#include <unistd.h>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

//===----------------------------------------------------------------------===//
// The hint that a pass hides what the test checks
//===----------------------------------------------------------------------===//

/// Returns whether `text` holds `word` as a word of its own: "--canonicalize"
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

/// Says when to skip the reductions that run a pass, where the first kept
/// change ran one whose output the test may check.
static void hintAtTestedPass(const ReduceMainOptions &options,
                             RunSession &session, const RunSummary &summary) {
  const ReductionInfo *first = session.catalog.lookup(summary.firstKept);
  // The pipeline's passes are what the test runs.
  std::vector<std::string> testWords(options.testArguments.begin(),
                                     options.testArguments.end());
  if (summary.initialPipeline)
    testWords.push_back(*summary.initialPipeline);
  if (first && first->rewritesAsPass &&
      testMentionsPass(session.plan.script, testWords, first->pass))
    session.progress.passHint(summary.firstKept);
}

//===----------------------------------------------------------------------===//
// The result and the reports
//===----------------------------------------------------------------------===//

/// Writes the result to standard output, once, at the end of the run.
static llvm::Error writeResultToStandardOutput(ModuleOp module, bool bytecode) {
  if (llvm::Error error = flushStandardOutput("the diffs"))
    return error;
  llvm::outs().SetBuffered();
  (void)writeCandidate(module, llvm::outs(), bytecode);
  return flushStandardOutput("the result");
}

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

/// Writes the HTML and JSON reports that the options ask for; a report that
/// cannot be written costs a warning.
static void writeReports(const ReduceMainOptions &options, RunSession &session,
                         Reducer &reducer, const RunSummary &summary) {
  if (options.reportFile.empty() && options.reportJsonFile.empty())
    return;
  RunReport report{
      summary, reducer.getStats(), reducer.getHistory(),
      describeSettings(options, session.plan.script, session.plan.jobs),
      /*repeatableSettings=*/{"test-arg", "include", "exclude"}};
  for (auto [path, json] : {std::pair{&options.reportFile, false},
                            std::pair{&options.reportJsonFile, true}})
    if (!path->empty())
      if (llvm::Error error = writeReport(report, *path, json))
        session.progress.warning(llvm::toString(std::move(error)));
}

/// Writes the result to standard output with -o -, or flushes the diffs
/// there; returns the exit status that what went there leaves.
static int writeStandardOutput(const ReduceMainOptions &options,
                               RunSession &session, Reducer &reducer) {
  llvm::Error written =
      session.plan.guards.toStandardOutput
          ? writeResultToStandardOutput(reducer.getBest(), options.emitBytecode)
          : flushStandardOutput("the diffs");
  if (written)
    return reportFailure(llvm::toString(std::move(written)));
  return 0;
}

//===----------------------------------------------------------------------===//
// The summary
//===----------------------------------------------------------------------===//

/// Returns the reducer's summary of the run with the files it read and
/// wrote.
static RunSummary summarize(const ReduceMainOptions &options,
                            RunSession &session, Reducer &reducer) {
  RunSummary summary = reducer.getSummary();
  summary.inputPath = options.inputFilename;
  // The file really written: --in-place writes the input.
  summary.outputPath =
      options.inPlace ? options.inputFilename : options.outputFilename;
  uint64_t inputFileBytes;
  if (!llvm::sys::fs::file_size(options.inputFilename, inputFileBytes))
    summary.inputFileBytes = inputFileBytes;
  summary.budgetSpent = session.interrupts.isBudgetSpent();
  return summary;
}

/// Ends the process of an interrupted run, with the status of its signal,
/// or of a run whose time budget ran out.
[[noreturn]] static void endInterruptedRun(const ReduceMainOptions &options,
                                           RunSession &session) {
  if (session.interrupts.isBudgetSpent())
    llvm::errs() << "kelvo-reduce: the time budget (--time-budget="
                 << options.timeBudget
                 << ") ended the run; the result is the best found\n";
  // Remove the candidates still on disk and leave without waiting for
  // workers whose scripts were cancelled.
  llvm::errs().flush();
  llvm::outs().flush();
  llvm::sys::RunInterruptHandlers();
  _exit(session.interrupts.getExitStatus());
}

int kelvo::reducer::summarizeRun(const ReduceMainOptions &options,
                                 RunSession &session, Reducer &reducer,
                                 ReduceOutcome outcome) {
  RunSummary summary = summarize(options, session, reducer);
  session.progress.summary(summary, reducer.getStats(), options.stats);
  hintAtTestedPass(options, session, summary);
  int status = writeStandardOutput(options, session, reducer);
  writeReports(options, session, reducer, summary);
  if (outcome == ReduceOutcome::Done)
    return status;
  endInterruptedRun(options, session);
}
