//===- Reducer.cpp - The reduction loop -------------------------*- C++ -*-===//

#include "reducer/Reducer.h"

#include "reducer/ModuleClone.h"
#include "reducer/ModulePrinter.h"
#include "reducer/OutputFile.h"
#include "reducer/ScriptOutput.h"

#include "mlir/IR/Verifier.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/ScopeExit.h"
#include "llvm/Support/raw_ostream.h"

#include <chrono>
#include <future>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

using Clock = std::chrono::steady_clock;

/// Returns what the search context takes of `options`.
static SearchContext::Settings contextSettings(const ReducerOptions &options) {
  SearchContext::Settings settings;
  settings.format = options.format;
  settings.abortOnInvalid = options.abortOnInvalid;
  settings.unsafeOnBackwardUses = options.unsafeOnBackwardUses;
  settings.repeatUntilUnchanged = options.repeatUntilUnchanged;
  settings.rewritesInPlace = options.rewritesInPlace;
  settings.largeModuleBytes = options.largeModuleBytes;
  settings.sparesUnknownTerminators = options.sparesUnknownTerminators;
  settings.speculationOpBudget = options.speculationOpBudget;
  settings.backgroundRenderBytes = options.backgroundRenderBytes;
  settings.interrupted = options.interrupted;
  settings.verdictStore = options.verdictStore;
  settings.candidateFolder = options.candidateFolder;
  settings.symbolErasures = options.symbolErasures;
  return settings;
}

Reducer::Reducer(ReducePatternSet &patterns, const Tester &tester, Judge &judge,
                 ReducerOptions options, Progress &progress)
    : tester(tester), judge(judge), options(std::move(options)),
      progress(progress),
      context(patterns, tester, judge, contextSettings(this->options)) {
  rounds.maxRounds = this->options.maxRounds;
  context.setBest(best);
  summary.persistentCache = this->options.verdictStore;
  if (!this->options.outputPath.empty())
    output.emplace(this->options.outputPath, std::chrono::seconds(1),
                   this->options.interrupted);
  pipeline = this->options.pipeline;
  if (pipeline) {
    context.setPipeline(std::make_shared<const std::string>(pipeline->str()));
    summary.initialPipeline = summary.finalPipeline = pipeline->str();
    summary.initialPasses = summary.finalPasses = pipeline->countPasses();
  }
}

Reducer::~Reducer() {
  for (const std::shared_future<void> &erasure : erasing)
    erasure.wait();
}

ContentKey Reducer::getBestVerdictKey() const {
  return pipeline ? keyUnderPipeline(best.getKey(), pipeline->str())
                  : best.getKey();
}

std::optional<std::string> Reducer::getPipelineText() const {
  if (!pipeline)
    return std::nullopt;
  return pipeline->str();
}

const std::vector<ReductionStats> &Reducer::getStats() const {
  if (!pipeline)
    return context.getStats();
  statsWithPipeline = context.getStats();
  statsWithPipeline.push_back(pipelineStats.dropPasses);
  statsWithPipeline.push_back(pipelineStats.dropOption);
  return statsWithPipeline;
}

//===----------------------------------------------------------------------===//
// The input
//===----------------------------------------------------------------------===//

