//===- Reducer.cpp - The reduction loop -------------------------*- C++ -*-===//

#include "reducer/Reducer.h"

#include "reducer/Interrupt.h"
#include "reducer/OutputFile.h"
#include "reducer/ScriptOutput.h"

#include "llvm/ADT/DenseSet.h"
#include "llvm/Support/raw_ostream.h"

#include <algorithm>
#include <chrono>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

using Clock = std::chrono::steady_clock;

uint64_t kelvo::reducer::countOperations(ModuleOp module) {
  uint64_t count = 0;
  module->walk([&](Operation *) { ++count; });
  return count;
}

bool kelvo::reducer::hasBackwardUse(Operation *root) {
  WalkResult result = root->walk([](Operation *op) {
    for (Value operand : op->getOperands()) {
      Operation *def = operand.getDefiningOp();
      Block *block = def ? def->getBlock() : nullptr;
      Operation *user = block ? block->findAncestorOpInBlock(*op) : nullptr;
      if (user && (user == def || user->isBeforeInBlock(def)))
        return WalkResult::interrupt();
    }
    return WalkResult::advance();
  });
  return result.wasInterrupted();
}

Reducer::Reducer(ReducePatternSet &patterns, const Tester &tester, Judge &judge,
                 ReducerOptions options, Progress &progress)
    : patterns(patterns), tester(tester), judge(judge),
      options(std::move(options)), progress(progress),
      builder(tester, judge, cache, this->options.format,
              this->options.abortOnInvalid),
      window(judge.getJobs(), cache) {
  for (uint64_t i = 0; i < patterns.size(); ++i)
    stats.push_back({patterns[i].getName()});
  fruitlessOn.resize(patterns.size());
  if (this->options.verdictStore)
    cache.attachStore(*this->options.verdictStore);
  summary.persistentCache = this->options.verdictStore;
}

