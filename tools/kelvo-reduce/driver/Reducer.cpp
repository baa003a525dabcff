//===- Reducer.cpp - The reduction loop -------------------------*- C++ -*-===//

#include "Reducer.h"

#include "Interrupt.h"
#include "OutputFile.h"
#include "ScriptOutput.h"

#include "mlir/IR/Diagnostics.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/Support/raw_ostream.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::driver;

using Clock = std::chrono::steady_clock;

/// Where the search of one reduction stands: the module it works on (the
/// best module, or a candidate expected to become it), the reduction's
/// matches there and the delta search over them.
struct Reducer::SearchState {
  ModuleOp base;
  ContentKey baseKey;
  std::vector<Match> matches;
  DeltaSearch search{0};
  /// A reduction that may grow the module keeps at most one change per match
  /// it had, so that it cannot go on forever.
  size_t growthBudget = 0;
};

/// One chunk's candidate: a rewritten clone of a search state's module, with
/// its test case and, once known, its verdict.
struct Reducer::Candidate {
  OwningOpRef<ModuleOp> module;
  std::optional<TestCase> testCase;
  ContentKey key;
  /// Set when the candidate cannot be kept whatever the script says: a
  /// rewrite failed, the module does not verify, or it is not smaller.
  bool rejected = false;
  std::optional<bool> verdict;
  /// Valid while the script runs.
  std::shared_future<bool> pending;
  /// Whether the candidate was expected to be kept, and the search state
  /// that follows from that; later candidates of the window start there.
  bool expectedKept = false;
  std::unique_ptr<SearchState> next;

  bool isSettled() const { return rejected || verdict.has_value(); }

  /// Takes the script's verdict once it is ready; returns whether it is.
  bool poll(VerdictCache &cache, std::chrono::milliseconds timeout) {
    if (!pending.valid())
      return true;
    if (!isReady(pending, timeout))
      return false;
    verdict = pending.get();
    pending = {};
    // The interrupt may reach the script too, which may then exit with any
    // status: an answer that comes after it is no verdict on the candidate.
    if (!isInterrupted())
      cache.record(key, *verdict);
    return true;
  }
};

uint64_t kelvo::driver::countOperations(ModuleOp module) {
  uint64_t count = 0;
  module->walk([&](Operation *) { ++count; });
  return count;
}

