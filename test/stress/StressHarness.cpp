//===- StressHarness.cpp - Every reduction on random modules ----*- C++ -*-===//

#include "StressHarness.h"

#include "ModuleGenerator.h"
#include "Random.h"
#include "common/ReductionCatalog.h"
#include "reducer/Reducer.h"
#include "reductions/Reductions.h"

#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/OperationSupport.h"
#include "mlir/IR/RegionKindInterface.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Parser/Parser.h"
#include "testdialect/TestDialects.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/SmallPtrSet.h"
#include "llvm/Support/ErrorHandling.h"
#include "llvm/Support/Signals.h"
#include "llvm/Support/raw_ostream.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KELVO_STRESS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVO_STRESS_ASAN 1
#endif
#endif

#ifdef KELVO_STRESS_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

using namespace mlir;
using namespace kelvo;
using namespace kelvo::stress;
using kelvo::modgen::Random;
using kelvo::reducer::countOperations;
using kelvo::reducer::Match;

//===----------------------------------------------------------------------===//
// Crash context
//===----------------------------------------------------------------------===//

/// The step being run, printed when the process dies in it. Only the main
/// thread writes it; the watchdog reads it under the lock.
static std::string crashContext;
static std::mutex crashContextLock;
static std::atomic<uint64_t> contextChanges{0};

static void printCrashContext() {
  // No lock: this runs in signal handlers, where the main thread may hold it.
  if (crashContext.empty())
    return;
  std::string line = "\nkelvo-stress: died in " + crashContext + "\n";
  (void)::write(2, line.data(), line.size());
}

static void setCrashContext(std::string context) {
  std::lock_guard<std::mutex> guard(crashContextLock);
  crashContext = std::move(context);
  ++contextChanges;
}

void kelvo::stress::startHangWatchdog(unsigned seconds) {
  if (seconds == 0)
    return;
  std::thread([seconds] {
    uint64_t seen = contextChanges.load();
    unsigned still = 0;
    while (true) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      uint64_t now = contextChanges.load();
      still = now == seen ? still + 1 : 0;
      seen = now;
      if (still < seconds)
        continue;
      std::lock_guard<std::mutex> guard(crashContextLock);
      std::string line = "kelvo-stress: no progress for " +
                         std::to_string(seconds) + " s, hung in " +
                         crashContext + "\n";
      (void)::write(2, line.data(), line.size());
      ::_exit(1);
    }
  }).detach();
}

void kelvo::stress::installCrashContextPrinter() {
  llvm::sys::AddSignalHandler([](void *) { printCrashContext(); }, nullptr);
  llvm::install_fatal_error_handler([](void *, const char *reason, bool) {
    printCrashContext();
    std::string line =
        std::string("kelvo-stress: fatal error: ") + reason + "\n";
    (void)::write(2, line.data(), line.size());
    ::_exit(1);
  });
#ifdef KELVO_STRESS_ASAN
  __sanitizer_set_death_callback(printCrashContext);
#endif
}

//===----------------------------------------------------------------------===//
// Watching the erase hook
//===----------------------------------------------------------------------===//

/// Returns whether `op` was destroyed. Only AddressSanitizer can tell without
/// reading freed memory; elsewhere the answer is always false and a read of
/// a destroyed operation is left for the sanitizer build to catch.
static bool isDestroyed(Operation *op) {
#ifdef KELVO_STRESS_ASAN
  return __asan_address_is_poisoned(op);
#else
  (void)op;
  return false;
#endif
}

bool kelvo::stress::canSeeDestroyedOperations() {
#ifdef KELVO_STRESS_ASAN
  return true;
#else
  return false;
#endif
}

/// Returns whether `op` is linked into the tree of `root`.
static bool isInTree(Operation *op, Operation *root) {
  for (Operation *ancestor = op; ancestor; ancestor = ancestor->getParentOp())
    if (ancestor == root)
      return true;
  return false;
}

