//===- RunSession.cpp - What a run holds while it lasts ---------*- C++ -*-===//

#include "reducer/RunSession.h"

#include "reducer/ClippedDiagnostics.h"
#include "reducer/CrashGuard.h"
#include "reducer/ScriptPool.h"
#include "reducer/StandardStreams.h"
#include "reductions/Reductions.h"

#include "mlir/IR/MLIRContext.h"
#include "mlir/Parser/Parser.h"
#include "mlir/Support/FileUtilities.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/SourceMgr.h"
#include "llvm/Support/raw_ostream.h"

#include <unistd.h>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::reductions;

/// Ends the process after the parser crashed on the input `filename` with
/// `crash`: what it was building cannot be freed.
[[noreturn]] static void refuseInput(llvm::StringRef filename,
                                     llvm::StringRef crash) {
  reportFailure("cannot parse '" + filename + "': the parser crashed (" +
                crash + "); a nest too deep for it, or a fault of its own");
  llvm::errs().flush();
  _exit(1);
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
  if (crash)
    refuseInput(filename, *crash);
  if (!module)
    return llvm::createStringError("cannot parse '" + filename +
                                   "' as an MLIR module");
  return module;
}

//===----------------------------------------------------------------------===//
// Judging: the tester and the judge
//===----------------------------------------------------------------------===//

/// Prepares the launcher of `plan` to run the script with `arguments` from
/// its full path, since a job may start in another folder; `argv0` finds
/// this executable, which relays the jobs.
static llvm::Error prepareLauncher(const RunPlan &plan, const char *argv0,
                                   llvm::ArrayRef<std::string> arguments) {
  llvm::SmallString<128> absolute(plan.script);
  llvm::sys::fs::make_absolute(absolute);
  static int anchor;
  std::string relay = llvm::sys::fs::getMainExecutable(argv0, &anchor);
  return plan.launcher->prepare(plan.candidateFolder.path, relay, absolute,
                                arguments);
}

/// Makes the judge that runs the tests of candidates, here or through the
/// launcher, under the limits of the plan.
static std::unique_ptr<Judge> makeJudge(const ReduceMainOptions &options,
                                        RunSession &session) {
  RunPlan &plan = session.plan;
  ScriptLimits limits = plan.guards.limits;
  limits.interrupted = &session.interrupts.getFlag();
  limits.parkedWorkers = &session.interrupts.getParkedWorkers();
  // With -o -, standard output carries the result alone.
  limits.outputToStandardError = plan.guards.toStandardOutput;
  if (plan.launcher)
    return std::make_unique<LauncherJudge>(plan.jobs, *plan.launcher, limits);
  return std::make_unique<ScriptJudge>(
      plan.jobs,
      ScriptCommand{plan.script, session.arguments, options.testMustFail},
      limits);
}

/// Makes the tester that writes the candidates and the judge that runs their
/// tests; `argv0` finds this executable, which relays the launcher's jobs.
static llvm::Error setUpJudging(const ReduceMainOptions &options,
                                const char *argv0, RunSession &session) {
  RunPlan &plan = session.plan;
  session.arguments.assign(options.testArguments.begin(),
                           options.testArguments.end());
  if (plan.launcher)
    if (llvm::Error error = prepareLauncher(plan, argv0, session.arguments))
      return error;
  session.tester.emplace(plan.script, session.arguments, options.testMustFail,
                         options.emitBytecode, plan.candidateFolder.path);
  if (options.testOutput == TestOutput::Discard)
    session.tester->redirectScriptOutput("");
  session.judge = makeJudge(options, session);
  return llvm::Error::success();
}

//===----------------------------------------------------------------------===//
// The reducer's options and stores
//===----------------------------------------------------------------------===//

