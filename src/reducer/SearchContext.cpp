//===- SearchContext.cpp - What every search of a run shares --------------===//

#include "reducer/SearchContext.h"

#include "common/Terminators.h"

#include "llvm/ADT/STLExtras.h"
#include "llvm/Support/Threading.h"

#include <algorithm>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

/// Candidates built ahead are verified and rendered by as many workers as
/// tests may run, within the machine's threads: a cluster's jobs run
/// elsewhere.
static unsigned renderThreadsFor(const Judge &judge) {
  return std::clamp(judge.getJobs(), 1u,
                    llvm::hardware_concurrency().compute_thread_count());
}

SearchContext::SearchContext(ReducePatternSet &patterns, const Tester &tester,
                             Judge &judge, const Settings &settings)
    : judge(judge), settings(settings),
      builder(tester, cache, settings.format, settings.abortOnInvalid,
              renderThreadsFor(judge), settings.candidateFolder) {
  if (settings.verdictStore)
    cache.attachStore(*settings.verdictStore);
  builder.setSymbolErasures(settings.symbolErasures);
  // The records refer to the statistics, which must not move.
  stats.reserve(patterns.size());
  for (uint64_t i = 0; i < patterns.size(); ++i)
    stats.push_back({patterns[i].getName()});
  records.reserve(patterns.size());
  for (uint64_t i = 0; i < patterns.size(); ++i) {
    ReductionRecord record(patterns[i], i, stats[i]);
    record.unsafeOnBackwardUses =
        llvm::is_contained(settings.unsafeOnBackwardUses, stats[i].name);
    record.repeatUntilUnchanged =
        llvm::is_contained(settings.repeatUntilUnchanged, stats[i].name);
    record.sparesUnknownTerminators =
        llvm::is_contained(settings.sparesUnknownTerminators, stats[i].name);
    record.rewritesInPlace =
        llvm::is_contained(settings.rewritesInPlace, stats[i].name);
    records.push_back(std::move(record));
  }
  // The records hold what the lists said; the caller's lists may go.
  this->settings.unsafeOnBackwardUses = {};
  this->settings.repeatUntilUnchanged = {};
  this->settings.sparesUnknownTerminators = {};
  this->settings.rewritesInPlace = {};
}

bool SearchContext::pays(double likelihood) const {
  if (likelihood >= 1)
    return true;
  if (judge.getJobs() == 1) {
    // With one job, a build beside the test that runs holds up nothing but
    // the verdict it outlasts: it pays where what it may save, its chance
    // times the part of it the test hides, exceeds what it may lose, the
    // rest of it the other way.
    double busySeconds = judge.getBusySeconds();
    uint64_t ended = judge.getStarted() - judge.getRunning();
    double testSeconds =
        ended && busySeconds > 0 ? busySeconds / ended : testSecondsGuess;
    double buildSeconds = builder.getMeanBuildSeconds();
    return likelihood * std::min(testSeconds, buildSeconds) >=
           (1 - likelihood) * std::max(0.0, buildSeconds - testSeconds);
  }
  // A build holds up this thread: it pays where the test time it may save,
  // its chance times a test's time, exceeds its own.
  return likelihood * getTestSeconds() >= builder.getMeanBuildSeconds();
}

double SearchContext::getTestSeconds() const {
  double busySeconds = judge.getBusySeconds();
  return busySeconds > 0 ? busySeconds / judge.getStarted() : testSecondsGuess;
}

bool SearchContext::isVerdictDue(const Candidate &candidate) const {
  if (candidate.stage != Candidate::Stage::Judging || !candidate.testStarted)
    return false;
  double ran = std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                             *candidate.testStarted)
                   .count();
  // Tests of one script on like inputs take about as long as each other; one
  // that runs well past that may run much longer, and the jobs it would
  // hold up are worth more.
  double mean = getTestSeconds();
  return ran >= 0.9 * mean && ran < 1.25 * mean;
}

uint64_t SearchContext::getModuleBudget() const {
  uint64_t ops = std::max<uint64_t>(moduleOps, 1);
  return std::max<uint64_t>(1, settings.speculationOpBudget / ops);
}

bool SearchContext::mayKeep(const ReductionRecord &record,
                            const Candidate &candidate,
                            const SearchState &from) {
  if (candidate.stage != Candidate::Stage::Judged ||
      !candidate.verdict->isInteresting())
    return false;
  return candidate.version.getKey().size < from.base.key.size ||
         (record.reduction.acceptSizeIncrease() && from.growthBudget);
}

bool SearchContext::wouldSearch(const ReductionRecord &record,
                                const VersionRef &base) const {
  if (record.fruitlessOn && *record.fruitlessOn == base.key)
    return false;
  return !record.unsafeOnBackwardUses || !hasBackwardUse(base.module);
}

void SearchContext::recordOutcome(ReductionRecord &record, bool kept) {
  odds.record(kept);
  record.odds.record(kept);
}

void SearchContext::recordNeeded(const ErasureMemory &found,
                                 const ErasureMemory &before) {
  if (!settings.symbolErasures)
    return;
  for (const SharedSymbolNames &erased : found.rejected)
    if (erased->size() == 1 && !llvm::is_contained(before.rejected, erased))
      settings.symbolErasures->markNeeded(*erased->begin());
}

void SearchContext::forgetNeeded() {
  if (settings.symbolErasures)
    settings.symbolErasures->forgetNeeded();
}

void SearchContext::prepare(ReductionRecord &record, ModuleOp module) {
  if (record.preparedFor == module)
    return;
  record.reduction.beforeReduction(module);
  record.preparedFor = module;
}