namespace {
/// Stands between the driver's `applyMatches` and a reduction: forwards each
/// rewrite, checks its target first, and watches the erase hook of the
/// reduction itself (which is what `pruneUnusedOps` calls), passing each call
/// on to the hook that `applyMatches` installed here.
class WatchedReduction : public Reduction {
public:
  WatchedReduction(Reduction &inner, ModuleOp clone, FaultSink report)
      : inner(inner), clone(clone), report(report) {}

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override {
    if (!checkTarget(op))
      return failure();
    hookedNow.clear();
    inner.opErasedHook = [this](Operation *erased) { onErase(erased); };
    LogicalResult result = inner.rewriteMatches(op, ids);
    inner.opErasedHook = nullptr;
    checkHookedAreGone();
    return result;
  }

  std::string getName() const override { return inner.getName(); }

  uint64_t getErasures() const { return erasures; }

private:
  void fault(const llvm::Twine &message) {
    report({inner.getName(), message.str()});
  }

  /// Checks that the driver asks for a rewrite of an operation that is still
  /// in the clone.
  bool checkTarget(Operation *op) {
    if (isDestroyed(op)) {
      fault("a rewrite was asked of an operation that an earlier rewrite "
            "destroyed without reporting it through opErasedHook");
      return false;
    }
    if (hookedEver.contains(op)) {
      fault("a rewrite was asked of an operation reported as erased, or "
            "nested in one");
      return false;
    }
    if (!isInTree(op, clone)) {
      fault("a rewrite was asked of '" + op->getName().getStringRef() +
            "', which is no longer in the module");
      return false;
    }
    return true;
  }

  void onErase(Operation *op) {
    ++erasures;
    if (isDestroyed(op)) {
      fault("opErasedHook was called with an operation already destroyed");
      return;
    }
    // An address reported before may have been reused for a new operation
    // once the first one was freed; only the same kind at the same address
    // counts as a second report within one rewrite.
    auto [it, inserted] = hookedNow.try_emplace(op, op->getName());
    if (!inserted && it->second == op->getName() && isInTree(op, clone))
      fault("opErasedHook was called twice for one '" +
            op->getName().getStringRef() + "'");
    it->second = op->getName();
    if (!isInTree(op, clone))
      fault("opErasedHook was called with '" + op->getName().getStringRef() +
            "', which is not in the module being rewritten");
    hookedEver.insert(op);
    checkNestedUnreported(op);
    if (opErasedHook)
      opErasedHook(op);
  }

  /// Checks that nothing nested in `op` was reported before it: what `op`
  /// holds goes with it, and a hook that needs it walks `op`. Records the
  /// nested operations as gone with `op`.
  void checkNestedUnreported(Operation *op) {
    op->walk([&](Operation *nested) {
      if (nested == op)
        return;
      auto it = hookedNow.find(nested);
      if (it != hookedNow.end() && it->second == nested->getName())
        fault("opErasedHook was called with '" +
              nested->getName().getStringRef() + "' and then with '" +
              op->getName().getStringRef() +
              "', which holds it and takes it along");
      hookedEver.insert(nested);
    });
  }

  /// Checks that what the hook reported went away during the rewrite. Only
  /// the sanitizer build can see that an operation was freed.
  void checkHookedAreGone() {
#ifdef KELVO_STRESS_ASAN
    for (auto &entry : hookedNow)
      if (!isDestroyed(entry.first) && isInTree(entry.first, clone))
        fault("opErasedHook reported '" + entry.second.getStringRef() +
              "', which the rewrite left in the module");
#endif
  }

  Reduction &inner;
  ModuleOp clone;
  FaultSink report;
  llvm::DenseMap<Operation *, OperationName> hookedNow;
  llvm::SmallPtrSet<Operation *, 16> hookedEver;
  uint64_t erasures = 0;
};
} // namespace

//===----------------------------------------------------------------------===//
// One step
//===----------------------------------------------------------------------===//