llvm::Error Reducer::setInput(OwningOpRef<ModuleOp> module, bool verified) {
  started = Clock::now();
  best = ModuleVersion(std::move(module), verified);
  // Where the scripts' output is discarded, the input's test writes into a
  // file, shown if the input is rejected.
  std::optional<CapturedOutput> captured;
  std::optional<Tester> capturing;
  const std::optional<std::string> &output = tester.getScriptOutput();
  if (output && output->empty()) {
    captured.emplace();
    if (captured->isOpen())
      capturing.emplace(captured->redirect(tester));
  }
  llvm::Expected<double> printSeconds = renderInput();
  if (!printSeconds)
    return printSeconds.takeError();
  // Candidates judged beside the input's test are of no use unless the run
  // goes on; their tests could take long.
  llvm::scope_exit stopBeside([&] {
    lookAhead.drainAll();
    judge.cancelAll();
  });
  // An earlier run that kept its verdicts has judged the input already; a
  // rejection is judged again, to show what the test prints.
  Verdict verdict = Verdict::of(true);
  auto judgeBytes = [&]() -> llvm::Error {
    if (context.getCache().lookup(getBestVerdictKey()).value_or(false))
      return llvm::Error::success();
    llvm::Expected<TestCase> testCase = context.getBuilder().writeFile(
        capturing ? *capturing : tester, best.getBytes());
    if (!testCase)
      return testCase.takeError();
    verdict = judgeInput(*testCase, *printSeconds);
    return llvm::Error::success();
  };
  std::future<bool> printedAlike = checkInputPrint();
  if (llvm::Error error = judgeBytes())
    return error;
  if (!printedAlike.get()) {
    // What was judged beside it was printed apart, as the input must not be.
    lookAhead.drainAll();
    judge.cancelAll();
    context.getBuilder().setPrintByTopLevelOp(false);
    if (failed(best.render(options.format)))
      return llvm::createStringError("the printer cannot print the input");
    verdict = Verdict::of(true);
    if (llvm::Error error = judgeBytes())
      return error;
  }
  busyBeforeRun = judge.getBusySeconds();
  if (llvm::Error error = takeInputVerdict(verdict, captured))
    return error;
  summary.initialBytes = summary.finalBytes = best.getKey().size;
  outputBehind = !options.outputIsInput;
  pipelineBehind = true;
  if (llvm::Error error = flushOutput(/*now=*/true))
    return error;
  stopBeside.release();
  return llvm::Error::success();
}

llvm::Expected<double> Reducer::renderInput() {
  if (!best.isVerified() && failed(verify(best.getModule())))
    return llvm::createStringError("the input module does not verify");
  best.setVerified(true);
  Clock::time_point printStart = Clock::now();
  // Text is printed by top-level operation where it can be, until
  // `checkInputPrint` finds that the whole print reads otherwise.
  std::string apart;
  if (options.format == CandidateFormat::Text &&
      succeeded(printByTopLevelOp(best.getModule(), apart))) {
    ContentKey key = fingerprintBytes(apart);
    best.setBytes(std::move(apart), key);
  } else {
    context.getBuilder().setPrintByTopLevelOp(false);
    if (failed(best.render(options.format)))
      return llvm::createStringError(
          "the bytecode writer cannot write the input");
  }
  double printSeconds =
      std::chrono::duration<double>(Clock::now() - printStart).count();
  summary.initialOps = summary.finalOps = countOperations(best.getModule());
  context.setModuleOps(summary.initialOps);
  return printSeconds;
}

std::future<bool> Reducer::checkInputPrint() {
  if (!context.getBuilder().isPrintingByTopLevelOp()) {
    std::promise<bool> printedWhole;
    printedWhole.set_value(true);
    return printedWhole.get_future();
  }
  // Beside the input's test, on a thread of its own: the module is only
  // read until the verdict is in, here and by the candidates built beside
  // it, and the context is made for threads.
  ModuleOp module = best.getModule();
  llvm::StringRef bytes = best.getBytes();
  auto policy = module->getContext()->isMultithreadingEnabled()
                    ? std::launch::async
                    : std::launch::deferred;
  return std::async(policy,
                    [module, bytes] { return printsWholeAs(module, bytes); });
}

