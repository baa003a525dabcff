//===- StressHarness.h - Every reduction on random modules ------*- C++ -*-===//
//
// Runs the reductions that kelvo-reduce registers on generated modules the
// way the driver builds candidates (collect the matches on the best module,
// clone it, apply a subset of the matches to the clone) and checks what the
// driver relies on: a candidate verifies, the erase hook names operations
// that are still in the clone and names each once, no rewrite is asked of an
// erased operation, and the module the matches came from stays as it was.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TEST_STRESS_STRESSHARNESS_H
#define KELVO_TEST_STRESS_STRESSHARNESS_H

#include "reducer/Matches.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/IR/OwningOpRef.h"
#include "reduce/Reduction.h"
#include "llvm/ADT/STLFunctionalExtras.h"

#include <cstdint>
#include <string>

namespace kelvo::stress {

/// A broken promise, found in one step.
struct Fault {
  /// The reduction at fault, by `getName()`.
  std::string reduction;
  /// What went wrong, with the diagnostics that came with it.
  std::string message;
};

/// Receives each fault as it is found.
using FaultSink = llvm::function_ref<void(const Fault &)>;

/// What one step did to its clone.
struct StepResult {
  /// The rewritten clone; the caller may keep it as the next best module.
  mlir::OwningOpRef<mlir::ModuleOp> clone;
  /// Whether every rewrite succeeded.
  bool rewritten = false;
  /// Whether the clone verifies; false when it was not rewritten.
  bool verified = false;
  /// Whether the module the matches came from was changed, after which it
  /// cannot be trusted any more.
  bool sourceChanged = false;
  /// Operations reported through the erase hook.
  uint64_t erasures = 0;
};

/// Builds one candidate as the driver does: clones `module`, applies
/// `chosen` (matches of `reduction` collected on `module`, in walk order)
/// through `reducer::applyMatches`, and verifies the clone. Every broken
/// promise goes to `report`. `beforeReduction(module)` must have been called.
StepResult runStep(Reduction &reduction, mlir::ModuleOp module,
                   llvm::ArrayRef<reducer::Match> chosen, FaultSink report);

/// How much work one seed gets.
struct StressOptions {
  /// Upper bound of the generated modules' sizes, in operations.
  uint64_t maxOps = 2000;
  /// Rounds over all reductions.
  unsigned rounds = 2;
  /// Candidates built per reduction and round.
  unsigned trials = 3;
  /// When set, the module each step starts from is written here first, so
  /// that the file holds the input of a step that hangs or crashes.
  std::string snapshotPath;
};

/// Figures of a run.
struct StressStats {
  uint64_t seeds = 0;
  uint64_t operationsGenerated = 0;
  uint64_t steps = 0;
  uint64_t keptSteps = 0;
  uint64_t failedRewrites = 0;
  uint64_t invalidCandidates = 0;
  uint64_t hookErasures = 0;
  /// Operations that the kept steps removed, net of what they added.
  int64_t operationsRemoved = 0;
  uint64_t faults = 0;
  /// Reductions not run on a module because they are known to hang on it.
  uint64_t knownHangsSkipped = 0;

  void add(const StressStats &other);
};

/// Returns the size of the module generated for `seed`: log-uniform between
/// 10 and `maxOps`, so that most modules are small and some are large.
uint64_t moduleSizeForSeed(uint64_t seed, uint64_t maxOps);

/// Returns the dialects kelvo-reduce registers, with the test dialects that
/// generated modules use.
mlir::DialectRegistry makeStressRegistry();

/// Generates the module of `seed` in a context of its own, fills a pattern
/// set through `reductions::populateAllReductions`, and for `options.rounds`
/// rounds runs `options.trials` steps of every reduction on random subsets
/// of its matches, keeping some results as the next module. Faults go to
/// `report` with the seed, round and step that replay them.
StressStats runSeed(uint64_t seed, const StressOptions &options,
                    FaultSink report);

/// Returns whether this build can tell that an operation was destroyed
/// without reading its memory (AddressSanitizer builds), which some checks
/// of `runStep` need.
bool canSeeDestroyedOperations();

/// Makes a crash (signal, sanitizer report, fatal error) print the step that
/// was running. Call once, early in main.
void installCrashContextPrinter();

/// Ends the process with the running step's description when no step
/// starts for `seconds` (0: never), so that a reduction that hangs names
/// itself and its seed instead of running into the test's time-out.
void startHangWatchdog(unsigned seconds);

} // namespace kelvo::stress

#endif // KELVO_TEST_STRESS_STRESSHARNESS_H
