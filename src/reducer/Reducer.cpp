//===- Reducer.cpp - The reduction loop -------------------------*- C++ -*-===//

#include "reducer/Reducer.h"

#include "reducer/Interrupt.h"
#include "reducer/ModuleClone.h"
#include "reducer/OutputFile.h"
#include "reducer/ScriptOutput.h"

#include "mlir/IR/Verifier.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/ScopeExit.h"
#include "llvm/Support/Threading.h"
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

/// Candidates built ahead are verified and rendered by as many workers as
/// tests may run, within the machine's threads: a cluster's jobs run
/// elsewhere.
static unsigned renderThreadsFor(const Judge &judge) {
  return std::clamp(judge.getJobs(), 1u,
                    llvm::hardware_concurrency().compute_thread_count());
}

Reducer::Reducer(ReducePatternSet &patterns, const Tester &tester, Judge &judge,
                 ReducerOptions options, Progress &progress)
    : patterns(patterns), tester(tester), judge(judge),
      options(std::move(options)), progress(progress),
      builder(tester, judge, cache, this->options.format,
              this->options.abortOnInvalid, renderThreadsFor(judge)),
      tree(cache) {
  for (uint64_t i = 0; i < patterns.size(); ++i)
    stats.push_back({patterns[i].getName()});
  fruitlessOn.resize(patterns.size());
  resolvedOf.resize(patterns.size());
  resolvedKeptOf.resize(patterns.size());
  erasuresOf.resize(patterns.size());
  if (this->options.verdictStore)
    cache.attachStore(*this->options.verdictStore);
  summary.persistentCache = this->options.verdictStore;
}

llvm::Error Reducer::setInput(OwningOpRef<ModuleOp> module) {
  started = Clock::now();
  best = std::move(module);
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
  if (failed(verify(*best)))
    return llvm::createStringError("the input module does not verify");
  Clock::time_point printStart = Clock::now();
  {
    llvm::raw_string_ostream os(bestBytes);
    if (failed(writeCandidate(*best, os,
                              options.format == CandidateFormat::Bytecode,
                              /*assumeVerified=*/true)))
      return llvm::createStringError(
          "the bytecode writer cannot write the input");
  }
  double printSeconds =
      std::chrono::duration<double>(Clock::now() - printStart).count();
  bestKey = fingerprintBytes(bestBytes);
  summary.initialOps = summary.finalOps = countOperations(*best);
  // Candidates judged beside the input's test are of no use unless the run
  // goes on; their tests could take long.
  llvm::scope_exit stopBeside([&] {
    firstCandidates.drainAll();
    tree.abandon();
    judge.cancelAll();
  });
  // An earlier run that kept its verdicts has judged the input already; a
  // rejection is judged again, to show what the test prints.
  Verdict verdict;
  if (cache.lookup(bestKey).value_or(false)) {
    verdict = Verdict::of(true);
  } else {
    // A test that cannot be run ends the process; its output tells why.
    std::function<std::string()> outputNote;
    if (capturing)
      outputNote = [&] { return captured->quote(); };
    TestCase testCase =
        (capturing ? *capturing : tester).getRendered(bestBytes);
    verdict = judgeInput(testCase, printSeconds, outputNote);
  }
  busyBeforeRun = judge.getBusySeconds();
  // A script stopped by the interrupt gives no verdict.
  if (isInterrupted())
    return llvm::createStringError("interrupted while testing the input");
  std::string quoted = captured ? captured->quote() : "";
  if (verdict.isNone())
    return llvm::createStringError(
        quoted.empty() ? verdict.reason : verdict.reason + "\nnote: " + quoted);
  if (verdict.timedOut)
    return llvm::createStringError(
        "the interestingness test ran out of time (--timeout) on the input");
  cache.record(bestKey, verdict);
  if (!verdict.isInteresting())
    return rejectedInput(quoted);
  summary.initialBytes = summary.finalBytes = bestKey.size;
  outputBehind = !options.outputIsInput;
  if (llvm::Error error = flushOutput(/*now=*/true))
    return error;
  stopBeside.release();
  return llvm::Error::success();
}

