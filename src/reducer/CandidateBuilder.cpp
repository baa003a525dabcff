//===- CandidateBuilder.cpp - Building one candidate of a search ----------===//

#include "reducer/CandidateBuilder.h"
#include "reducer/ModuleClone.h"
#include "reducer/SameIR.h"

#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/OperationSupport.h"
#include "mlir/IR/Verifier.h"
#include "llvm/Support/ErrorHandling.h"
#include "llvm/Support/Threading.h"
#include "llvm/Support/raw_ostream.h"

#include <chrono>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

bool Candidate::poll(VerdictCache &cache, std::chrono::milliseconds timeout) {
  if (awaitingJob || rendering.valid())
    return false;
  if (!pending.valid())
    return true;
  if (!isReady(pending, timeout))
    return false;
  verdict = pending.get();
  pending = {};
  if (!verdict->isNone())
    cache.record(key, *verdict);
  return true;
}

namespace {
/// Keeps the diagnostics of a candidate from the user: rejected candidates
/// are routine, and their diagnostics only matter when invalid IR is to be
/// reported.
///
/// A worker's capture takes only what its own thread emits, since the
/// handlers of every thread are asked, the latest first.
class DiagnosticCapture : public ScopedDiagnosticHandler {
public:
  DiagnosticCapture(MLIRContext *context, std::string &into,
                    bool onlyThisThread = false)
      : ScopedDiagnosticHandler(
            context, [&into, onlyThisThread,
                      thread = llvm::get_threadid()](Diagnostic &d) {
              if (onlyThisThread && llvm::get_threadid() != thread)
                return failure();
              llvm::raw_string_ostream os(into);
              os << d.getLocation() << ": " << d << "\n";
              return success();
            }) {}
};
} // namespace

/// Returns fingerprints of `module` that change whenever it does: of the
/// module alone and of each separable top-level operation, taken on the
/// context's threads, or else of the whole module.
static std::vector<OperationFingerPrint> fingerprintModule(ModuleOp module) {
  std::vector<Operation *> ops = getSeparableTopLevelOps(module);
  if (ops.empty())
    return {OperationFingerPrint(module)};
  std::vector<OperationFingerPrint> prints(
      ops.size() + 1, OperationFingerPrint(module, /*includeNested=*/false));
  forEachSeparableOp(
      ops, [&](size_t i) { prints[i + 1] = OperationFingerPrint(ops[i]); });
  return prints;
}

/// Applies `chosen` to `module` again until a run leaves it as it was, or
/// `maxRuns` more runs have been made; a pass that keeps changing the module
/// (two rewrites undoing each other) must not hold the search up forever.
static LogicalResult applyUntilUnchanged(Reduction &reduction, ModuleOp module,
                                         ArrayRef<Match> chosen) {
  constexpr unsigned maxRuns = 32;
  std::vector<OperationFingerPrint> before = fingerprintModule(module);
  for (unsigned run = 0; run < maxRuns; ++run) {
    if (failed(applyMatches(reduction, module, chosen)))
      return failure();
    std::vector<OperationFingerPrint> after = fingerprintModule(module);
    if (after == before)
      return success();
    before = std::move(after);
  }
  return success();
}

/// Clones the module of `from` and applies `chunk` of its matches, again
/// until the clone stops changing with `repeatUntilUnchanged`.
static OwningOpRef<ModuleOp> applyToClone(Reduction &reduction,
                                          const SearchState &from, Chunk chunk,
                                          bool repeatUntilUnchanged) {
  OwningOpRef<ModuleOp> clone = cloneModule(from.base);
  ArrayRef<Match> chosen =
      ArrayRef(from.matches).slice(chunk.begin, chunk.size());
  if (failed(applyMatches(reduction, *clone, chosen)) ||
      (repeatUntilUnchanged &&
       failed(applyUntilUnchanged(reduction, *clone, chosen))))
    return nullptr;
  return clone;
}

