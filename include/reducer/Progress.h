//===- Progress.h - Reporting a reduction as it runs ------------*- C++ -*-===//
//
// Everything the reducer tells the user goes to standard error: one line per
// kept change, a status line that is redrawn in place on a terminal, and a
// summary with a table per reduction at the end.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_PROGRESS_H
#define KELVO_REDUCER_PROGRESS_H

#include "llvm/ADT/StringMap.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/raw_ostream.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::reducer {

/// What one reduction achieved over the whole run.
struct ReductionStats {
  std::string name;
  uint64_t candidates = 0;
  uint64_t tests = 0;
  uint64_t kept = 0;
  uint64_t invalid = 0;
  /// Candidates that printed other than the module they were built on but
  /// no smaller (where the reduction may not grow it), which are never
  /// tested, and those that printed smaller (or larger where it may), which
  /// are tested or answered from the cache.
  uint64_t notSmaller = 0, judged = 0;
  int64_t bytesSaved = 0;
  double seconds = 0;

  /// Returns whether candidates changed their module but none printed
  /// smaller, so that none could be kept.
  bool neverSmaller() const { return notSmaller && !judged; }
};

/// One kept change: what made it, when, and the best module's size before
/// and after.
struct KeptChange {
  unsigned round = 0;
  std::string reduction;
  /// Seconds since the input's test started, and tests run so far.
  double seconds = 0;
  uint64_t tests = 0;
  uint64_t bytesBefore = 0, bytesAfter = 0;
  /// The pass pipeline after the change, when the run reduces one.
  std::optional<std::string> pipeline;
};

/// The figures of a whole run.
struct RunSummary {
  uint64_t initialBytes = 0, finalBytes = 0;
  uint64_t initialOps = 0, finalOps = 0;
  uint64_t tests = 0, cacheHits = 0;
  /// Verdicts among the cache hits that earlier runs had stored.
  uint64_t storedHits = 0;
  /// Whether verdicts are kept in a folder across runs.
  bool persistentCache = false;
  /// The input as given, its size as read (the size as printed is
  /// `initialBytes`), and where the result went; empty when not known.
  std::string inputPath, outputPath;
  std::optional<uint64_t> inputFileBytes;
  /// Tests stopped for their time limit, shown when tests have one.
  uint64_t timeouts = 0;
  bool timeLimited = false;
  unsigned rounds = 0;
  double seconds = 0;
  /// Seconds the judge's tests ran, summed over them; 0 when not known.
  double scriptSeconds = 0;
  bool interrupted = false;
  /// The reduction that kept the first change of the run; empty when none
  /// did.
  std::string firstKept;

  /// Whether the time budget for the whole run ended it.
  bool budgetSpent = false;

  /// The pass pipeline that the tests applied at the start and at the end,
  /// when the run reduces one, and how many passes each holds.
  std::optional<std::string> initialPipeline, finalPipeline;
  uint64_t initialPasses = 0, finalPasses = 0;
  /// The rounds over the pipeline.
  unsigned pipelineRounds = 0;
};

/// Writes progress to `os`; silent when `quiet`.
class Progress {
public:
  Progress(llvm::raw_ostream &os, bool quiet);

  /// Reports a kept change.
  void kept(unsigned round, llvm::StringRef reduction, uint64_t bytesBefore,
            uint64_t bytesAfter, uint64_t testsSoFar);

  /// Reports a kept change of the pass pipeline, in pipeline round
  /// `round`.
  void keptPipeline(unsigned round, llvm::StringRef step, uint64_t passesBefore,
                    uint64_t passesAfter, uint64_t testsSoFar);

  /// Redraws the status line, on a terminal only, at most a few times a
  /// second.
  void status(unsigned round, llvm::StringRef reduction, size_t granularity,
              uint64_t bestBytes, uint64_t tests, unsigned queued,
              unsigned running);

  /// Returns whether `status` would redraw the status line now, so that
  /// figures costly to gather are only gathered when they will be shown.
  bool isStatusDue() const;

  /// Prints a one-line note, such as a warning, above the status line.
  void note(const llvm::Twine &text);

  /// Prints `text` as the tool's warning above the status line, coloured
  /// as LLVM's tools colour theirs, also when quiet.
  void warning(const llvm::Twine &text);

  /// Prints the summary and the table of the reductions that tried
  /// something, or of all with `everyReduction`, then names each reduction
  /// whose candidates never printed smaller than their module, which were
  /// therefore never tested.
  void summary(const RunSummary &run,
               const std::vector<ReductionStats> &reductions,
               bool everyReduction = false);

  /// Says, after the summary, that `reduction`, which runs a pass, kept the
  /// first change of the run, and when to skip such reductions.
  void passHint(llvm::StringRef reduction);

private:
  void clearStatus();

  llvm::raw_ostream &os;
  bool quiet;
  bool live;
  bool statusShown = false;
  std::chrono::steady_clock::time_point lastStatus;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_PROGRESS_H
