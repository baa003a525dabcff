//===- CandidateBuilder.cpp - Building one candidate of a search ----------===//

#include "reducer/CandidateBuilder.h"

#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/OperationSupport.h"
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

/// Applies `chosen` to `module` again until a run leaves it as it was, or
/// `maxRuns` more runs have been made; a pass that keeps changing the module
/// (two rewrites undoing each other) must not hold the search up forever.
static LogicalResult applyUntilUnchanged(Reduction &reduction, ModuleOp module,
                                         ArrayRef<Match> chosen) {
  constexpr unsigned maxRuns = 32;
  OperationFingerPrint before(module);
  for (unsigned run = 0; run < maxRuns; ++run) {
    if (failed(applyMatches(reduction, module, chosen)))
      return failure();
    OperationFingerPrint after(module);
    if (after == before)
      return success();
    before = after;
  }
  return success();
}

/// Clones the module of `from` and applies `chunk` of its matches, again
/// until the clone stops changing with `repeatUntilUnchanged`.
static OwningOpRef<ModuleOp> applyToClone(Reduction &reduction,
                                          const SearchState &from, Chunk chunk,
                                          bool repeatUntilUnchanged) {
  OwningOpRef<ModuleOp> clone(cast<ModuleOp>(from.base->clone()));
  ArrayRef<Match> chosen =
      ArrayRef(from.matches).slice(chunk.begin, chunk.size());
  if (failed(applyMatches(reduction, *clone, chosen)) ||
      (repeatUntilUnchanged &&
       failed(applyUntilUnchanged(reduction, *clone, chosen))))
    return nullptr;
  return clone;
}

std::unique_ptr<Candidate>
CandidateBuilder::build(Reduction &reduction, const SearchState &from,
                        Chunk chunk, ReductionStats &stat,
                        bool repeatUntilUnchanged, bool startNow) {
  auto start = std::chrono::steady_clock::now();
  auto candidate = std::make_unique<Candidate>();
  candidate->chunk = chunk;
  candidate->repeatUntilUnchanged = repeatUntilUnchanged;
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
    candidate->module =
        applyToClone(reduction, from, chunk, repeatUntilUnchanged);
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
  if (!candidate->rejected &&
      !(reduction.isMonotoneErasure() && !reduction.acceptSizeIncrease() &&
        ruleOut(from, *candidate)))
    renderAndSubmit(reduction, from, *candidate, stat, startNow);
  buildSeconds +=
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  ++builds;
  return candidate;
}

bool CandidateBuilder::ruleOut(const SearchState &from, Candidate &candidate) {
  SymbolNameSet remaining = ErasureMemory::topLevelSymbols(*candidate.module);
  if (!from.erasures.rulesOut(remaining)) {
    candidate.erased = ErasureMemory::erasedFrom(from.base, remaining);
    return false;
  }
  // Settled without its bytes: a rejected candidate is never rendered.
  candidate.rejected = true;
  return true;
}

void CandidateBuilder::renderAndSubmit(Reduction &reduction,
                                       const SearchState &from,
                                       Candidate &candidate,
                                       ReductionStats &stat, bool startNow) {
  // One print gives the fingerprint, the candidate file and, on a keep, the
  // output; the module verified just before.
  std::string &bytes = candidate.bytes.emplace();
  if (failed(render(*candidate.module, bytes))) {
    candidate.rejected = true;
    return;
  }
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

LogicalResult CandidateBuilder::render(ModuleOp module,
                                       std::string &bytes) const {
  llvm::raw_string_ostream os(bytes);
  // Only modules that verified are rendered.
  return writeCandidate(module, os, format == CandidateFormat::Bytecode,
                        /*assumeVerified=*/true);
}

void CandidateBuilder::rerender(Candidate &candidate) {
  // Rendered once before, so the writer succeeds again.
  (void)render(*candidate.module, candidate.bytes.emplace());
  assert(fingerprintBytes(*candidate.bytes) == candidate.key &&
         "a candidate rendered again differs");
}

void CandidateBuilder::rebuild(Reduction &reduction, const SearchState &from,
                               Candidate &candidate) {
  ScopedDiagnosticHandler quiet(from.base->getContext(),
                                [](Diagnostic &) { return success(); });
  candidate.module = applyToClone(reduction, from, candidate.chunk,
                                  candidate.repeatUntilUnchanged);
  if (!candidate.module)
    llvm::report_fatal_error("a candidate could not be built again", false);
}
