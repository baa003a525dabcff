//===- CandidateBuilder.cpp - Building one candidate of a search -*- C++
//-*-===//

#include "reducer/CandidateBuilder.h"

#include "mlir/IR/Diagnostics.h"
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

std::unique_ptr<Candidate> CandidateBuilder::build(Reduction &reduction,
                                                   const SearchState &from,
                                                   Chunk chunk,
                                                   ReductionStats &stat) {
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
  if (failed(applyMatches(
          reduction, *candidate->module,
          ArrayRef(from.matches).slice(chunk.begin, chunk.size())))) {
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
  candidate->key = fingerprint(*candidate->module, format);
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
  candidate->testCase->ensureFileOnDisk();
  candidate->pending = judge.submit(*candidate->testCase);
  cache.addPending(candidate->key, candidate->pending);
  ++stat.tests;
  return candidate;
}