llvm::Error Reducer::setInput(OwningOpRef<ModuleOp> module) {
  started = Clock::now();
  best = std::move(module);
  bestKey = fingerprint(*best, options.format);
  // Where the scripts' output is discarded, the input's test writes into a
  // file, shown if the input is rejected.
  std::optional<CapturedOutput> captured;
  std::optional<Tester> capturing;
  const std::optional<std::string> &output = tester.getScriptOutput();
  if (output && output->empty()) {
    captured.emplace(tester.getTemporaryDirectory());
    if (captured->isOpen())
      capturing.emplace(captured->redirect(tester));
  }
  TestCase testCase = (capturing ? *capturing : tester).get(*best);
  if (!testCase.isValid())
    return llvm::createStringError("the input module does not verify");
  // An earlier run that kept its verdicts has judged the input already; a
  // rejection is judged again, to show what the test prints.
  Verdict verdict;
  if (cache.lookup(bestKey).value_or(false)) {
    verdict = Verdict::of(true);
  } else {
    // A test that cannot be run ends the process; its output tells why.
    if (capturing)
      setFatalErrorNote([&] { return captured->quote(); });
    verdict = judge.judgeNow(testCase);
    setFatalErrorNote({});
    ++summary.tests;
  }
  // A script stopped by the interrupt gives no verdict.
  if (isInterrupted())
    return llvm::createStringError("interrupted while testing the input");
  std::string quoted = captured ? captured->quote() : "";
  if (verdict.isNone())
    return llvm::createStringError(
        quoted.empty() ? verdict.reason : verdict.reason + "\nnote: " + quoted);
  if (judge.getTimeouts())
    return llvm::createStringError(
        "the interestingness test ran out of time (--timeout) on the input");
  cache.record(bestKey, verdict.isInteresting());
  if (!verdict.isInteresting())
    return rejectedInput(quoted);
  summary.initialBytes = summary.finalBytes = bestKey.size;
  summary.initialOps = summary.finalOps = countOperations(*best);
  if (!options.outputPath.empty())
    return writeModuleAtomically(*best, options.outputPath, options.format);
  return llvm::Error::success();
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

llvm::Error Reducer::keep(Candidate &candidate, ReductionStats &stat) {
  uint64_t before = bestKey.size;
  best = std::move(candidate.module);
  bestKey = candidate.key;
  ++stat.kept;
  if (summary.firstKept.empty())
    summary.firstKept = stat.name;
  stat.bytesSaved += int64_t(before) - int64_t(bestKey.size);
  summary.finalBytes = bestKey.size;
  if (!options.outputPath.empty()) {
    llvm::Error error =
        candidate.bytes
            ? writeBytesAtomically(*candidate.bytes, options.outputPath)
            : writeModuleAtomically(*best, options.outputPath, options.format);
    // An interrupt removes the half-written file before it replaces the
    // output, which then still holds the previous best.
    if (error && isInterrupted())
      llvm::consumeError(std::move(error));
    else if (error)
      return error;
  }
  uint64_t tests = summary.tests + judge.getStarted();
  progress.kept(round, stat.name, before, bestKey.size, tests);
  KeptChange change;
  change.round = round;
  change.reduction = stat.name;
  change.seconds =
      std::chrono::duration<double>(Clock::now() - started).count();
  change.tests = tests;
  change.bytesBefore = before;
  change.bytesAfter = bestKey.size;
  history.push_back(change);
  if (options.onKept)
    options.onKept(history.back(), *best);
  return llvm::Error::success();
}

void Reducer::noteNoVerdict(std::optional<std::string> reason) {
  if (reason && !noVerdict && !isInterrupted())
    noVerdict = std::move(reason);
}

bool Reducer::isKeepable(const Candidate &candidate, const SearchState &from,
                         Reduction &reduction) const {
  if (candidate.rejected || !candidate.verdict ||
      !candidate.verdict->isInteresting())
    return false;
  return candidate.key.size < from.baseKey.size ||
         (reduction.acceptSizeIncrease() && from.growthBudget);
}

void Reducer::prepare(Reduction &reduction, ModuleOp module) {
  if (indexedModule == module)
    return;
  reduction.beforeReduction(module);
  indexedModule = module;
}

SearchState Reducer::startSearch(Reduction &reduction, ModuleOp base,
                                 const ContentKey &baseKey,
                                 std::optional<size_t> growthBudget) {
  reduction.beforeReduction(base);
  indexedModule = base;
  SearchState state;
  state.base = base;
  state.baseKey = baseKey;
  state.matches = collectMatches(reduction, base);
  state.search = DeltaSearch(state.matches.size());
  state.growthBudget = growthBudget.value_or(state.matches.size());
  return state;
}

SearchState Reducer::afterKeeping(Reduction &reduction, const SearchState &from,
                                  ModuleOp kept, const ContentKey &keptKey) {
  size_t budget = from.growthBudget;
  if (keptKey.size >= from.baseKey.size)
    --budget;
  DeltaSearch search = from.search;
  SearchState state = startSearch(reduction, kept, keptKey, budget);
  search.accept(0, state.matches.size());
  state.search = search;
  return state;
}

SearchState Reducer::afterRejecting(const SearchState &from) {
  SearchState state = from;
  state.search.reject();
  return state;
}

void Reducer::planAndBuild(Reduction &reduction, const SearchState &current,
                           ReductionStats &stat) {
  while (window.wantsMore(judge.getActive())) {
    const SearchState &from = window.nextBase(current);
    std::optional<Chunk> chunk = from.search.peek();
    if (!chunk)
      return;
    prepare(reduction, from.base);
    std::unique_ptr<Candidate> candidate = builder.build(
        reduction, from, *chunk, stat,
        llvm::is_contained(options.repeatUntilUnchanged, stat.name));
    // A candidate whose answer is known is no guess.
    candidate->expectedKept = candidate->isSettled()
                                  ? isKeepable(*candidate, from, reduction)
                                  : window.expectsKept();
    candidate->next = std::make_unique<SearchState>(
        candidate->expectedKept
            ? afterKeeping(reduction, from, *candidate->module, candidate->key)
            : afterRejecting(from));
    window.push(std::move(candidate));
  }
}

void Reducer::showStatus(const ReductionStats &stat,
                         const SearchState &current) {
  if (!progress.isStatusDue())
    return;
  // Through a launcher, tests wait in the cluster's queue until their job
  // starts on a node.
  unsigned running = judge.getRunning();
  unsigned queued =
      judge.isQueued() ? judge.getActive() - running : unsigned(window.size());
  progress.status(round, stat.name, current.search.getGranularity(),
                  bestKey.size, summary.tests + judge.getStarted(), queued,
                  running);
}

llvm::Expected<bool> Reducer::runReduction(size_t index) {
  if (fruitlessOn[index] && *fruitlessOn[index] == bestKey)
    return false;
  Reduction &reduction = patterns[index];
  ReductionStats &stat = stats[index];
  if (llvm::is_contained(options.unsafeOnBackwardUses, stat.name) &&
      hasBackwardUse(*best))
    return false;
  Clock::time_point start = Clock::now();

  // The result is the one a search judging one candidate at a time
  // reaches; speculation only changes the cost.
  SearchState current = startSearch(reduction, *best, bestKey, std::nullopt);
  bool changed = false;
  while (!isInterrupted() && !noVerdict) {
    noteNoVerdict(window.reapDrained());
    // Plan and build ahead while tests can start; a known answer is settled
    // before more is built.
    planAndBuild(reduction, current, stat);
    if (window.empty()) {
      if (current.search.done())
        break;
      // Every job is held by a test of a candidate that went stale.
      noteNoVerdict(window.waitForDrained());
      continue;
    }

    // Judge: the oldest candidate's verdict decides.
    Candidate &front = window.front();
    if (!front.poll(cache, std::chrono::milliseconds(50))) {
      showStatus(stat, current);
      continue;
    }
    if (isInterrupted())
      break;
    if (front.verdict && front.verdict->isNone()) {
      noteNoVerdict(front.verdict->reason);
      break;
    }

    // Keep: the search goes on from the state that follows the verdict,
    // built already when it was the expected one.
    bool keepIt = isKeepable(front, current, reduction);
    if (keepIt) {
      if (llvm::Error error = keep(front, stat))
        return error;
      changed = true;
    }
    bool expected = front.expectedKept == keepIt;
    std::unique_ptr<Candidate> resolved = window.resolveFront(keepIt);
    if (expected)
      current = std::move(*resolved->next);
    else
      current = keepIt ? afterKeeping(reduction, current, *best, bestKey)
                       : afterRejecting(current);
  }
  window.abandon();
  prepare(reduction, *best);
  indexedModule = nullptr;
  reduction.afterReduction(*best);
  if (!changed && !isInterrupted() && !noVerdict)
    fruitlessOn[index] = bestKey;
  stat.seconds += std::chrono::duration<double>(Clock::now() - start).count();
  if (noVerdict)
    return llvm::createStringError(*noVerdict);
  return changed;
}

void Reducer::cancelScripts() {
  window.abandon();
  judge.cancelAll();
  (void)window.reapDrained();
}

llvm::Expected<ReduceOutcome> Reducer::run() {
  Clock::time_point start = Clock::now();
  llvm::DenseSet<ContentKey, ContentKeyInfo> roundEnds;
  auto runAll = [&](bool oneShot) -> llvm::Expected<bool> {
    bool changed = false;
    for (uint64_t i = 0; i < patterns.size() && !isInterrupted(); ++i) {
      if (patterns[i].isOneShot() != oneShot)
        continue;
      llvm::Expected<bool> kept = runReduction(i);
      if (!kept)
        return kept.takeError();
      changed |= *kept;
    }
    return changed;
  };

  for (round = 1; options.maxRounds == 0 || round <= options.maxRounds;
       ++round) {
    llvm::Expected<bool> changed = runAll(/*oneShot=*/false);
    if (!changed)
      return changed.takeError();
    summary.rounds = round;
    // Reductions that may grow the module could undo one another forever;
    // a round that ends where an earlier one ended makes no progress.
    if (!*changed || isInterrupted() || !roundEnds.insert(bestKey).second)
      break;
  }
  if (!isInterrupted()) {
    llvm::Expected<bool> changed = runAll(/*oneShot=*/true);
    if (!changed)
      return changed.takeError();
  }

  ReduceOutcome outcome = ReduceOutcome::Done;
  if (isInterrupted()) {
    cancelScripts();
    outcome = ReduceOutcome::Interrupted;
  }
  summary.interrupted = outcome == ReduceOutcome::Interrupted;
  summary.finalBytes = bestKey.size;
  summary.finalOps = countOperations(*best);
  summary.tests += judge.getStarted();
  summary.cacheHits = cache.getHits();
  summary.storedHits = cache.getStoredHits();
  summary.timeLimited = judge.hasTimeLimit();
  summary.timeouts = judge.getTimeouts();
  summary.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return outcome;
}
