//===- CandidateBuilder.h - Building one candidate of a search --*- C++ -*-===//
//
// A candidate is a chunk of a reduction's matches applied to a clone of the
// module a search works on. The builder makes it, rejects it when it cannot
// be kept whatever the test says (a rewrite failed, it does not verify, it
// is not smaller), answers it from the verdict cache when its bytes were
// judged before, and otherwise writes its file, where it awaits a job. The
// clone and the rewrite run on the calling thread, which owns the
// reductions; verifying and printing the clone, most of a candidate's cost,
// may run on a worker while the caller builds the next one.
//
// What must end the run (invalid IR with --abort-on-invalid, a candidate
// file that cannot be written, a kept candidate that builds differently the
// second time) is recorded as the builder's failure, which the search
// returns as its error.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_CANDIDATEBUILDER_H
#define KELVO_REDUCER_CANDIDATEBUILDER_H

#include "common/SymbolErasures.h"
#include "mlir/IR/Diagnostics.h"
#include "reduce/Reduction.h"
#include "reduce/Tester.h"
#include "reducer/Candidate.h"
#include "reducer/Progress.h"
#include "reducer/SearchState.h"
#include "llvm/Support/ThreadPool.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace kelvo::reducer {

/// Builds candidates up to the point where they await a job.
class CandidateBuilder {
public:
  /// `tester` writes the candidates; it and `cache` must outlive the
  /// builder. With `renderThreads`, candidates built in the background are
  /// verified and rendered by that many workers; the context of their
  /// modules must then outlive the builder. Messages about candidate files
  /// name their folder as `candidateFolder` says ("TMPDIR=/x").
  CandidateBuilder(const Tester &tester, VerdictCache &cache,
                   CandidateFormat format, bool abortOnInvalid,
                   unsigned renderThreads = 0,
                   std::string candidateFolder = "the temporary folder");
  ~CandidateBuilder();

  /// Builds the candidate for `chunk` of the matches of `from` on a clone of
  /// its module, which `reduction` must be prepared for: it is settled when
  /// it cannot be kept or its verdict is known, judged when a test of the
  /// same bytes runs, and otherwise awaits a job. With
  /// `repeatUntilUnchanged`, the chunk, which must name operations that
  /// every rewrite leaves in place (the module, for a pass), is applied
  /// again until the candidate stops changing. With `inBackground`, where
  /// the builder has workers and the context allows threads, a worker
  /// verifies and renders the clone, and the candidate is rendering until
  /// `finishRendering` is called on it. With `inPlaceOf`, the version of
  /// the module of `from`, the chunk is applied to that module itself, not
  /// a clone: a rewrite that changes nothing gives it back, and otherwise
  /// the candidate holds it, while the version keeps its bytes.
  std::unique_ptr<Candidate>
  build(Reduction &reduction, const SearchState &from, Chunk chunk,
        ReductionStats &stat, bool repeatUntilUnchanged,
        bool inBackground = false, ModuleVersion *inPlaceOf = nullptr);

  /// Reads the IR of `version`, which gave it away, back from its bytes,
  /// text of `context`; fails, as the builder's failure, when the text does
  /// not read back or prints differently.
  llvm::Error readBack(ModuleVersion &version, mlir::MLIRContext *context);

  /// Takes the outcome of the worker that renders `candidate`, built on
  /// `from` by `reduction`, once it is ready, waiting at most `timeout`,
  /// and takes the candidate on as `build` would; returns whether the
  /// candidate is rendered.
  bool finishRendering(Reduction &reduction, const SearchState &from,
                       Candidate &candidate, ReductionStats &stat,
                       std::chrono::milliseconds timeout);

  /// Builds the module of `candidate`, built on `from` before, again, after
  /// it was dropped. `reduction` must be prepared for the module of `from`.
  /// Fails, as the builder's failure, when the module cannot be built again
  /// or does not verify.
  mlir::LogicalResult rebuild(Reduction &reduction, const SearchState &from,
                              Candidate &candidate);

  /// Renders the module of `candidate` again after its bytes were dropped.
  /// Fails, as the builder's failure, when the bytes differ from those that
  /// were judged.
  mlir::LogicalResult rerender(Candidate &candidate);