bool kelvo::driver::hasBackwardUse(Operation *root) {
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

Reducer::Reducer(ReducePatternSet &patterns, const Tester &tester,
                 ReducerOptions options, Progress &progress)
    : patterns(patterns), tester(tester), options(std::move(options)),
      progress(progress),
      pool(this->options.jobs, tester, this->options.launcher) {
  for (uint64_t i = 0; i < patterns.size(); ++i)
    stats.push_back({patterns[i].getName()});
  fruitlessOn.resize(patterns.size());
}

Reducer::~Reducer() {
  // Workers hold references to the test cases of unfinished scripts.
  for (auto &candidate : window)
    if (candidate->pending.valid())
      candidate->pending.wait();
  for (auto &candidate : drained)
    candidate->pending.wait();
}

llvm::Error Reducer::setInput(OwningOpRef<ModuleOp> module) {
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
  const Tester &judge = capturing ? *capturing : tester;
  TestCase testCase = judge.get(*best);
  if (!testCase.isValid())
    return llvm::createStringError("the input module does not verify");
  // A test that cannot be run ends the process; its output tells why.
  if (capturing)
    setFatalErrorNote([&] { return captured->quote(); });
  bool interesting = pool.judgeWith(judge, testCase);
  setFatalErrorNote({});
  ++summary.tests;
  // A script stopped by the interrupt gives no verdict.
  if (isInterrupted())
    return llvm::createStringError("interrupted while testing the input");
  cache.record(bestKey, interesting);
  if (!interesting)
    return rejectedInput(captured ? captured->quote() : "");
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

std::unique_ptr<Reducer::Candidate> Reducer::build(Reduction &reduction,
                                                   const SearchState &from,
                                                   Chunk chunk,
                                                   ReductionStats &stat) {
  auto candidate = std::make_unique<Candidate>();
  ++stat.candidates;
  MLIRContext *context = from.base->getContext();
  std::string diagnostics;
  // Rejected candidates are routine; their diagnostics only matter when
  // invalid IR is to be reported.
  ScopedDiagnosticHandler quiet(context, [&](Diagnostic &diag) {
    llvm::raw_string_ostream os(diagnostics);
    os << diag.getLocation() << ": " << diag << "\n";
    return success();
  });

  candidate->module = OwningOpRef<ModuleOp>(cast<ModuleOp>(from.base->clone()));
  if (failed(applyMatches(
          reduction, *candidate->module,
          ArrayRef(from.matches).slice(chunk.begin, chunk.size())))) {
    candidate->rejected = true;
    return candidate;
  }
  candidate->testCase.emplace(tester.get(*candidate->module));
  if (!candidate->testCase->isValid()) {
    ++stat.invalid;
    if (options.abortOnInvalid)
      llvm::report_fatal_error(llvm::Twine("reduction '") + stat.name +
                                   "' produced invalid IR:\n" + diagnostics,
                               false);
    candidate->rejected = true;
    return candidate;
  }
  candidate->key = fingerprint(*candidate->module, options.format);
  if (candidate->key == from.baseKey ||
      (candidate->key.size >= from.baseKey.size &&
       !reduction.acceptSizeIncrease())) {
    candidate->rejected = true;
    return candidate;
  }
  if ((candidate->verdict = cache.lookup(candidate->key)))
    return candidate;
  // Written here, on the main thread; only the script runs on a worker.
  candidate->testCase->ensureFileOnDisk();
  candidate->pending = pool.submit(*candidate->testCase);
  ++stat.tests;
  return candidate;
}

llvm::Error Reducer::keep(Candidate &candidate, ReductionStats &stat) {
  uint64_t before = bestKey.size;
  best = std::move(candidate.module);
  bestKey = candidate.key;
  ++stat.kept;
  stat.bytesSaved += int64_t(before) - int64_t(bestKey.size);
  summary.finalBytes = bestKey.size;
  if (!options.outputPath.empty()) {
    llvm::Error error =
        writeModuleAtomically(*best, options.outputPath, options.format);
    // An interrupt removes the half-written file before it replaces the
    // output, which then still holds the previous best.
    if (error && isInterrupted())
      llvm::consumeError(std::move(error));
    else if (error)
      return error;
  }
  progress.kept(round, stat.name, before, bestKey.size,
                summary.tests + pool.getStarted());
  return llvm::Error::success();
}

void Reducer::abandonWindow() {
  for (auto &candidate : window)
    if (candidate->pending.valid())
      drained.push_back(std::move(candidate));
  window.clear();
}

void Reducer::waitForDrained() {
  // A worker may still be counted as active for a moment after its verdict
  // is out.
  if (drained.empty())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  else
    drained.front()->poll(cache, std::chrono::milliseconds(50));
  reapDrained();
}

void Reducer::reapDrained() {
  llvm::erase_if(drained, [&](std::unique_ptr<Candidate> &candidate) {
    return candidate->poll(cache, std::chrono::milliseconds(0));
  });
}

bool Reducer::isKeepable(const Candidate &candidate, const SearchState &from,
                         Reduction &reduction) const {
  if (candidate.rejected || !candidate.verdict.value_or(false))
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

Reducer::SearchState Reducer::startSearch(Reduction &reduction, ModuleOp base,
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

Reducer::SearchState Reducer::afterKeeping(Reduction &reduction,
                                           const SearchState &from,
                                           ModuleOp kept,
                                           const ContentKey &keptKey) {
  size_t budget = from.growthBudget;
  if (keptKey.size >= from.baseKey.size)
    --budget;
  DeltaSearch search = from.search;
  SearchState state = startSearch(reduction, kept, keptKey, budget);
  search.accept(0, state.matches.size());
  state.search = search;
  return state;
}

Reducer::SearchState Reducer::afterRejecting(const SearchState &from) {
  SearchState state = from;
  state.search.reject();
  return state;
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

  SearchState current = startSearch(reduction, *best, bestKey, std::nullopt);
  bool changed = false;
  unsigned jobs = pool.getJobs();
  // Candidates are judged ahead of the first, each built on the outcome
  // expected for the one before it: kept when the last candidate was kept
  // (a reduction often frees more of the same), rejected otherwise. A wrong
  // guess makes the rest of the window stale, so speculation starts at one
  // and doubles with each right guess. It never changes the result, which
  // is the one a search judging one candidate at a time reaches, only the
  // cost.
  bool lastKept = false;
  unsigned ahead = 1;

  while (!isInterrupted()) {
    reapDrained();
    // Build ahead while scripts can start, but settle an answer that is
    // already known before building more.
    while (window.size() < ahead && activeScripts() < jobs &&
           !(window.size() == 1 && window.front()->isSettled())) {
      const SearchState &from = window.empty() ? current : *window.back()->next;
      std::optional<Chunk> chunk = from.search.peek();
      if (!chunk)
        break;
      prepare(reduction, from.base);
      std::unique_ptr<Candidate> candidate =
          build(reduction, from, *chunk, stat);
      candidate->expectedKept = candidate->isSettled()
                                    ? isKeepable(*candidate, from, reduction)
                                    : lastKept;
      candidate->next = std::make_unique<SearchState>(
          candidate->expectedKept
              ? afterKeeping(reduction, from, *candidate->module,
                             candidate->key)
              : afterRejecting(from));
      window.push_back(std::move(candidate));
    }
    if (window.empty()) {
      if (current.search.done())
        break;
      // Every slot is held by a script of a candidate that went stale.
      waitForDrained();
      continue;
    }

    Candidate &front = *window.front();
    if (!front.poll(cache, std::chrono::milliseconds(50))) {
      if (progress.isStatusDue()) {
        // Through a launcher, tests wait in the cluster's queue until their
        // job starts on a node.
        unsigned running = pool.getRunning();
        unsigned queued = pool.isLaunched() ? activeScripts() - running
                                            : unsigned(window.size());
        progress.status(round, stat.name, current.search.getGranularity(),
                        bestKey.size, summary.tests + pool.getStarted(), queued,
                        running);
      }
      continue;
    }
    if (isInterrupted())
      break;
    bool keepIt = isKeepable(front, current, reduction);
    if (keepIt) {
      if (llvm::Error error = keep(front, stat))
        return error;
      changed = true;
    }
    std::unique_ptr<Candidate> resolved = std::move(window.front());
    window.pop_front();
    if (keepIt == resolved->expectedKept) {
      current = std::move(*resolved->next);
      ahead = std::min(jobs, ahead * 2);
    } else {
      abandonWindow();
      current = keepIt ? afterKeeping(reduction, current, *best, bestKey)
                       : afterRejecting(current);
      ahead = 1;
    }
    lastKept = keepIt;
  }
  abandonWindow();
  prepare(reduction, *best);
  indexedModule = nullptr;
  reduction.afterReduction(*best);
  if (!changed && !isInterrupted())
    fruitlessOn[index] = bestKey;
  stat.seconds += std::chrono::duration<double>(Clock::now() - start).count();
  return changed;
}

void Reducer::cancelScripts() {
  abandonWindow();
  auto settled = [&] {
    reapDrained();
    return activeScripts() <= parkedWorkers();
  };
  for (int signal : {SIGTERM, SIGKILL}) {
    if (settled())
      return;
    signalDescendants(signal);
    for (int i = 0; i < 40 && !settled(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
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
  summary.tests += pool.getStarted();
  summary.cacheHits = cache.getHits();
  summary.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return outcome;
}
