//===- CandidateBuilder.cpp - Building one candidate of a search -*- C++
//-*-===//

#include "reducer/CandidateBuilder.h"

#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/Verifier.h"
#include "llvm/Support/ErrorHandling.h"
#include "llvm/Support/raw_ostream.h"

#include <chrono>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

bool Candidate::poll(VerdictCache &cache, std::chrono::milliseconds timeout) {
  if (awaitingJob)
    return false;
  if (!pending.valid())
    return true;
  if (!isReady(pending, timeout))
    return false;
  verdict = pending.get();
  pending = {};
  if (!verdict->isNone())
    cache.record(key, verdict->isInteresting());
  return true;
}

/// Clones the module of `from` and applies `chunk` of its matches.
static OwningOpRef<ModuleOp>
applyToClone(Reduction &reduction, const SearchState &from, Chunk chunk) {
  OwningOpRef<ModuleOp> clone(cast<ModuleOp>(from.base->clone()));
  if (failed(applyMatches(
          reduction, *clone,
          ArrayRef(from.matches).slice(chunk.begin, chunk.size()))))
    return nullptr;
  return clone;
}

std::unique_ptr<Candidate>
CandidateBuilder::build(Reduction &reduction, const SearchState &from,
                        Chunk chunk, ReductionStats &stat, bool startNow) {
  auto start = std::chrono::steady_clock::now();
  auto candidate = std::make_unique<Candidate>();
  candidate->chunk = chunk;
  ++stat.candidates;
  std::string diagnostics;
  {
    // Rejected candidates are routine; their diagnostics only matter when
    // invalid IR is to be reported.
    ScopedDiagnosticHandler quiet(from.base->getContext(), [&](Diagnostic &d) {
      llvm::raw_string_ostream os(diagnostics);
      os << d.getLocation() << ": " << d << "\n";
      return success();
    });
    candidate->module = applyToClone(reduction, from, chunk);
    if (!candidate->module) {
      candidate->rejected = true;
    } else if (failed(verify(*candidate->module, /*verifyRecursively=*/true))) {
      ++stat.invalid;
      if (abortOnInvalid)
        llvm::report_fatal_error(llvm::Twine("reduction '") + stat.name +
                                     "' produced invalid IR:\n" + diagnostics,
                                 false);
      candidate->rejected = true;
    }
  }
  if (!candidate->rejected)
    renderAndSubmit(reduction, from, *candidate, stat, startNow);
  buildSeconds +=
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  ++builds;
  return candidate;
}

void CandidateBuilder::renderAndSubmit(Reduction &reduction,
                                       const SearchState &from,
                                       Candidate &candidate,
                                       ReductionStats &stat, bool startNow) {
  // One print gives the fingerprint, the candidate file and, on a keep, the
  // output; the module verified just before.
  std::string &bytes = candidate.bytes.emplace();
  render(*candidate.module, bytes);
  candidate.key = fingerprintBytes(bytes);
  if (candidate.key == from.baseKey ||
      (candidate.key.size >= from.baseKey.size &&
       !reduction.acceptSizeIncrease())) {
    candidate.rejected = true;
    return;
  }
  if (answerFromCache(candidate))
    return;
  // Written here, on the main thread; only the test runs on a worker. The
  // file outlives the bytes, which may be dropped while the job is awaited.
  candidate.testCase.emplace(tester.getRendered(bytes));
  candidate.awaitingJob = true;
  if (startNow)
    startJudging(candidate, stat);
}

bool CandidateBuilder::answerFromCache(Candidate &candidate) {
  if (std::optional<bool> known = cache.lookup(candidate.key)) {
    candidate.verdict = Verdict::of(*known);
    return true;
  }
  // The same bytes built on another guess wait for the same judgement.
  if (std::optional<std::shared_future<Verdict>> running =
          cache.lookupPending(candidate.key)) {
    candidate.pending = *running;
    return true;
  }
  return false;
}

void CandidateBuilder::startJudging(Candidate &candidate,
                                    ReductionStats &stat) {
  candidate.awaitingJob = false;
  // Bytes judged since the candidate was built are not judged again.
  if (answerFromCache(candidate))
    return;
  candidate.pending = judge.submit(*candidate.testCase);
  cache.addPending(candidate.key, candidate.pending);
  ++stat.tests;
}

void CandidateBuilder::render(ModuleOp module, std::string &bytes) const {
  llvm::raw_string_ostream os(bytes);
  // Only modules that verified are rendered.
  (void)writeCandidate(module, os, format == CandidateFormat::Bytecode,
                       /*assumeVerified=*/true);
}

void CandidateBuilder::rerender(Candidate &candidate) {
  render(*candidate.module, candidate.bytes.emplace());
  assert(fingerprintBytes(*candidate.bytes) == candidate.key &&
         "a candidate rendered again differs");
}

void CandidateBuilder::rebuild(Reduction &reduction, const SearchState &from,
                               Candidate &candidate) {
  ScopedDiagnosticHandler quiet(from.base->getContext(),
                                [](Diagnostic &) { return success(); });
  candidate.module = applyToClone(reduction, from, candidate.chunk);
  if (!candidate.module)
    llvm::report_fatal_error("a candidate could not be built again", false);
}