/// Fills the reducer's options from the command line and the plan.
static void fillReducerOptions(const ReduceMainOptions &options,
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
  // A pass holds nothing of the module it runs on, which it may then rewrite
  // in place.
  for (size_t i = 0; i < session.patterns.size(); ++i) {
    std::string name = session.patterns[i].getName();
    if (const ReductionInfo *info = session.catalog.lookup(name))
      if (info->runsPass)
        reducerOptions.rewritesInPlace.push_back(name);
  }
  reducerOptions.interrupted = &session.interrupts.getFlag();
  reducerOptions.candidateFolder = session.plan.candidateFolder.description;
  reducerOptions.symbolErasures = &session.symbolErasures;
  reducerOptions.pipeline = session.plan.pipeline;
  reducerOptions.pipelineOutputPath = options.pipelineOutput;
}

/// Opens the verdict store of --cache-dir, whose verdicts hold for this
/// script by its full path, its arguments and flags.
static llvm::Error openVerdictStore(const ReduceMainOptions &options,
                                    RunSession &session) {
  llvm::SmallString<128> scriptPath(session.plan.script);
  llvm::sys::fs::make_absolute(scriptPath);
  VerdictScope scope{scriptPath.str().str(), session.arguments,
                     options.testMustFail, session.reducerOptions.format};
  llvm::Expected<VerdictStore> opened = VerdictStore::open(
      options.cacheDirectory, scope,
      [&](const llvm::Twine &text) { session.progress.warning(text); });
  if (!opened)
    return opened.takeError();
  session.verdictStore.emplace(std::move(*opened));
  session.reducerOptions.verdictStore = &*session.verdictStore;
  return llvm::Error::success();
}

/// Opens the folder of --save-temps, which keeps every kept module.
static llvm::Error openSavedModules(const ReduceMainOptions &options,
                                    RunSession &session) {
  llvm::Expected<SavedModules> opened =
      SavedModules::open(options.saveTemps, session.reducerOptions.format);
  if (!opened)
    return llvm::createStringError("--save-temps: " +
                                   llvm::toString(opened.takeError()));
  session.savedModules.emplace(std::move(*opened));
  return llvm::Error::success();
}

/// Shows each kept change to the folder of saved modules and the printer of
/// diffs, where the run has them.
static void followKeptChanges(RunSession &session) {
  session.reducerOptions.onKept = [&session](const KeptChange &change,
                                             ModuleOp module) {
    if (session.savedModules)
      if (llvm::Error error = session.savedModules->save(change, module))
        session.progress.warning("--save-temps: " +
                                 llvm::toString(std::move(error)));
    if (session.diffPrinter)
      session.diffPrinter->print(change, module);
  };
}

/// Fills the reducer's options and opens the verdict store and the folder
/// of saved modules that the options ask for.
static llvm::Error setUpReducer(const ReduceMainOptions &options,
                                RunSession &session) {
  fillReducerOptions(options, session);
  if (!options.cacheDirectory.empty())
    if (llvm::Error error = openVerdictStore(options, session))
      return error;
  if (!options.saveTemps.empty())
    if (llvm::Error error = openSavedModules(options, session))
      return error;
  followKeptChanges(session);
  return llvm::Error::success();
}

//===----------------------------------------------------------------------===//
// The run's setup
//===----------------------------------------------------------------------===//

llvm::Error kelvo::reducer::setUpRun(const ReduceMainOptions &options,
                                     const ReductionSources &sources,
                                     const char *argv0, RunSession &session) {
  // Before the input, which may take long to read.
  if (llvm::Error error =
          selectRunReductions(options, sources, session.patterns,
                              session.catalog, session.symbolErasures))
    return error;
  if (session.patterns.size() == 0)
    return llvm::createStringError(
        "no reduction is left to run (see --include, --exclude and "
        "--no-pass-reductions)");
  if (llvm::Error error = parseInput(sources.context, options.inputFilename)
                              .moveInto(session.module))
    return error;

  session.interrupts.install();
  if (session.plan.guards.budget)
    session.interrupts.startTimeBudget(*session.plan.guards.budget);

  if (llvm::Error error = setUpJudging(options, argv0, session))
    return error;
  return setUpReducer(options, session);
}