/// Returns the first lines of `text`, enough to name the problem.
static std::string firstLines(llvm::StringRef text, unsigned count) {
  size_t end = 0;
  for (unsigned i = 0; i < count && end != llvm::StringRef::npos; ++i)
    end = text.find('\n', end == 0 ? 0 : end + 1);
  return end == llvm::StringRef::npos ? text.str() : text.take_front(end).str();
}

StepResult kelvo::stress::runStep(Reduction &reduction, ModuleOp module,
                                  ArrayRef<Match> chosen, FaultSink report) {
  StepResult result;
  OperationFingerPrint before(module);
  std::string diagnostics;
  ScopedDiagnosticHandler capture(module.getContext(), [&](Diagnostic &diag) {
    llvm::raw_string_ostream os(diagnostics);
    os << diag.getLocation() << ": " << diag << "\n";
    for (const Diagnostic &note : diag.getNotes())
      os << "  note: " << note << "\n";
    return success();
  });

  result.clone = OwningOpRef<ModuleOp>(cast<ModuleOp>(module->clone()));
  WatchedReduction watched(reduction, *result.clone, report);
  result.rewritten =
      succeeded(reducer::applyMatches(watched, *result.clone, chosen));
  result.erasures = watched.getErasures();
  if (reduction.opErasedHook)
    report({reduction.getName(), "the reduction's opErasedHook was left set"});

  if (result.rewritten) {
    result.verified = succeeded(verify(*result.clone));
    if (!result.verified)
      report({reduction.getName(), "produced IR that does not verify:\n" +
                                       firstLines(diagnostics, 12)});
  }
  if (OperationFingerPrint(module) != before) {
    result.sourceChanged = true;
    report({reduction.getName(),
            "changed the module its matches were collected on, not only "
            "the clone"});
  }
  return result;
}

//===----------------------------------------------------------------------===//
// One seed
//===----------------------------------------------------------------------===//

void StressStats::add(const StressStats &other) {
  seeds += other.seeds;
  operationsGenerated += other.operationsGenerated;
  steps += other.steps;
  keptSteps += other.keptSteps;
  failedRewrites += other.failedRewrites;
  invalidCandidates += other.invalidCandidates;
  hookErasures += other.hookErasures;
  operationsRemoved += other.operationsRemoved;
  faults += other.faults;
  knownHangsSkipped += other.knownHangsSkipped;
}

uint64_t kelvo::stress::moduleSizeForSeed(uint64_t seed, uint64_t maxOps) {
  const uint64_t smallest = 10;
  if (maxOps <= smallest)
    return maxOps ? maxOps : 1;
  double unit = double(Random(seed).fork(7).below(1u << 20)) / (1u << 20);
  double size = smallest * std::pow(double(maxOps) / smallest, unit);
  return std::clamp<uint64_t>(uint64_t(size), smallest, maxOps);
}

DialectRegistry kelvo::stress::makeStressRegistry() {
  // As kelvo-reduce builds its registry, so that dialect-contributed
  // reductions and interfaces are the same.
  DialectRegistry registry;
  reductions::registerToolDialects(registry);
  modgen::registerGeneratorDialects(registry);
  return registry;
}

/// Returns whether the operations of `block` depend on one another in a
/// cycle; an operation counts the uses inside its regions of values from
/// outside as its own.
static bool blockHasCycle(Block &block) {
  llvm::DenseMap<Operation *, unsigned> pending;
  llvm::DenseMap<Operation *, SmallVector<Operation *, 2>> users;
  for (Operation &op : block)
    pending[&op] = 0;
  for (Operation &op : block) {
    op.walk([&](Operation *nested) {
      for (Value operand : nested->getOperands()) {
        Operation *producer = operand.getDefiningOp();
        if (!producer)
          continue;
        Operation *top = block.findAncestorOpInBlock(*producer);
        // A region using what its own operation defines inside is no
        // dependency; an operation using its own result is one.
        if (!top || (top == &op && nested != &op))
          continue;
        users[top].push_back(&op);
        ++pending[&op];
      }
    });
  }
  // Kahn's topological order: whatever never becomes free is on a cycle.
  SmallVector<Operation *> ready;
  for (auto &entry : pending)
    if (entry.second == 0)
      ready.push_back(entry.first);
  size_t ordered = 0;
  while (!ready.empty()) {
    Operation *op = ready.pop_back_val();
    ++ordered;
    for (Operation *user : users.lookup(op))
      if (--pending[user] == 0)
        ready.push_back(user);
  }
  return ordered != pending.size();
}

