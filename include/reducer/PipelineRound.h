//===- PipelineRound.h - One round over the pass pipeline -------*- C++ -*-===//
//
// Beside the module, the reducer shrinks the pass pipeline that the
// interestingness script applies. A pipeline round tries the smaller
// pipelines that PipelineSearch plans, each as one more kind of candidate:
// the best module's bytes, given to the test with that pipeline, judged by
// the same judge and answered by the same cache as the module's candidates.
// A candidate is kept when its test finds it interesting; the module stays
// as it is. With jobs to spare, the candidates that would follow rejections
// are judged ahead; verdicts are taken in the plan's order, so the result is
// that of judging one candidate after another.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_PIPELINEROUND_H
#define KELVO_REDUCER_PIPELINEROUND_H

#include "reducer/Candidate.h"
#include "reducer/PipelineSearch.h"
#include "reducer/Progress.h"
#include "reducer/SearchContext.h"

#include "llvm/Support/Error.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace kelvo::reducer {

/// What runs a pipeline round: it holds the best module and the pipeline,
/// and keeps what the round keeps.
class PipelineHost {
public:
  virtual ~PipelineHost();

  /// Returns the best module, whose bytes every candidate is.
  virtual const ModuleVersion &getBest() const = 0;

  /// Makes `kept`, a candidate of `step`, the pipeline. Fails when the
  /// pipeline's output cannot be written.
  virtual llvm::Error keepPipeline(PipelineStep step,
                                   const PassPipeline &kept) = 0;

  /// Called while the round waits for its front candidate, a candidate of
  /// `step` in chunks of `granularity`, with `waiting` candidates unsettled.
  virtual void showPipelineStatus(PipelineStep step, size_t granularity,
                                  unsigned waiting) = 0;
};

/// The figures of the pipeline's steps, which the summary's table shows as
/// two rows of their own.
struct PipelineStats {
  ReductionStats dropPasses{std::string(getStepName(PipelineStep::DropPasses))};
  ReductionStats dropOption{std::string(getStepName(PipelineStep::DropOption))};

  /// Returns the figures of `step`.
  ReductionStats &of(PipelineStep step) {
    return step == PipelineStep::DropPasses ? dropPasses : dropOption;
  }
};

/// One round of pipeline candidates on the best module of a host.
class PipelineRound {
public:
  /// Starts from `pipeline`. `tester` writes the candidate files; the
  /// context's judge and cache judge them. Everything must outlive the
  /// round.
  PipelineRound(SearchContext &context, const Tester &tester,
                PipelineHost &host, PassPipeline pipeline,
                PipelineStats &stats);
  /// Leaves the candidates still judged to the context's drain.
  ~PipelineRound();

  /// Runs the round to its end or to an interrupt; returns whether it kept
  /// a smaller pipeline. Fails when a test gave no verdict, a candidate
  /// file could not be written, or the host could not keep a change.
  llvm::Expected<bool> run();

  /// Returns the pipeline the round stands on.
  const PassPipeline &getPipeline() const { return search.getCurrent(); }

private:
  /// Returns the candidate of `planned`, answered from the cache or with
  /// its file written, awaiting a job.
  llvm::Expected<std::unique_ptr<Candidate>>
  prepare(const PipelineCandidate &planned);
  /// Fills the window with the candidates that follow its last one, as
  /// many as tests may run at once, and gives jobs to them in order.
  llvm::Error fillWindow();
  /// Waits for the front candidate's verdict; returns false on an
  /// interrupt or when a test gave no verdict.
  bool waitForFront();
  /// Remembers the first reason why a test gave no verdict.
  void noteNoVerdict(std::optional<std::string> reason);
  /// Hands the window's candidates to the drain: their verdicts only fill
  /// the cache now.
  void dropWindow();

  SearchContext &context;
  const Tester &tester;
  PipelineHost &host;
  PipelineStats &stats;
  PipelineSearch search;
  /// The candidates judged or being judged, the plan's next first: the
  /// candidate at position i is `search.peek(i)`'s. Each one's step beside.
  std::deque<std::pair<PipelineStep, std::unique_ptr<Candidate>>> window;
  /// Why a test gave no verdict, which ends the run.
  std::optional<std::string> noVerdict;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_PIPELINEROUND_H