  /// Writes `bytes` into a new candidate file of `writer`; fails with a
  /// message that names the folder.
  llvm::Expected<TestCase> writeFile(const Tester &writer,
                                     llvm::StringRef bytes) const;

  /// Returns why the run must end, once something that ends it happened.
  const std::optional<std::string> &getFailure() const { return failureReason; }

  /// Returns the mean seconds a build took on the calling thread.
  double getMeanBuildSeconds() const {
    return builds ? buildSeconds / builds : 0;
  }

  /// Sets the pass pipeline that the tests of the candidates built from now
  /// on are given; null when the run reduces none.
  void setPipeline(std::shared_ptr<const std::string> text) {
    pipeline = std::move(text);
  }
  const std::shared_ptr<const std::string> &getPipeline() const {
    return pipeline;
  }

  /// Sets what the search shares with the reductions that erase symbols,
  /// whose candidates are then cloned without what they erase; none when
  /// null. It must outlive the builder.
  void setSymbolErasures(const SymbolErasures *shared) {
    symbolErasures = shared;
  }

  /// Sets whether text is printed by top-level operation on the context's
  /// threads where it can be (see `renderModule`), as it is by default; off
  /// where the input's text showed that it would differ.
  void setPrintByTopLevelOp(bool enable) { printByTopLevelOp = enable; }
  bool isPrintingByTopLevelOp() const { return printByTopLevelOp; }

private:
  /// Records `message` as the builder's failure unless one is recorded.
  void fail(std::string message);

  /// Returns how `reduction` builds its candidates without cloning what they
  /// erase, or null.
  ErasurePlan *getPlan(const Reduction &reduction) const {
    return symbolErasures ? symbolErasures->getPlan(reduction) : nullptr;
  }

  /// Returns whether `candidate`, built on `from` by a reduction of
  /// monotone erasures, erases all that a rejected one did; otherwise
  /// records what it erases.
  static bool ruleOut(const SearchState &from, Candidate &candidate);

  /// Returns whether `clone`, the module of `from` after `chunk` of its
  /// matches, is as it was, where that is worth looking at: the candidate
  /// could only be rejected, and this costs less than printing it.
  bool leftUnchanged(const SearchState &from, Chunk chunk,
                     mlir::ModuleOp clone) const;

  /// Has a worker verify and, with `wantBytes`, render the module of
  /// `candidate`, of about `sizeHint` bytes; `diagnostics` are those of its
  /// rewrite.
  void startRendering(Candidate &candidate, bool wantBytes,
                      std::string diagnostics, uint64_t sizeHint);

  /// Verifies `module` and, with `wantBytes`, renders it once it verified,
  /// into about `sizeHint` bytes; `diagnostics` are those of its rewrite.
  /// Runs on a worker, `onWorker`, or on the building thread.
  Rendering inspect(mlir::ModuleOp module, bool wantBytes,
                    std::string diagnostics, bool onWorker,
                    uint64_t sizeHint) const;

  /// Settles `candidate` as `rendering` says when it cannot be kept or its
  /// verdict is known; otherwise writes its file, where it awaits a job.
  void takeRendered(Reduction &reduction, const SearchState &from,
                    Candidate &candidate, ReductionStats &stat,
                    Rendering rendering);

  /// Writes `module`, which verified, into `bytes` as a candidate file holds
  /// it, about `sizeHint` of them; fails when the bytecode writer does.
  mlir::LogicalResult render(mlir::ModuleOp module, std::string &bytes,
                             uint64_t sizeHint) const;

  const Tester &tester;
  VerdictCache &cache;
  CandidateFormat format;
  bool abortOnInvalid;
  bool printByTopLevelOp = true;
  const SymbolErasures *symbolErasures = nullptr;
  std::shared_ptr<const std::string> pipeline;
  std::string candidateFolder;
  /// The first thing that ends the run.
  std::optional<std::string> failureReason;
  double buildSeconds = 0;
  uint64_t builds = 0;
  /// Verifies and renders candidates built in the background.
  std::unique_ptr<llvm::StdThreadPool> workers;
  /// Renderings under way; while there are, diagnostics from threads other
  /// than the building one, those of candidates that workers verify, are
  /// swallowed.
  std::atomic<unsigned> renderingNow{0};
  std::optional<mlir::ScopedDiagnosticHandler> quietWhileRendering;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_CANDIDATEBUILDER_H