Verdict Reducer::judgeInput(TestCase &testCase, double printSeconds,
                            const std::function<std::string()> &outputNote) {
  Clock::time_point testStart = Clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(Clock::now() - testStart).count();
  };
  setFatalErrorNote(outputNote);
  std::shared_future<Verdict> verdict = judge.submit(testCase);
  inputVerdict = verdict;
  buildBesideInput();
  // A test that outlasts the input's print several times over outlasts a
  // few builds of candidates too: with jobs to spare, the candidates of the
  // reductions after the first ones are judged beside it, as if the input
  // were interesting, as it nearly always is. Until it ends, the time it
  // has run is the guess at a test's.
  bool firstJudged = false;
  while (!isReady(verdict, std::chrono::milliseconds(5))) {
    inputTestSeconds = elapsed();
    if (judge.getJobs() < 2 || inputTestSeconds < 10 * printSeconds ||
        isInterrupted())
      continue;
    setFatalErrorNote({});
    prefetchBesideInput(firstJudged);
    setFatalErrorNote(outputNote);
  }
  // It ended during the builds beside it, if not before.
  if (inputTestSeconds == 0)
    inputTestSeconds = elapsed();
  setFatalErrorNote({});
  inputVerdict.reset();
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

void Reducer::prefetchBesideInput(bool &firstJudged) {
  if (patterns.size() == 0 || judge.getActive() >= judge.getJobs())
    return;
  // Judging ahead follows the reductions after one; the round's first
  // reduction's candidate is judged once, with what follows it on its module.
  size_t first = 0;
  if (!firstJudged) {
    firstJudged = true;
    if (!patterns[first].isOneShot() && wouldRunOn(first, *best, bestKey))
      (void)prefetchWithChain(first, first, *best, bestKey, /*likelihood=*/1,
                              /*depth=*/0);
  }
  prefetchOn(first, first, *best, bestKey, /*likelihood=*/1, /*depth=*/0);
}