CandidateBuilder::CandidateBuilder(const Tester &tester, Judge &judge,
                                   VerdictCache &cache, CandidateFormat format,
                                   bool abortOnInvalid, unsigned renderThreads)
    : tester(tester), judge(judge), cache(cache), format(format),
      abortOnInvalid(abortOnInvalid) {
  // Invalid IR is reported with the diagnostics of its own candidate, which
  // a worker's verifier would mix with those of others.
  if (renderThreads && !abortOnInvalid)
    workers = std::make_unique<llvm::StdThreadPool>(
        llvm::hardware_concurrency(renderThreads));
}

CandidateBuilder::~CandidateBuilder() {
  if (workers)
    workers->wait();
}

Candidate::~Candidate() {
  if (rendering.valid())
    verified = rendering.get().valid;
  dropModule();
}

void Candidate::dropModule() {
  // What does not verify may use values across its top-level operations,
  // which the threads that erase them would then share.
  if (verified)
    eraseModule(module);
  else
    module = nullptr;
  bytes.reset();
}

std::unique_ptr<Candidate>
CandidateBuilder::build(Reduction &reduction, const SearchState &from,
                        Chunk chunk, ReductionStats &stat,
                        bool repeatUntilUnchanged, bool startNow,
                        bool inBackground) {
  auto start = std::chrono::steady_clock::now();
  auto candidate = std::make_unique<Candidate>();
  candidate->chunk = chunk;
  candidate->repeatUntilUnchanged = repeatUntilUnchanged;
  ++stat.candidates;
  MLIRContext *context = from.base->getContext();
  std::string diagnostics;
  {
    DiagnosticCapture capture(context, diagnostics);
    candidate->module =
        applyToClone(reduction, from, chunk, repeatUntilUnchanged);
  }
  if (!candidate->module) {
    candidate->rejected = true;
  } else if (leftUnchanged(from, chunk, *candidate->module)) {
    // As its base, which verified.
    candidate->verified = true;
    candidate->rejected = true;
  } else {
    // Ruled out before it is verified: the verifier still counts it as
    // invalid where it is, but its bytes are never wanted.
    bool wantBytes =
        !(reduction.isMonotoneErasure() && !reduction.acceptSizeIncrease() &&
          ruleOut(from, *candidate));
    if (inBackground && workers && context->isMultithreadingEnabled())
      startRendering(*candidate, wantBytes, std::move(diagnostics));
    else
      submitRendered(reduction, from, *candidate, stat,
                     inspect(*candidate->module, wantBytes,
                             std::move(diagnostics), /*onWorker=*/false),
                     startNow);
  }
  buildSeconds +=
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  ++builds;
  return candidate;
}

void CandidateBuilder::startRendering(Candidate &candidate, bool wantBytes,
                                      std::string diagnostics) {
  ModuleOp module = *candidate.module;
  if (!quietWhileRendering)
    // What the building thread emits goes on to its own handlers.
    quietWhileRendering.emplace(
        module->getContext(),
        [this, builder = llvm::get_threadid()](Diagnostic &) {
          return success(renderingNow.load() != 0 &&
                         llvm::get_threadid() != builder);
        });
  ++renderingNow;
  // The pool's own futures are deferred, which cannot be waited on for a
  // while.
  auto promise = std::make_shared<std::promise<Rendering>>();
  candidate.rendering = promise->get_future();
  workers->async([this, module, wantBytes, promise,
                  diagnostics = std::move(diagnostics)]() mutable {
    Rendering rendering =
        inspect(module, wantBytes, std::move(diagnostics), /*onWorker=*/true);
    --renderingNow;
    promise->set_value(std::move(rendering));
  });
}

bool CandidateBuilder::leftUnchanged(const SearchState &from, Chunk chunk,
                                     ModuleOp clone) const {
  // Only a rewrite of the whole module is likely to change nothing, and
  // only the printed text is sure to follow the IR alone: bytecode keeps
  // the order of uses, which a clone may not.
  return format == CandidateFormat::Text && chunk.size() == 1 &&
         from.matches[chunk.begin].opIndex == 0 && isSameIR(from.base, clone);
}

