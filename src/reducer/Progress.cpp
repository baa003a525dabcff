//===- Progress.cpp - Reporting a reduction as it runs ----------*- C++ -*-===//

#include "reducer/Progress.h"

#include "llvm/ADT/Twine.h"
#include "llvm/Support/Format.h"
#include "llvm/Support/WithColor.h"

using namespace kelvo::reducer;

// Writes the reducer's messages to one stream: lasting lines for kept changes, notes and the
// closing summary, and a status line that is redrawn in place. The two kinds share `statusShown`:
// `status` sets it once its line is out, and whatever prints next calls `clearStatus` first, so
// that lasting text never lands behind a leftover status. Whether a status may appear is settled
// here once, as `live`: it takes a displayed stream and a run that is not quiet.
Progress::Progress(llvm::raw_ostream &os, bool quiet)
    : os(os), quiet(quiet), live(!quiet && os.is_displayed()) {}

void Progress::clearStatus() {
  if (!statusShown)
    return;
  // The carriage return goes to the start of the row and the escape sequence erases to its end. No
  // newline follows, so the next text takes the status line's place.
  os << "\r\x1b[K";
  statusShown = false;
}

/// Returns how many percent smaller `after` is than `before`.
static double percentSaved(uint64_t before, uint64_t after) {
  // Both sizes become doubles before the subtraction, since unsigned values would wrap when the
  // module grew: 200 to 250 gives -25. An empty `before` gives 0 instead of a division by zero.
  return before ? 100.0 * (double(before) - double(after)) / double(before)
                : 0.0;
}

// `Reducer::keep` calls this after its output update succeeded, so a failed write ends the run
// without this line.
void Progress::kept(unsigned round, llvm::StringRef reduction,
                    uint64_t bytesBefore, uint64_t bytesAfter,
                    uint64_t testsSoFar) {
  if (quiet)
    return;
  clearStatus();
  os << "round " << round << ": " << reduction << ": " << bytesBefore << " -> "
     << bytesAfter << " bytes";
  // Negated to show the change in size, not the saving: 1000 to 750 bytes prints -25.0%, and 200
  // to 250 prints +25.0%.
  os << llvm::format(" (%+.1f%%)", -percentSaved(bytesBefore, bytesAfter));
  os << ", " << testsSoFar << " tests\n";
  os.flush();
}

// Counts passes, not bytes, because a pipeline step leaves the module as it is.
void Progress::keptPipeline(unsigned round, llvm::StringRef step,
                            uint64_t passesBefore, uint64_t passesAfter,
                            uint64_t testsSoFar) {
  if (quiet)
    return;
  clearStatus();
  os << "pipeline round " << round << ": " << step << ": " << passesBefore
     << " -> " << passesAfter << " passes, " << testsSoFar << " tests\n";
  os.flush();
}

// With no status on screen one is due at once, so `lastStatus` is read only after `status` has set
// it. Otherwise redraws are at least 200 ms apart. The reducer asks this before it gathers the
// counts a status needs.
bool Progress::isStatusDue() const {
  return live &&
         (!statusShown || std::chrono::steady_clock::now() - lastStatus >=
                              std::chrono::milliseconds(200));
}

void Progress::status(unsigned round, llvm::StringRef reduction,
                      size_t granularity, uint64_t bestBytes, uint64_t tests,
                      unsigned queued, unsigned running) {
  if (!isStatusDue())
    return;
  lastStatus = std::chrono::steady_clock::now();
  clearStatus();
  // Ends without a newline, which keeps the cursor on the row that `clearStatus` must erase.
  os << "round " << round << " | " << reduction << " | chunk " << granularity
     << " | best " << bestBytes << " bytes | " << tests << " tests, " << running
     << " running, " << queued << " queued";
  os.flush();
  // Must come after `clearStatus`, which resets the flag.
  statusShown = true;
}

// Prints in a quiet run too, as `warning` does.
void Progress::note(const llvm::Twine &text) {
  clearStatus();
  os << text << "\n";
  os.flush();
}