llvm::Error Reducer::takeInputVerdict(const Verdict &verdict,
                                      std::optional<CapturedOutput> &captured) {
  // A script stopped by the interrupt gives no verdict.
  if (isInterrupted())
    return llvm::createStringError("interrupted while testing the input");
  // A candidate built beside the input's test could not be written.
  if (const std::optional<std::string> &failure = context.getFailure())
    return llvm::createStringError(*failure);
  std::string quoted = captured ? captured->quote() : "";
  if (verdict.isNone())
    return llvm::createStringError(
        quoted.empty() ? verdict.reason : verdict.reason + "\nnote: " + quoted);
  if (verdict.timedOut)
    return llvm::createStringError(
        "the interestingness test ran out of time (--timeout) on the input");
  context.getCache().record(getBestVerdictKey(), verdict);
  if (!verdict.isInteresting())
    return rejectedInput(quoted);
  return llvm::Error::success();
}

Verdict Reducer::judgeInput(TestCase &testCase, double printSeconds) {
  Clock::time_point testStart = Clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(Clock::now() - testStart).count();
  };
  std::shared_future<Verdict> verdict =
      judge.submit(testCase, getPipelineText());
  lookAhead.setInputVerdict(verdict);
  lookAhead.buildBesideInput();
  // A test that outlasts the input's print several times over outlasts a
  // few builds of candidates too: with jobs to spare, the candidates of the
  // reductions after the first ones are judged beside it, as if the input
  // were interesting, as it nearly always is. Until it ends, the time it
  // has run is the guess at a test's.
  double inputTestSeconds = 0;
  while (!isReady(verdict, std::chrono::milliseconds(5))) {
    inputTestSeconds = elapsed();
    context.setTestSecondsGuess(inputTestSeconds);
    if (judge.getJobs() < 2 || inputTestSeconds < 10 * printSeconds ||
        isInterrupted())
      continue;
    lookAhead.judgeBesideInput();
  }
  // It ended during the builds beside it, if not before.
  if (inputTestSeconds == 0)
    context.setTestSecondsGuess(elapsed());
  lookAhead.setInputVerdict(std::nullopt);
  // With one job nothing else has run: a judge that counts its timeouts but
  // does not mark them tells all the same. Otherwise the tests beside it
  // count in the judge's timeouts too, and one may run out of time first
  // where the input's launcher failed and was retried: only the verdict's
  // mark tells.
  Verdict result = verdict.get();
  if (judge.getJobs() < 2 && judge.getTimeouts())
    result = Verdict::outOfTime();
  return result;
}

llvm::Error Reducer::rejectedInput(llvm::StringRef quotedOutput) const {
  std::string message =
      "the interestingness test does not find the input interesting";
  if (options.format == CandidateFormat::Bytecode)
    message += "\nnote: with --emit-bytecode the test gets MLIR bytecode; a "
               "script that looks for text in the file finds none";
  if (!quotedOutput.empty())
    message += ("\nnote: " + quotedOutput).str();
  return llvm::createStringError(message);
}

//===----------------------------------------------------------------------===//
// The rounds
//===----------------------------------------------------------------------===//

llvm::Expected<ReduceOutcome> Reducer::run() {
  Clock::time_point start = Clock::now();
  llvm::Expected<bool> pipelineChanged = runPipelineRound();
  if (!pipelineChanged)
    return pipelineChanged.takeError();
  while (!isInterrupted()) {
    llvm::Expected<bool> moduleChanged = runRounds();
    if (!moduleChanged)
      return moduleChanged.takeError();
    // The pipeline round before saw this module already.
    if (!*moduleChanged || !pipeline || isInterrupted() ||
        (options.maxRounds && rounds.round >= options.maxRounds))
      break;
    pipelineChanged = runPipelineRound();
    if (!pipelineChanged)
      return pipelineChanged.takeError();
    if (!*pipelineChanged)
      break;
  }
  if (!isInterrupted()) {
    llvm::Expected<bool> changed = runPass(/*oneShot=*/true);
    if (!changed)
      return changed.takeError();
  }

  ReduceOutcome outcome = ReduceOutcome::Done;
  if (isInterrupted()) {
    cancelScripts();
    outcome = ReduceOutcome::Interrupted;
  }
  if (llvm::Error error = flushOutput(/*now=*/true))
    return error;
  summary.interrupted = outcome == ReduceOutcome::Interrupted;
  summary.finalBytes = best.getKey().size;
  summary.finalOps = countOperations(best.getModule());
  summary.pipelineRounds = pipelineRounds;
  summary.tests += judge.getStarted();
  // The input's test ran before the run's time began.
  summary.scriptSeconds = judge.getBusySeconds() - busyBeforeRun;
  summary.cacheHits = context.getCache().getHits();
  summary.storedHits = context.getCache().getStoredHits();
  summary.timeLimited = judge.hasTimeLimit();
  summary.timeouts = judge.getTimeouts();
  summary.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return outcome;
}

