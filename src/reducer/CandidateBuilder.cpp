//===- CandidateBuilder.cpp - Building one candidate of a search ----------===//

#include "reducer/CandidateBuilder.h"

#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/OperationSupport.h"
#include "llvm/Support/ErrorHandling.h"
#include "llvm/Support/raw_ostream.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

bool Candidate::poll(VerdictCache &cache, std::chrono::milliseconds timeout) {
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

std::unique_ptr<Candidate> CandidateBuilder::build(Reduction &reduction,
                                                   const SearchState &from,
                                                   Chunk chunk,
                                                   ReductionStats &stat,
                                                   bool repeatUntilUnchanged) {
  auto candidate = std::make_unique<Candidate>();
  ++stat.candidates;
  MLIRContext *context = from.base->getContext();
  std::string diagnostics;
  // Rejected candidates are routine; their diagnostics only matter when
  // invalid IR is to be reported.
  ScopedDiagnosticHandler quiet(context, [&](Diagnostic &diag) {
    llvm::raw_string_ostream os(diagnostics);
    os << diag.getLocation() << ": " << diag << "\n";
    return success();
  });

  candidate->module = OwningOpRef<ModuleOp>(cast<ModuleOp>(from.base->clone()));
  ArrayRef<Match> chosen =
      ArrayRef(from.matches).slice(chunk.begin, chunk.size());
  if (failed(applyMatches(reduction, *candidate->module, chosen)) ||
      (repeatUntilUnchanged &&
       failed(applyUntilUnchanged(reduction, *candidate->module, chosen)))) {
    candidate->rejected = true;
    return candidate;
  }
  candidate->testCase.emplace(tester.get(*candidate->module));
  if (!candidate->testCase->isValid()) {
    ++stat.invalid;
    if (abortOnInvalid)
      llvm::report_fatal_error(llvm::Twine("reduction '") + stat.name +
                                   "' produced invalid IR:\n" + diagnostics,
                               false);
    candidate->rejected = true;
    return candidate;
  }
  // Printed once, without verifying again what just verified.
  auto bytes = std::make_shared<std::string>();
  {
    llvm::raw_string_ostream os(*bytes);
    if (failed(writeCandidate(*candidate->module, os,
                              format == CandidateFormat::Bytecode,
                              /*assumeVerified=*/true))) {
      candidate->rejected = true;
      return candidate;
    }
  }
  candidate->bytes = std::move(bytes);
  candidate->key = fingerprint(*candidate->bytes);
  if (candidate->key == from.baseKey ||
      (candidate->key.size >= from.baseKey.size &&
       !reduction.acceptSizeIncrease())) {
    candidate->rejected = true;
    return candidate;
  }
  if (std::optional<bool> known = cache.lookup(candidate->key)) {
    candidate->verdict = Verdict::of(*known);
    return candidate;
  }
  // The same bytes built on another guess wait for the same judgement.
  if (std::optional<std::shared_future<Verdict>> running =
          cache.lookupPending(candidate->key)) {
    candidate->pending = *running;
    return candidate;
  }
  // Written here, on the main thread; only the test runs on a worker.
  candidate->testCase->setPrinted(candidate->bytes);
  candidate->testCase->ensureFileOnDisk();
  candidate->pending = judge.submit(*candidate->testCase);
  cache.addPending(candidate->key, candidate->pending);
  ++stat.tests;
  return candidate;
}