void Progress::warning(const llvm::Twine &text) {
  clearStatus();
  llvm::WithColor::warning(os, "kelvo-reduce") << text << "\n";
  os.flush();
}

void Progress::summary(const RunSummary &run,
                       const std::vector<ReductionStats> &reductions,
                       bool everyReduction) {
  if (quiet)
    return;
  clearStatus();
  // The budget is tested first, so a run with both flags set is reported as out of time, not as
  // interrupted.
  os << (run.budgetSpent   ? "time budget spent after "
         : run.interrupted ? "interrupted after "
                           : "done after ")
     << run.rounds << (run.rounds == 1 ? " round" : " rounds")
     << llvm::format(" in %.1f s\n", run.seconds);
  if (!run.inputPath.empty()) {
    os << "  input:      " << run.inputPath;
    if (run.inputFileBytes)
      os << ", " << *run.inputFileBytes << " bytes as read, "
         << run.initialBytes << " as printed";
    os << "\n";
  }
  if (!run.outputPath.empty())
    os << "  output:     " << run.outputPath << "\n";
  // The casts match `%llu` whatever type `uint64_t` is on the platform.
  os << llvm::format("  size:       %llu -> %llu bytes (%.1f%% saved)\n",
                     (unsigned long long)run.initialBytes,
                     (unsigned long long)run.finalBytes,
                     percentSaved(run.initialBytes, run.finalBytes));
  os << llvm::format("  operations: %llu -> %llu\n",
                     (unsigned long long)run.initialOps,
                     (unsigned long long)run.finalOps);
  if (run.initialPipeline && run.finalPipeline)
    os << llvm::format("  pipeline:   %llu -> %llu passes in %u %s\n",
                       (unsigned long long)run.initialPasses,
                       (unsigned long long)run.finalPasses, run.pipelineRounds,
                       run.pipelineRounds == 1 ? "round" : "rounds")
       << "    before:   " << *run.initialPipeline << "\n"
       << "    after:    " << *run.finalPipeline << "\n";
  os << "  tests run:  " << run.tests << ", cache hits: " << run.cacheHits;
  if (run.persistentCache)
    os << " (" << run.storedHits << " from earlier runs)";
  if (run.timeLimited)
    os << ", timed out: " << run.timeouts;
  // Script time summed over all tests, divided by elapsed time: 30 s of scripts in a 10 s run
  // gives 3.00.
  if (run.scriptSeconds > 0 && run.seconds > 0)
    os << llvm::format(", mean scripts running: %.2f",
                       run.scriptSeconds / run.seconds);
  os << "\n";
  // The column widths must match those of the row format below.
  os << llvm::format("  %-32s %8s %8s %6s %8s %12s %9s\n", "reduction", "tried",
                     "tests", "kept", "invalid", "bytes saved", "seconds");
  // `bytesSaved` is printed signed, as a reduction may grow the module.
  for (const ReductionStats &stats : reductions)
    if (everyReduction || stats.candidates)
      os << llvm::format(
          "  %-32s %8llu %8llu %6llu %8llu %12lld %9.2f\n", stats.name.c_str(),
          (unsigned long long)stats.candidates, (unsigned long long)stats.tests,
          (unsigned long long)stats.kept, (unsigned long long)stats.invalid,
          (long long)stats.bytesSaved, stats.seconds);
  // A reduction that only ever printed what is no smaller is never tested,
  // so it keeps nothing, whatever the script would say.
  for (const ReductionStats &stats : reductions)
    if (stats.neverSmaller())
      os << "  " << stats.name << ": " << stats.notSmaller
         << (stats.notSmaller == 1 ? " candidate" : " candidates")
         << " no smaller than the module: not kept\n";
  os.flush();
}

// Does not check that the named reduction runs a pass; that is up to the caller.
void Progress::passHint(llvm::StringRef reduction) {
  if (quiet)
    return;
  clearStatus();
  os << "hint: the first change was kept by '" << reduction
     << "', which runs a pass over the input; if the test checks that "
        "pass's own output, the result may already hold what the pass "
        "does: try --no-pass-reductions\n";
  os.flush();
}