llvm::Expected<bool> Reducer::runRounds() {
  bool changed = false;
  llvm::DenseSet<ContentKey, ContentKeyInfo> roundEnds;
  while (!isInterrupted() &&
         (options.maxRounds == 0 || rounds.round < options.maxRounds)) {
    ++rounds.round;
    llvm::Expected<bool> kept = runPass(/*oneShot=*/false);
    if (!kept)
      return kept.takeError();
    summary.rounds = rounds.round;
    changed |= *kept;
    // Reductions that may grow the module could undo one another forever;
    // a round that ends where an earlier one ended makes no progress.
    if (!*kept || !roundEnds.insert(best.getKey()).second)
      break;
  }
  return changed;
}

llvm::Expected<bool> Reducer::runPipelineRound() {
  if (!pipeline || isInterrupted())
    return false;
  ++pipelineRounds;
  PipelineRound round(context, tester, *this, *pipeline, pipelineStats);
  llvm::Expected<bool> kept = round.run();
  if (!kept)
    // The outputs still get what was kept before the failure.
    return llvm::joinErrors(kept.takeError(), flushOutput(/*now=*/true));
  return *kept;
}

llvm::Expected<bool> Reducer::runPass(bool oneShot) {
  bool changed = false;
  rounds.keptChange = false;
  lookAhead.startRound();
  context.forgetNeeded();
  for (size_t position = 0;
       position < context.getNumReductions() && !isInterrupted(); ++position) {
    if (context.getRecord(position).reduction.isOneShot() != oneShot)
      continue;
    llvm::Expected<bool> kept = runReduction(position);
    if (!kept)
      // The output still gets the best module found before the failure.
      return llvm::joinErrors(kept.takeError(), flushOutput(/*now=*/true));
    changed |= *kept;
  }
  return changed;
}

llvm::Expected<bool> Reducer::runReduction(size_t position) {
  ReductionRecord &record = context.getRecord(position);
  if (!context.wouldSearch(record, best.getRef()))
    return false;
  SpeculativeSearch search(context, record, lookAhead, *this);
  return search.run();
}

void Reducer::cancelScripts() {
  lookAhead.drainAll();
  judge.cancelAll();
  (void)context.getDrain().reap();
}

//===----------------------------------------------------------------------===//
// The keep and the output
//===----------------------------------------------------------------------===//

llvm::Error Reducer::keep(ReductionRecord &record, ModuleVersion &kept) {
  ReductionStats &stat = record.stats;
  uint64_t before = best.getKey().size;
  ModuleVersion replaced = std::move(best);
  best = std::move(kept);
  // Erased beside the search, which need not wait for it; a large module
  // is erased first, since the memory it holds is wanted.
  if (replaced.isVerified() && !context.isLarge(replaced.getRef())) {
    llvm::erase_if(erasing, [](const std::shared_future<void> &erasure) {
      return isReady(erasure, std::chrono::milliseconds(0));
    });
    OwningOpRef<ModuleOp> module = replaced.takeModule();
    erasing.push_back(eraseModuleAside(module));
  }
  uint64_t after = best.getKey().size;
  ++stat.kept;
  rounds.keptChange = true;
  if (summary.firstKept.empty())
    summary.firstKept = stat.name;
  stat.bytesSaved += int64_t(before) - int64_t(after);
  summary.finalBytes = after;
  outputBehind = true;
  if (llvm::Error error = flushOutput(/*now=*/false))
    return error;
  uint64_t tests = summary.tests + judge.getStarted();
  progress.kept(rounds.round, stat.name, before, after, tests);
  KeptChange change;
  change.round = rounds.round;
  change.reduction = stat.name;
  change.seconds =
      std::chrono::duration<double>(Clock::now() - started).count();
  change.tests = tests;
  change.bytesBefore = before;
  change.bytesAfter = after;
  change.pipeline = getPipelineText();
  history.push_back(change);
  if (options.onKept)
    options.onKept(history.back(), best.getModule());
  return llvm::Error::success();
}