bool CandidateBuilder::finishRendering(Reduction &reduction,
                                       const SearchState &from,
                                       Candidate &candidate,
                                       ReductionStats &stat,
                                       std::chrono::milliseconds timeout) {
  if (!candidate.rendering.valid())
    return true;
  if (!isReady(candidate.rendering, timeout))
    return false;
  // Leaves the future without a state: the candidate is rendered.
  Rendering rendering = candidate.rendering.get();
  submitRendered(reduction, from, candidate, stat, std::move(rendering),
                 /*startNow=*/false);
  if (candidate.dropOnceRendered)
    candidate.dropModule();
  return true;
}

Rendering CandidateBuilder::inspect(ModuleOp module, bool wantBytes,
                                    std::string diagnostics,
                                    bool onWorker) const {
  Rendering rendering;
  rendering.diagnostics = std::move(diagnostics);
  {
    DiagnosticCapture capture(module->getContext(), rendering.diagnostics,
                              /*onlyThisThread=*/onWorker);
    rendering.valid = succeeded(verify(module, /*verifyRecursively=*/true));
  }
  if (rendering.valid && wantBytes) {
    std::string bytes;
    if (succeeded(render(module, bytes))) {
      rendering.key = fingerprintBytes(bytes);
      rendering.bytes = std::move(bytes);
    }
  }
  return rendering;
}

bool CandidateBuilder::ruleOut(const SearchState &from, Candidate &candidate) {
  SymbolNameSet remaining = ErasureMemory::topLevelSymbols(*candidate.module);
  if (!from.erasures.rulesOut(remaining)) {
    candidate.erased = ErasureMemory::erasedFrom(from.base, remaining);
    return false;
  }
  return true;
}

void CandidateBuilder::submitRendered(Reduction &reduction,
                                      const SearchState &from,
                                      Candidate &candidate,
                                      ReductionStats &stat, Rendering rendering,
                                      bool startNow) {
  candidate.verified = rendering.valid;
  if (!rendering.valid) {
    ++stat.invalid;
    if (abortOnInvalid)
      llvm::report_fatal_error(llvm::Twine("reduction '") + stat.name +
                                   "' produced invalid IR:\n" +
                                   rendering.diagnostics,
                               false);
    candidate.rejected = true;
    return;
  }
  // Ruled out, or the writer failed: a rejected candidate is never
  // rendered. One print gives the fingerprint, the candidate file and, on a
  // keep, the output.
  if (!rendering.bytes) {
    candidate.rejected = true;
    return;
  }
  std::string &bytes = candidate.bytes.emplace(std::move(*rendering.bytes));
  candidate.key = rendering.key;
  // A candidate that prints as its module changed nothing; one that is no
  // smaller is not worth a test, and the summary says so.
  if (candidate.key == from.baseKey) {
    candidate.rejected = true;
    return;
  }
  if (candidate.key.size >= from.baseKey.size &&
      !reduction.acceptSizeIncrease()) {
    ++stat.notSmaller;
    candidate.rejected = true;
    return;
  }
  ++stat.judged;
  if (answerFromCache(candidate))
    return;
  // Written here, on the building thread; only the test runs on a worker.
  // The file outlives the bytes, which may be dropped while the job is
  // awaited.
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
  // The output must be the bytes that were judged.
  if (!(fingerprintBytes(*candidate.bytes) == candidate.key))
    llvm::report_fatal_error("a candidate built again differs from the one "
                             "that was judged",
                             false);
}

void CandidateBuilder::rebuild(Reduction &reduction, const SearchState &from,
                               Candidate &candidate) {
  ScopedDiagnosticHandler quiet(from.base->getContext(),
                                [](Diagnostic &) { return success(); });
  candidate.module = applyToClone(reduction, from, candidate.chunk,
                                  candidate.repeatUntilUnchanged);
  if (!candidate.module)
    llvm::report_fatal_error("a candidate could not be built again", false);
  // It verified before; a module that does not could refer to values across
  // its top-level operations, which the threads that clone and erase it
  // would then share.
  if (failed(verify(*candidate.module)))
    llvm::report_fatal_error("a candidate built again does not verify", false);
}
