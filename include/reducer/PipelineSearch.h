//===- PipelineSearch.h - Which smaller pipelines to try next ---*- C++ -*-===//
//
// A round over a pass pipeline tries, in a fixed order: dropping passes,
// delta-debugging style over the list of every pass at every depth (all at
// once, then halves, quarters, ... down to single passes; a nesting that a
// drop leaves without passes goes with them), then dropping the passes'
// options, one at a time. Like `DeltaSearch`, the search only plans: the caller
// judges each candidate with the module it reduces, so that the same plan
// serves one test at a time and many at once.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_PIPELINESEARCH_H
#define KELVO_REDUCER_PIPELINESEARCH_H

#include "reducer/DeltaSearch.h"
#include "reducer/PassPipeline.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/ADT/StringRef.h"

#include <optional>

namespace kelvo::reducer {

/// What a pipeline candidate drops.
enum class PipelineStep { DropPasses, DropOption };

/// Returns the name of `step` as progress and kept changes show it:
/// "pipeline-drop-passes", "pipeline-drop-option".
llvm::StringRef getStepName(PipelineStep step);

/// One pipeline to try instead of the current one.
struct PipelineCandidate {
  PipelineStep step;
  PassPipeline pipeline;
};

/// Plans one round of pipeline candidates. A candidate that MLIR's parser
/// does not accept (an option the split got wrong, one a pass requires) is
/// passed over as if it had been judged and rejected.
class PipelineSearch {
public:
  explicit PipelineSearch(PassPipeline start);

  /// Returns the candidate tried `ahead` steps from now if every candidate
  /// before it is rejected, or nothing when the round would end first.
  /// `peek(0)` is the next candidate.
  std::optional<PipelineCandidate> peek(size_t ahead = 0) const;

  /// Records that the next candidate was not kept.
  void reject();

  /// Records that the candidate `ahead` steps from now was kept and every
  /// candidate before it rejected; it becomes the current pipeline.
  void accept(size_t ahead);

  /// Returns whether the round has tried every candidate.
  bool done() const { return !peek(); }

  /// Returns the size of the chunks of passes tried now, 1 for options.
  size_t getGranularity() const;

  /// Returns the pipeline after the candidates kept so far.
  const PassPipeline &getCurrent() const { return current; }

private:
  /// Where the round stands on `current`.
  struct Cursor {
    PipelineStep step = PipelineStep::DropPasses;
    /// The chunks of passes still to try, for `DropPasses`.
    DeltaSearch chunks{0};
    /// The option to try next, for `DropOption`.
    size_t option = 0;
    bool finished = false;
  };

  /// Returns the cursor that starts `step` on `current`, or the first step
  /// after it with something to drop.
  Cursor start(PipelineStep step) const;
  /// Returns the cursor after a rejection at `at`, before skipping invalid
  /// candidates.
  Cursor step(Cursor at) const;
  /// Returns `at`, or the first cursor after it whose candidate is valid.
  Cursor skipInvalid(Cursor at) const;
  /// Returns the cursor `ahead` rejections after the current one.
  Cursor cursorAhead(size_t ahead) const;
  /// Returns the candidate at `at`, valid or not.
  std::optional<PipelineCandidate> candidateAt(const Cursor &at) const;
  /// Returns whether MLIR's parser takes `pipeline`, asking it once per
  /// text: peeking ahead looks at the same candidates again and again.
  bool isValid(const PassPipeline &pipeline) const;

  /// Before the cursor, which the constructor finds with it.
  mutable llvm::StringMap<bool> validity;
  PassPipeline current;
  Cursor cursor;
};

/// Runs a whole round from `start`, asking `isInteresting` about one
/// candidate at a time; returns the pipeline it ends on.
PassPipeline reducePipelineRound(
    PassPipeline start,
    llvm::function_ref<bool(const PipelineCandidate &)> isInteresting);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_PIPELINESEARCH_H