llvm::Error Reducer::keepPipeline(PipelineStep step, const PassPipeline &kept) {
  uint64_t before = pipeline->countPasses();
  pipeline = kept;
  std::string text = pipeline->str();
  // Nothing judged under the pipeline before may be taken for a verdict
  // under this one.
  lookAhead.drainAll();
  context.setPipeline(std::make_shared<const std::string>(text));
  summary.finalPipeline = text;
  summary.finalPasses = pipeline->countPasses();
  pipelineBehind = true;
  if (llvm::Error error = flushOutput(/*now=*/false))
    return error;
  uint64_t tests = summary.tests + judge.getStarted();
  progress.keptPipeline(pipelineRounds, getStepName(step), before,
                        summary.finalPasses, tests);
  KeptChange change;
  change.round = rounds.round;
  change.reduction = getStepName(step).str();
  change.seconds =
      std::chrono::duration<double>(Clock::now() - started).count();
  change.tests = tests;
  change.bytesBefore = change.bytesAfter = best.getKey().size;
  change.pipeline = std::move(text);
  history.push_back(change);
  if (options.onKept)
    options.onKept(history.back(), best.getModule());
  return llvm::Error::success();
}

llvm::Error Reducer::flushOutput(bool now) {
  // A pipeline changes a few times a run; it is written at once.
  if (pipelineBehind && !options.pipelineOutputPath.empty()) {
    llvm::Error error = writeBytesAtomically(pipeline->str() + "\n",
                                             options.pipelineOutputPath);
    pipelineBehind = false;
    if (error && !isInterrupted())
      return error;
    llvm::consumeError(std::move(error));
  }
  if (!output)
    return llvm::Error::success();
  // Improvements may come many a second; the output follows at that pace,
  // and writes what it holds back on its own when its second is over.
  llvm::Error error = output->takeThreadError();
  if (outputBehind) {
    outputBehind = false;
    error = llvm::joinErrors(std::move(error), output->update(best.getBytes()));
  }
  if (now)
    error = llvm::joinErrors(std::move(error), output->flush());
  return error;
}

void Reducer::writeHeldBackOutput() {
  if (output)
    llvm::consumeError(output->flush());
}

void Reducer::showPipelineStatus(PipelineStep step, size_t granularity,
                                 unsigned waiting) {
  if (!progress.isStatusDue())
    return;
  unsigned running = judge.getRunning();
  unsigned queued = judge.isQueued() ? judge.getActive() - running : waiting;
  progress.status(rounds.round, getStepName(step), granularity,
                  best.getKey().size, summary.tests + judge.getStarted(),
                  queued, running);
}

void Reducer::showStatus(const SpeculativeSearch &search) {
  if (!progress.isStatusDue())
    return;
  // Through a launcher, tests wait in the cluster's queue until their job
  // starts on a node.
  unsigned running = judge.getRunning();
  unsigned queued =
      judge.isQueued() ? judge.getActive() - running : search.countUnsettled();
  progress.status(rounds.round, search.getRecord().stats.name,
                  search.getCurrent().search.getGranularity(),
                  best.getKey().size, summary.tests + judge.getStarted(),
                  queued, running);
}