void Reducer::buildBesideInput() {
  // A candidate that does not verify ends such a run, which must first tell
  // whether the input is interesting.
  if (options.abortOnInvalid)
    return;
  for (size_t index = 0; index < patterns.size() && !isInterrupted(); ++index) {
    if (patterns[index].isOneShot() || !wouldRunOn(index, *best, bestKey))
      continue;
    Candidate *candidate =
        prefetchFirstCandidate(index, *best, bestKey, /*startNow=*/false);
    if (candidate)
      holdWithinBudget(*candidate);
    // A search of one match ends where its candidate cannot be kept; one of
    // none at once.
    if (candidate && !(candidate->rejected && candidate->chunk.size() == 1))
      return;
  }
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

llvm::Error Reducer::flushOutput(bool now) {
  if (!outputBehind || options.outputPath.empty())
    return llvm::Error::success();
  // Improvements may come many a second; the output follows at that pace.
  if (!now && Clock::now() - lastOutput < std::chrono::seconds(1))
    return llvm::Error::success();
  llvm::Error error = writeBytesAtomically(bestBytes, options.outputPath);
  lastOutput = Clock::now();
  outputBehind = false;
  // An interrupt removes the half-written file before it replaces the
  // output, which then still holds the previous best.
  if (error && isInterrupted()) {
    llvm::consumeError(std::move(error));
    return llvm::Error::success();
  }
  return error;
}

llvm::Error Reducer::keep(Reduction &reduction, const SearchState &from,
                          Candidate &candidate, ReductionStats &stat) {
  if (!candidate.module) {
    prepare(reduction, from.base);
    builder.rebuild(reduction, from, candidate);
  }
  if (!candidate.bytes)
    builder.rerender(candidate);
  bestBytes = std::move(*candidate.bytes);
  uint64_t before = bestKey.size;
  eraseModule(best);
  best = std::move(candidate.module);
  bestKey = candidate.key;
  ++stat.kept;
  roundKept = true;
  if (summary.firstKept.empty())
    summary.firstKept = stat.name;
  stat.bytesSaved += int64_t(before) - int64_t(bestKey.size);
  summary.finalBytes = bestKey.size;
  forgetFreedIndex();
  outputBehind = true;
  if (llvm::Error error = flushOutput(/*now=*/false))
    return error;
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

void Reducer::forgetFreedIndex() {
  if (indexedModule && indexedModule != best->getOperation() &&
      !tree.holdsModule(indexedModule))
    indexedModule = nullptr;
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
                                  const Candidate &candidate, ModuleOp kept) {
  size_t budget = from.growthBudget;
  if (candidate.key.size >= from.baseKey.size)
    --budget;
  DeltaSearch search = from.search;
  SearchState state = startSearch(reduction, kept, candidate.key, budget);
  search.accept(0, state.matches.size());
  state.search = search;
  state.erasures = from.erasures;
  if (candidate.erased)
    state.erasures.keep(*candidate.erased);
  return state;
}

SearchState Reducer::afterRejecting(const SearchState &from,
                                    const Candidate &candidate) {
  SearchState state = from;
  state.search.reject();
  // Only what a test rejected rules out more; an invalid candidate says
  // nothing about one that erases more.
  if (candidate.erased && !candidate.rejected)
    state.erasures.reject(candidate.erased);
  return state;
}

bool Reducer::pays(double likelihood) const {
  if (likelihood >= 1)
    return true;
  // Until a judgement has ended, the input's test tells what one takes.
  double busySeconds = judge.getBusySeconds();
  double testSeconds =
      busySeconds > 0 ? busySeconds / judge.getStarted() : inputTestSeconds;
  // A build holds up this thread: it pays where the test time it may save,
  // its chance times a test's time, exceeds its own.
  return likelihood * testSeconds >= builder.getMeanBuildSeconds();
}

void Reducer::collectSpots(Reduction &reduction, SpeculationNode &node,
                           std::optional<Spot> &best) {
  auto offer = [&](Spot spot) {
    if (!best || spot.likelihood > best->likelihood)
      best = spot;
  };
  Candidate *candidate = node.candidate.get();
  if (!candidate) {
    if (!node.state.search.done())
      offer({nullptr, false, &node, node.likelihood});
    return;
  }
  double keepOdds = double(resolvedKept + 1) / double(resolved + 2);
  for (bool kept : {false, true}) {
    // A kept branch starts from the candidate's module, which is the
    // worker's while it renders.
    if (kept && candidate->isRendering())
      continue;
    double likelihood = node.likelihood;
    if (candidate->isSettled()) {
      if (isKeepable(*candidate, node.state, reduction) != kept)
        continue;
    } else {
      likelihood *= kept ? keepOdds : 1 - keepOdds;
    }
    if (std::unique_ptr<SpeculationNode> &child = node.child(kept))
      collectSpots(reduction, *child, best);
    else if (kept || node.state.search.peek(1))
      offer({&node, kept, nullptr, likelihood});
  }
}

std::optional<Reducer::Spot> Reducer::findSpot(Reduction &reduction) {
  std::optional<Spot> best;
  collectSpots(reduction, tree.getRoot(), best);
  return best;
}

void Reducer::restoreModule(Reduction &reduction, SpeculationNode &node) {
  if (node.candidate->module)
    return;
  prepare(reduction, node.state.base);
  builder.rebuild(reduction, node.state, *node.candidate);
}

SpeculationNode &Reducer::plan(Reduction &reduction, const Spot &spot) {
  if (spot.node)
    return *spot.node;
  SpeculationNode &parent = *spot.parent;
  auto child = std::make_unique<SpeculationNode>();
  child->likelihood = spot.likelihood;
  if (spot.kept) {
    restoreModule(reduction, parent);
    Candidate &candidate = *parent.candidate;
    child->state =
        afterKeeping(reduction, parent.state, candidate, *candidate.module);
  } else {
    child->state = afterRejecting(parent.state, *parent.candidate);
  }
  parent.child(spot.kept) = std::move(child);
  return *parent.child(spot.kept);
}

void Reducer::grow(Reduction &reduction, ReductionStats &stat) {
  unsigned jobs = judge.getJobs();
  uint64_t heldModules = getModuleBudget();
  // A verdict that is in decides which candidates are worth a job; it is
  // followed first, or a job could go to a candidate it just ruled out.
  auto frontDecided = [&] {
    const Candidate *front = tree.getRoot().candidate.get();
    return front && !front->awaitingJob && !front->isRendering() &&
           (!front->pending.valid() ||
            isReady(front->pending, std::chrono::milliseconds(0)));
  };
  // A job shows as free only once the verdict that freed it is visible, so
  // the front is looked at after the job, and again after each build, which
  // a verdict may overtake.
  auto mayStart = [&] { return judge.getActive() < jobs && !frontDecided(); };
  // Jobs go to the likeliest candidates that wait for one, not to the one
  // built last: a job freed during a build may be the front's.
  auto startLikeliest = [&] {
    while (mayStart()) {
      Candidate *waiting = tree.findLikeliestAwaiting();
      if (!waiting)
        return;
      builder.startJudging(*waiting, stat);
    }
  };
  if (frontDecided())
    return;
  finishRendered(reduction, stat);
  startLikeliest();
  // One candidate more than jobs is built ahead, so that the next one is
  // ready when a test ends; each rendering holds a module, within the
  // budget.
  while (tree.countUnsettled() <= jobs && tree.countCandidates() <= 2 * jobs &&
         tree.countRendering() <= heldModules) {
    std::optional<Spot> spot = findSpot(reduction);
    if (!spot || !pays(spot->likelihood))
      return;
    // A kept branch needs its parent's module; one that was dropped is built
    // again within the budget, or once the branch is certain.
    bool needsModule = spot->kept && !spot->parent->candidate->module;
    if (spot->likelihood < 1 && needsModule &&
        countHeldModules() >= heldModules)
      return;
    SpeculationNode &node = plan(reduction, *spot);
    std::optional<Chunk> chunk = node.state.search.peek();
    if (!chunk)
      continue;
    prepare(reduction, node.state.base);
    node.candidate = builder.build(
        reduction, node.state, *chunk, stat,
        llvm::is_contained(options.repeatUntilUnchanged, stat.name),
        /*startNow=*/false,
        /*inBackground=*/node.state.baseKey.size >=
            options.backgroundRenderBytes);
    // Beyond the budget, only its file is kept once it is written.
    if (&node != &tree.getRoot() && countHeldModules() > heldModules)
      dropModule(*node.candidate);
    // May drain branches, this one among them.
    finishRendered(reduction, stat);
    startLikeliest();
    // The verdict may have come during the build: it decides what to build.
    if (frontDecided())
      return;
  }
}

void Reducer::dropModule(Candidate &candidate) {
  if (candidate.isRendering()) {
    candidate.dropOnceRendered = true;
    return;
  }
  candidate.dropModule();
  forgetFreedIndex();
}

void Reducer::finishRendered(Reduction &reduction, ReductionStats &stat) {
  tree.forEachNode([&](SpeculationNode &node) {
    (void)finishRendering(reduction, node, stat, std::chrono::milliseconds(0));
  });
}

bool Reducer::finishRendering(Reduction &reduction, SpeculationNode &node,
                              ReductionStats &stat,
                              std::chrono::milliseconds timeout) {
  Candidate *candidate = node.candidate.get();
  if (!candidate || !candidate->isRendering())
    return true;
  if (!builder.finishRendering(reduction, node.state, *candidate, stat,
                               timeout))
    return false;
  // The branch planned for a rejection took it for a test's, which rules
  // out larger erasures; one that did not verify or changed nothing rules
  // out none.
  if (candidate->rejected && candidate->erased)
    tree.drain(std::move(node.ifRejected));
  return true;
}

double Reducer::keepOddsOf(size_t index) const {
  // Some reductions keep nearly every candidate, others hardly any.
  return double(resolvedKeptOf[index] + 1) / double(resolvedOf[index] + 2);
}

double Reducer::chanceFruitless(size_t index,
                                const SpeculationNode *node) const {
  double rejectOdds = 1 - keepOddsOf(index);
  double chance = 1;
  // Along the rejections planned already, then the chunks beyond them.
  for (;; node = node->ifRejected.get()) {
    if (!node->state.search.peek())
      return chance;
    const Candidate *candidate = node->candidate.get();
    if (candidate && candidate->isSettled()) {
      if (isKeepable(*candidate, node->state, patterns[index]))
        return 0;
    } else {
      chance *= rejectOdds;
    }
    if (!node->ifRejected)
      break;
  }
  for (size_t ahead = 1; node->state.search.peek(ahead); ++ahead) {
    chance *= rejectOdds;
    // A long search ahead leaves no chance worth a build.
    if (!pays(chance))
      return 0;
  }
  return chance;
}

void Reducer::collectSearchEnds(size_t index, SpeculationNode &node,
                                double pathChance,
                                SmallVectorImpl<SearchEnd> &ends) {
  Candidate *candidate = node.candidate.get();
  if (!candidate || pathChance <= 0)
    return;
  double keepChance = keepOddsOf(index);
  if (candidate->isSettled())
    keepChance = isKeepable(*candidate, node.state, patterns[index]) ? 1 : 0;
  // The search ends on the candidate's module if it is kept and nothing
  // after it.
  if (candidate->module && node.ifKept)
    ends.push_back(
        {*candidate->module, candidate->key,
         pathChance * keepChance * chanceFruitless(index, node.ifKept.get())});
  if (node.ifKept)
    collectSearchEnds(index, *node.ifKept, pathChance * keepChance, ends);
  if (node.ifRejected)
    collectSearchEnds(index, *node.ifRejected, pathChance * (1 - keepChance),
                      ends);
}

void Reducer::prefetchFollowing(size_t index) {
  unsigned jobs = judge.getJobs();
  if (jobs < 2 || judge.getActive() >= jobs)
    return;
  // Only while the search waits for its front candidate's test: a search
  // that goes on at once may soon tell where it ends.
  if (!frontAwaitsVerdict())
    return;
  SpeculationNode &root = tree.getRoot();
  // The search may end on the best module, or on the module of any
  // candidate in the tree that is kept with nothing after it; the likeliest
  // ends first.
  SmallVector<SearchEnd> ends;
  ends.push_back({*best, bestKey, chanceFruitless(index, &root)});
  collectSearchEnds(index, root, 1, ends);
  llvm::stable_sort(ends, [](const SearchEnd &a, const SearchEnd &b) {
    return a.chance > b.chance;
  });
  for (const SearchEnd &end : ends) {
    if (judge.getActive() >= jobs)
      return;
    if (end.chance > 0 || end.module == *best)
      prefetchOn(index, index, end.module, end.key, end.chance, /*depth=*/0);
  }
}

bool Reducer::wouldRunOn(size_t index, ModuleOp base,
                         const ContentKey &key) const {
  if (fruitlessOn[index] && *fruitlessOn[index] == key)
    return false;
  return !llvm::is_contained(options.unsafeOnBackwardUses, stats[index].name) ||
         !hasBackwardUse(base);
}

bool Reducer::frontAwaitsVerdict() const {
  // Before the search, the input's verdict is the front's.
  if (inputVerdict)
    return !isReady(*inputVerdict, std::chrono::milliseconds(0));
  const Candidate *front = tree.getRoot().candidate.get();
  return front && front->pending.valid() &&
         !isReady(front->pending, std::chrono::milliseconds(0));
}

std::optional<size_t> Reducer::reductionAfter(size_t index,
                                              size_t position) const {
  bool oneShot = patterns[index].isOneShot();
  if (position < patterns.size())
    return patterns[position].isOneShot() == oneShot
               ? std::optional<size_t>(position)
               : std::nullopt;
  // Past the end of a round come the next round, which runs only once this
  // one kept a change, or the one-shot reductions.
  if (oneShot || (roundKept && options.maxRounds && round >= options.maxRounds))
    return std::nullopt;
  size_t next = position - patterns.size();
  if (next >= index && roundKept)
    return std::nullopt;
  if (patterns[next].isOneShot() == roundKept)
    return std::nullopt;
  return next;
}

void Reducer::prefetchOn(size_t searching, size_t index, ModuleOp base,
                         const ContentKey &key, double likelihood,
                         unsigned depth) {
  unsigned jobs = judge.getJobs();
  // Held by value: the chain below adds entries, which may move them.
  size_t upTo =
      std::max(prefetchedUpTo.try_emplace(key, index).first->second, index);
  // Each reduction on the way keeps something, which makes a verdict further
  // on useless, about as often as not.
  for (size_t position = index + 1; position <= upTo; ++position)
    if (reductionAfter(index, position))
      likelihood /= 2;
  // A module judged ahead is the base of the chain below it, within the
  // phase of its reduction.
  size_t end = depth ? patterns.size() : 2 * patterns.size();
  // A verdict on the front that comes in meanwhile is followed first: the
  // builds here would hold it up.
  while (judge.getActive() < jobs && upTo + 1 < end && pays(likelihood) &&
         frontAwaitsVerdict()) {
    std::optional<size_t> next = reductionAfter(index, ++upTo);
    if (next && wouldRunOn(*next, base, key) &&
        prefetchWithChain(searching, *next, base, key, likelihood, depth))
      likelihood /= 2;
  }
  prefetchedUpTo[key] = upTo;
}

bool Reducer::prefetchWithChain(size_t searching, size_t index, ModuleOp base,
                                const ContentKey &key, double likelihood,
                                unsigned depth) {
  Candidate *candidate =
      prefetchFirstCandidate(index, base, key, /*startNow=*/true);
  if (!candidate)
    return false;
  // Where it may be kept, the next reductions' first candidates on its
  // module are judged too, so that a run of keeps by one reduction after
  // another needs fewer test times than keeps, while clones of it fit the
  // memory budget. The chain never reaches the reduction being searched,
  // which must keep its index: from a reduction of the next round it would.
  bool mayChain = depth + 1 + countHeldModules() < getModuleBudget();
  bool passesSearched =
      index < searching &&
      patterns[index].isOneShot() == patterns[searching].isOneShot();
  if (mayChain && !passesSearched && candidate->module &&
      !candidate->rejected &&
      (!candidate->verdict || candidate->verdict->isInteresting()))
    prefetchOn(searching, index, *candidate->module, candidate->key,
               likelihood * keepOddsOf(index), depth + 1);
  holdWithinBudget(*candidate);
  return candidate->pending.valid();
}

Candidate *Reducer::prefetchFirstCandidate(size_t index, ModuleOp base,
                                           const ContentKey &key,
                                           bool startNow) {
  ReductionStats &stat = stats[index];
  if (Candidate *ahead = firstCandidates.find(index, base, key)) {
    if (startNow && ahead->awaitingJob)
      builder.startJudging(*ahead, stat);
    return ahead;
  }
  Reduction &reduction = patterns[index];
  reduction.beforeReduction(base);
  SearchState state;
  state.base = base;
  state.baseKey = key;
  state.matches = collectMatches(reduction, base);
  state.search = DeltaSearch(state.matches.size());
  state.growthBudget = state.matches.size();
  state.erasures = erasuresOf[index];
  state.erasures.forgetWhatOthersChanged(base);
  std::optional<Chunk> all = state.search.peek();
  if (!all)
    return nullptr;
  std::unique_ptr<Candidate> candidate = builder.build(
      reduction, state, *all, stat,
      llvm::is_contained(options.repeatUntilUnchanged, stat.name), startNow);
  // What cannot be kept needs no module.
  if (candidate->rejected ||
      (candidate->verdict && !candidate->verdict->isInteresting()))
    candidate->dropModule();
  return firstCandidates.add(index, base, key, std::move(candidate));
}

unsigned Reducer::countHeldModules() const {
  return tree.countHeldModules() + firstCandidates.countHeldModules();
}

uint64_t Reducer::getModuleBudget() const {
  uint64_t ops = std::max<uint64_t>(summary.finalOps, 1);
  return std::max<uint64_t>(1, options.speculationOpBudget / ops);
}

void Reducer::holdWithinBudget(Candidate &candidate) {
  // Beyond the budget, only its file is kept for its search; the module is
  // built again if it is kept.
  if (candidate.module && countHeldModules() > getModuleBudget())
    candidate.dropModule();
}

void Reducer::drainStaleFirstCandidates(std::optional<size_t> index) {
  firstCandidates.drainStale(index, [&](Operation *module) {
    return module == best->getOperation() || tree.holdsModule(module);
  });
}

void Reducer::showStatus(const ReductionStats &stat,
                         const SearchState &current) {
  if (!progress.isStatusDue())
    return;
  // Through a launcher, tests wait in the cluster's queue until their job
  // starts on a node.
  unsigned running = judge.getRunning();
  unsigned queued =
      judge.isQueued() ? judge.getActive() - running : tree.countUnsettled();
  progress.status(round, stat.name, current.search.getGranularity(),
                  bestKey.size, summary.tests + judge.getStarted(), queued,
                  running);
}

llvm::Expected<bool> Reducer::runReduction(size_t index) {
  if (!wouldRunOn(index, *best, bestKey))
    return false;
  Reduction &reduction = patterns[index];
  ReductionStats &stat = stats[index];
  Clock::time_point start = Clock::now();

  // The result is the one a search judging one candidate at a time
  // reaches; speculation only changes the cost.
  SearchState first = startSearch(reduction, *best, bestKey, std::nullopt);
  erasuresOf[index].forgetWhatOthersChanged(*best);
  first.erasures = erasuresOf[index];
  tree.reset(std::move(first));
  // Its first candidate may have been built ahead, on this very module.
  if (std::unique_ptr<Candidate> ahead =
          firstCandidates.take(index, *best, bestKey)) {
    SpeculationNode &root = tree.getRoot();
    if (ahead->chunk == root.state.search.peek())
      root.candidate = std::move(ahead);
    else
      tree.drainCandidate(std::move(ahead));
  }
  drainStaleFirstCandidates(index);
  bool changed = false;
  while (!isInterrupted() && !noVerdict) {
    noteNoVerdict(tree.reapDrained());
    noteNoVerdict(firstCandidates.recordVerdicts(cache));
    if (llvm::Error error = flushOutput(/*now=*/false))
      return error;
    grow(reduction, stat);
    prefetchFollowing(index);
    SpeculationNode &root = tree.getRoot();
    if (!root.candidate) {
      if (root.state.search.done())
        break;
      // Every job is held by a test of a candidate that went stale.
      noteNoVerdict(tree.waitForDrained());
      continue;
    }

    // Judge: the root's verdict decides.
    Candidate &front = *root.candidate;
    if (front.isRendering()) {
      // Once rendered, it is judged by the next growth.
      if (!finishRendering(reduction, root, stat,
                           std::chrono::milliseconds(50)))
        showStatus(stat, root.state);
      continue;
    }
    if (front.awaitingJob) {
      // Every job is held by a test of a candidate that went stale.
      noteNoVerdict(tree.waitForDrained());
      continue;
    }
    bool wasSettled = front.isSettled();
    // A candidate that a worker renders waits to be taken in, and judged.
    auto timeout = std::chrono::milliseconds(tree.countRendering() ? 5 : 50);
    if (!front.poll(cache, timeout)) {
      showStatus(stat, root.state);
      continue;
    }
    if (isInterrupted())
      break;
    if (front.verdict && front.verdict->isNone()) {
      noteNoVerdict(front.verdict->reason);
      break;
    }

    // Keep: the search goes on from the state that follows the verdict,
    // planned already when it was likely.
    bool keepIt = isKeepable(front, root.state, reduction);
    if (!wasSettled) {
      ++resolved;
      resolvedKept += keepIt;
      ++resolvedOf[index];
      resolvedKeptOf[index] += keepIt;
    }
    if (keepIt) {
      if (llvm::Error error = keep(reduction, root.state, front, stat))
        return error;
      changed = true;
    }
    SearchState &from = root.state;
    (void)tree.descend(keepIt, [&] {
      return keepIt ? afterKeeping(reduction, from, front, *best)
                    : afterRejecting(from, front);
    });
    forgetFreedIndex();
    drainStaleFirstCandidates(std::nullopt);
  }
  // The verdicts of the path that was taken hold in later rounds too.
  erasuresOf[index] = std::move(tree.getRoot().state.erasures);
  tree.abandon();
  forgetFreedIndex();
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
  firstCandidates.drainAll();
  tree.abandon();
  judge.cancelAll();
  (void)tree.reapDrained();
}

llvm::Expected<ReduceOutcome> Reducer::run() {
  Clock::time_point start = Clock::now();
  llvm::DenseSet<ContentKey, ContentKeyInfo> roundEnds;
  auto runAll = [&](bool oneShot) -> llvm::Expected<bool> {
    bool changed = false;
    roundKept = false;
    prefetchedUpTo.clear();
    for (uint64_t i = 0; i < patterns.size() && !isInterrupted(); ++i) {
      if (patterns[i].isOneShot() != oneShot)
        continue;
      llvm::Expected<bool> kept = runReduction(i);
      if (!kept)
        // The output still gets the best module found before the failure.
        return llvm::joinErrors(kept.takeError(), flushOutput(/*now=*/true));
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
  if (llvm::Error error = flushOutput(/*now=*/true))
    return error;
  summary.interrupted = outcome == ReduceOutcome::Interrupted;
  summary.finalBytes = bestKey.size;
  summary.finalOps = countOperations(*best);
  summary.tests += judge.getStarted();
  // The input's test ran before the run's time began.
  summary.scriptSeconds = judge.getBusySeconds() - busyBeforeRun;
  summary.cacheHits = cache.getHits();
  summary.storedHits = cache.getStoredHits();
  summary.timeLimited = judge.hasTimeLimit();
  summary.timeouts = judge.getTimeouts();
  summary.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return outcome;
}