void SearchContext::forgetFreed(
    ReductionRecord &record,
    llvm::function_ref<bool(mlir::Operation *)> isHeld) {
  if (record.preparedFor && !isHeld(record.preparedFor))
    record.preparedFor = nullptr;
}

void SearchContext::finishWith(ReductionRecord &record, ModuleOp best) {
  prepare(record, best);
  record.preparedFor = nullptr;
  record.reduction.afterReduction(best);
}

SearchState SearchContext::collectState(ReductionRecord &record,
                                        const VersionRef &base,
                                        size_t growthBudget) {
  record.reduction.beforeReduction(base.module);
  record.preparedFor = base.module;
  SearchState state;
  state.base = base;
  state.matches = collectMatches(
      record.reduction, base.module,
      record.sparesUnknownTerminators ? mayTerminateBlock : nullptr);
  state.search = DeltaSearch(state.matches.size());
  state.growthBudget = growthBudget;
  return state;
}

SearchState SearchContext::startSearch(ReductionRecord &record,
                                       const VersionRef &base) {
  SearchState state = collectState(record, base, /*growthBudget=*/0);
  state.growthBudget = state.matches.size();
  state.erasures = record.erasures;
  state.erasures.forgetWhatOthersChanged(base.module);
  return state;
}

/// Returns whether `chunk` of the matches of `state` is the module alone.
static bool isWholeModule(const SearchState &state, Chunk chunk) {
  return chunk.size() == 1 && state.matches[chunk.begin].opIndex == 0;
}

SearchState SearchContext::afterKeeping(ReductionRecord &record,
                                        const SearchState &from,
                                        const Candidate &candidate,
                                        const VersionRef &kept) {
  size_t budget = from.growthBudget;
  if (kept.key.size >= from.base.key.size)
    --budget;
  SearchState state = collectState(record, kept, budget);
  DeltaSearch search = from.search;
  search.accept(0, state.matches.size());
  state.search = search;
  // A rewrite of the whole module that ran until it changed nothing would
  // change nothing on what it kept: that candidate would only clone the
  // module and be rejected without a test.
  if (candidate.converged && isWholeModule(from, candidate.chunk) &&
      isWholeModule(state, Chunk{0, state.matches.size()}))
    state.search = DeltaSearch(0);
  state.erasures = from.erasures;
  if (candidate.erased)
    state.erasures.keep(*candidate.erased);
  return state;
}

SearchState SearchContext::afterRejecting(const SearchState &from,
                                          const Candidate &candidate) {
  SearchState state = from;
  state.search.reject();
  // Only what a test rejected rules out more; an invalid candidate says
  // nothing about one that erases more.
  if (candidate.erased && candidate.stage != Candidate::Stage::Rejected)
    state.erasures.reject(candidate.erased);
  return state;
}

bool SearchContext::rewritesLargeModule(const ReductionRecord &record,
                                        const SearchState &from,
                                        Chunk chunk) const {
  // Bytecode keeps the order of uses, which reading it back need not give.
  return record.rewritesInPlace && settings.format == CandidateFormat::Text &&
         !settings.abortOnInvalid && isLarge(from.base) &&
         isWholeModule(from, chunk);
}

std::unique_ptr<Candidate>
SearchContext::build(ReductionRecord &record, const SearchState &from,
                     Chunk chunk, bool mayRenderAside, bool mayRewriteInPlace) {
  bool inBackground =
      mayRenderAside && from.base.key.size >= settings.backgroundRenderBytes;
  if (!mayRewriteInPlace || !best || !best->holdsModule() ||
      !(from.base == best->getRef()) ||
      !rewritesLargeModule(record, from, chunk))
    return builder.build(record.reduction, from, chunk, record.stats,
                         record.repeatUntilUnchanged, inBackground);
  // The pass changes the module that the reductions were prepared for.
  Operation *module = best->getModule();
  for (ReductionRecord &each : records)
    if (each.preparedFor == module)
      each.preparedFor = nullptr;
  lentContext = module->getContext();
  return builder.build(record.reduction, from, chunk, record.stats,
                       record.repeatUntilUnchanged, inBackground, best);
}

llvm::Error SearchContext::restoreBest(Candidate *rewritten) {
  if (!isBestLent())
    return llvm::Error::success();
  // The rewrite left the module printing as it was: its IR serves.
  if (rewritten && rewritten->version.holdsModule() &&
      rewritten->version.isVerified() && rewritten->version.hasBytes() &&
      rewritten->version.getKey() == best->getKey()) {
    best->setModule(rewritten->version.takeModule(), /*verified=*/true);
    return llvm::Error::success();
  }
  if (rewritten)
    rewritten->version.drop();
  return builder.readBack(*best, lentContext);
}

void SearchContext::setPipeline(std::shared_ptr<const std::string> text) {
  builder.setPipeline(std::move(text));
  forgetNeeded();
  for (ReductionRecord &record : records) {
    record.fruitlessOn.reset();
    record.erasures = ErasureMemory();
  }
}

void SearchContext::startJudging(ReductionStats &stats, Candidate &candidate) {
  // Bytes judged since the candidate was built are not judged again.
  if (candidate.answerFrom(cache))
    return;
  candidate.pending =
      judge.submit(*candidate.testCase, candidate.getPipelineText());
  candidate.stage = Candidate::Stage::Judging;
  candidate.testStarted = std::chrono::steady_clock::now();
  cache.addPending(candidate.getVerdictKey(),
                   {candidate.pending, *candidate.testStarted});
  ++stats.tests;
}
