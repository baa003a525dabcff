//===- ReduceMain.cpp - The kelvo-reduce command line -----------*- C++ -*-===//
//
// kelvo-reduce shrinks an MLIR module while an interestingness script keeps
// reporting the behaviour the user hunts:
//
//   kelvo-reduce design.mlir --test ./still-crashes.sh -o reduced.mlir -j 8
//
// A run parses its options (CommandLine), checks them into a plan (RunPlan),
// gathers its reductions (ReductionSources), reads the input and sets up the
// tests (RunSession), reduces (Reducer) and ends with its summary and
// reports (RunResults).
//
//===----------------------------------------------------------------------===//

#include "reducer/ReduceMain.h"

#include "reducer/CommandLine.h"
#include "reducer/CrashGuard.h"
#include "reducer/Interrupt.h"
#include "reducer/Reducer.h"
#include "reducer/ReductionSources.h"
#include "reducer/RunPlan.h"
#include "reducer/RunResults.h"
#include "reducer/RunSession.h"
#include "reducer/StandardStreams.h"
#include "reducer/TestLauncher.h"
#include "reductions/Reductions.h"

#include "mlir/IR/DialectRegistry.h"
#include "mlir/IR/MLIRContext.h"
#include "llvm/ADT/ScopeExit.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/Signals.h"
#include "llvm/Support/raw_ostream.h"

#include <csignal>
#include <pthread.h>
#include <unistd.h>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::reductions;

/// Hands the input to the reducer, which judges it; fails when it cannot be
/// reduced. An interrupt while the input is judged ends the process here.
static llvm::Error judgeInput(RunSession &session, Reducer &reducer) {
  // The parser verified what it read.
  llvm::Error error =
      reducer.setInput(std::move(session.module), /*verified=*/true);
  if (!error)
    return error;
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

/// Ends the process of a run that failed once it had begun with `error`, at
/// once, as a fatal error does: tests still running would only keep the
/// message from the user.
[[noreturn]] static void abandonRun(llvm::Error error) {
  reportFailure(llvm::toString(std::move(error)));
  signalDescendants(SIGTERM);
  llvm::errs().flush();
  llvm::sys::RunInterruptHandlers();
  _exit(1);
}

/// Judges the input and reduces it; returns how the run ended, or why the
/// input cannot be reduced. A run that fails once it has begun, or an
/// interrupt while the input is judged, ends the process here, at once.
static llvm::Expected<ReduceOutcome>
runReducer(const ReduceMainOptions &options, RunSession &session,
           Reducer &reducer) {
  if (llvm::Error error = judgeInput(session, reducer))
    return error;
  if (options.printDiff)
    session.diffPrinter.emplace(
        session.plan.guards.toStandardOutput ? llvm::errs() : llvm::outs(),
        reducer.getBest());
  llvm::Expected<ReduceOutcome> outcome = reducer.run();
  if (!outcome)
    abandonRun(outcome.takeError());
  return *outcome;
}

/// Plans, sets up, runs and sums up the reduction that `options` ask for;
/// returns the exit status, or ends the process.
static int reduce(const ReduceMainOptions &options,
                  const ReductionSources &sources, const char *argv0) {
  RunSession session(options.quiet);
  if (llvm::Error error = planRun(options).moveInto(session.plan))
    return reportFailure(llvm::toString(std::move(error)));
  if (llvm::Error error = setUpRun(options, sources, argv0, session))
    return reportFailure(llvm::toString(std::move(error)));

  Reducer reducer(session.patterns, *session.tester, *session.judge,
                  session.reducerOptions, session.progress);
  // Whoever gives up on the run, a stuck interrupt or a fatal error, first
  // writes the best module that the output holds back.
  session.interrupts.setLastWords([&] { reducer.writeHeldBackOutput(); });
  llvm::scope_exit forgetReducer([&] { session.interrupts.setLastWords({}); });
  llvm::Expected<ReduceOutcome> outcome = runReducer(options, session, reducer);
  if (!outcome)
    return reportFailure(llvm::toString(outcome.takeError()));
  return summarizeRun(options, session, reducer, *outcome);
}

/// Sets up `context` for the run: unregistered dialects as the options say,
/// and every dialect of its registry loaded, so that each is asked for its
/// reductions.
static void prepareContext(MLIRContext &context,
                           const ReduceMainOptions &options) {
  context.allowUnregisteredDialects(options.allowUnregisteredDialects);
  // Errors name the operation's location; printing the whole module into
  // each would cost every rejected candidate a print, and a deep nest the
  // stack.
  context.printOpOnDiagnostic(false);
  context.loadAllAvailableDialects();
}

/// Lists the reductions or reduces the input, as the parsed `options` ask,
/// in a context of `registry` with kelvo-reduce's dialects; returns the exit
/// status.
static int
runCommandLine(const ReduceMainOptions &options, DialectRegistry &registry,
               const PluginContributions &plugins,
               ExtraReductionsFn populateExtraReductions,
               llvm::ArrayRef<ExtraReductionDescription> descriptions,
               const char *argv0) {
  registerToolDialects(registry);
  MLIRContext context(registry);
  prepareContext(context, options);
  ReductionSources sources{context, plugins.pluginOfDialect,
                           populateExtraReductions, descriptions,
                           plugins.pipelines};
  if (options.listOnly)
    return listAllReductions(options, sources);
  // Reading and reducing a deep nest takes a deep stack. The thread stays
  // the same: an interrupting signal must reach the reducer's own thread
  // before the verdict of a script that sent it, which it then refuses.
  int status = 1;
  runOnLargeStack(largeStackBytes,
                  [&] { status = reduce(options, sources, argv0); });
  return status;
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
  llvm::Expected<PluginContributions> plugins =
      parseCommandLine(argc, argv, registry, options);
  if (!plugins)
    return reportFailure(llvm::toString(plugins.takeError()));
  return runCommandLine(options, registry, *plugins, populateExtraReductions,
                        descriptions, argv[0]);
}