/// Returns whether a graph region of `module` holds a use-def cycle, an
/// operation among those in one block that depends on itself.
static bool hasGraphCycle(ModuleOp module) {
  bool found = false;
  module->walk([&](RegionKindInterface kinds) {
    for (unsigned i = 0, e = kinds->getNumRegions(); i < e && !found; ++i)
      if (!kinds.hasSSADominance(i))
        for (Block &block : kinds->getRegion(i))
          found |= blockHasCycle(block);
  });
  return found;
}

/// Reductions that never return on such a cycle: the canonicalizer folds an
/// operation that uses its own result in place, again and again (an
/// upstream folding loop that no rewrite limit bounds). kelvo-reduce does not
/// run them while a use reaches backwards (see its `unsafeOnBackwardUses`),
/// a wider rule than a cycle; they are skipped here on cycles only, so that
/// they still see forward references.
static bool hangsOnGraphCycles(llvm::StringRef reduction) {
  return llvm::is_contained(reductions::getUnsafeOnBackwardUses(), reduction);
}

/// Returns the matches one step applies: all, one, a contiguous chunk as
/// the delta search tries, or a scattered subset. Keeps walk order.
static std::vector<Match> chooseMatches(ArrayRef<Match> matches,
                                        Random &random) {
  size_t size = matches.size();
  switch (random.below(5)) {
  case 0:
    return matches.vec();
  case 1:
    return {matches[random.below(size)]};
  case 2: {
    size_t begin = random.below(size);
    size_t length = 1 + random.below(size - begin);
    return matches.slice(begin, length).vec();
  }
  default: {
    unsigned percent = random.chance(50) ? 10 : 50;
    std::vector<Match> chosen;
    for (const Match &match : matches)
      if (random.chance(percent))
        chosen.push_back(match);
    if (chosen.empty())
      chosen.push_back(matches[random.below(size)]);
    return chosen;
  }
  }
}

/// Returns whether `module`, printed as kelvo-reduce writes its output,
/// parses back into a module that verifies.
static bool readsBack(ModuleOp module, MLIRContext &context) {
  std::string text;
  llvm::raw_string_ostream os(text);
  module->print(os);
  return bool(parseSourceString<ModuleOp>(text, &context));
}

/// Writes `module` to `path`, replacing what was there, in the generic form
/// that kelvo-reduce parses without the test dialects.
static void writeSnapshot(ModuleOp module, llvm::StringRef path) {
  std::error_code error;
  llvm::raw_fd_ostream os(path, error);
  if (error)
    llvm::report_fatal_error("cannot write '" + path + "': " + error.message());
  module->print(os, OpPrintingFlags().printGenericOpForm());
  os << "\n";
}

namespace {
/// Runs one seed's rounds.
class SeedRun {
public:
  SeedRun(uint64_t seed, const StressOptions &options, FaultSink report)
      : seed(seed), options(options), report(report),
        random(Random(seed).fork(3)),
        size(moduleSizeForSeed(seed, options.maxOps)),
        context(makeStressRegistry()) {}

  StressStats run();

private:
  /// Runs the steps of one reduction; returns false when the seed cannot go
  /// on.
  bool reduceWith(Reduction &reduction);
  std::string where(llvm::StringRef reduction) const;

  uint64_t seed;
  const StressOptions &options;
  FaultSink report;
  Random random;
  uint64_t size;
  unsigned round = 0;
  uint64_t step = 0;
  /// Outlives the modules built in it.
  MLIRContext context;
  OwningOpRef<ModuleOp> current;
  StressStats stats;
};
} // namespace

std::string SeedRun::where(llvm::StringRef reduction) const {
  return "seed " + std::to_string(seed) + " (kelvo-modgen --seed " +
         std::to_string(seed) + " --ops " + std::to_string(size) + "), round " +
         std::to_string(round) + ", step " + std::to_string(step) +
         ", reduction '" + reduction.str() + "'";
}

StressStats SeedRun::run() {
  modgen::loadGeneratorDialects(context);
  // Diagnostics of routine rejections are noise; runStep captures those of
  // the steps it reports.
  ScopedDiagnosticHandler quiet(&context,
                                [](Diagnostic &) { return success(); });

  setCrashContext(where("kelvo-modgen"));
  current = modgen::generateModule(context, {seed, size});
  stats.seeds = 1;
  stats.operationsGenerated = countOperations(*current);
  if (failed(verify(*current))) {
    ++stats.faults;
    report({"kelvo-modgen",
            where("kelvo-modgen") + ": the generated module does not verify"});
    return stats;
  }

  ReducePatternSet patterns;
  reductions::populateAllReductions(&context, patterns, std::nullopt);
  for (round = 1; round <= options.rounds; ++round)
    for (uint64_t i = 0; i < patterns.size(); ++i)
      if (!reduceWith(patterns[i]))
        return stats;
  setCrashContext("");
  return stats;
}

bool SeedRun::reduceWith(Reduction &reduction) {
  std::string name = reduction.getName();
  if (hangsOnGraphCycles(name) && hasGraphCycle(*current)) {
    ++stats.knownHangsSkipped;
    return true;
  }
  setCrashContext(where(name) + ", collecting matches");
  reduction.beforeReduction(*current);
  std::vector<Match> matches = reducer::collectMatches(reduction, *current);
  for (unsigned trial = 0; trial < options.trials && !matches.empty();
       ++trial) {
    ++step;
    std::vector<Match> chosen = chooseMatches(matches, random);
    setCrashContext(where(name) + ", applying " +
                    std::to_string(chosen.size()) + " of " +
                    std::to_string(matches.size()) + " matches");
    std::string context = where(name);
    auto sink = [&](const Fault &fault) {
      ++stats.faults;
      report({fault.reduction, context + ": " + fault.message});
    };
    if (!options.snapshotPath.empty())
      writeSnapshot(*current, options.snapshotPath);
    StepResult result = runStep(reduction, *current, chosen, sink);
    ++stats.steps;
    stats.hookErasures += result.erasures;
    stats.failedRewrites += !result.rewritten;
    stats.invalidCandidates += result.rewritten && !result.verified;
    if (result.sourceChanged)
      return false;
    if (!result.verified || !random.chance(25))
      continue;
    // The driver writes what it keeps; a module that does not read back is
    // a lost result.
    if (!readsBack(*result.clone, this->context)) {
      ++stats.faults;
      report({name, where(name) + ": kept a module that does not parse back "
                                  "from its text"});
    }
    // Continue from the candidate, as the driver does after keeping one.
    stats.operationsRemoved += int64_t(countOperations(*current)) -
                               int64_t(countOperations(*result.clone));
    ++stats.keptSteps;
    current = std::move(result.clone);
    setCrashContext(where(name) + ", collecting matches again");
    reduction.beforeReduction(*current);
    matches = reducer::collectMatches(reduction, *current);
  }
  reduction.afterReduction(*current);
  return true;
}

StressStats kelvo::stress::runSeed(uint64_t seed, const StressOptions &options,
                                   FaultSink report) {
  return SeedRun(seed, options, report).run();
}
