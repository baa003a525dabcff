//===- CandidateBuilder.cpp - Building one candidate of a search ----------===//

#include "reducer/CandidateBuilder.h"
#include "reducer/CrashGuard.h"
#include "reducer/ModuleClone.h"
#include "reducer/ModulePrinter.h"
#include "reducer/SameIR.h"

#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/OperationSupport.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Parser/Parser.h"
#include "llvm/Support/Threading.h"
#include "llvm/Support/raw_ostream.h"

#include <chrono>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

namespace {
/// Keeps the diagnostics of a candidate from the user: rejected candidates
/// are routine, and their diagnostics only matter when invalid IR is to be
/// reported.
///
/// A worker's capture takes only what its own thread emits, since the
/// handlers of every thread are asked, the latest first. It keeps the first
/// `keptBytes` of what comes: a candidate invalid in a million places needs
/// no million lines to tell it.
class DiagnosticCapture : public ScopedDiagnosticHandler {
public:
  static constexpr size_t keptBytes = 16 * 1024;

  DiagnosticCapture(MLIRContext *context, std::string &into,
                    bool onlyThisThread = false)
      : ScopedDiagnosticHandler(
            context, [&into, onlyThisThread,
                      thread = llvm::get_threadid()](Diagnostic &d) {
              if (onlyThisThread && llvm::get_threadid() != thread)
                return failure();
              if (into.size() >= keptBytes)
                return success();
              llvm::raw_string_ostream os(into);
              os << d.getLocation() << ": " << d << "\n";
              os.flush();
              if (into.size() >= keptBytes) {
                into.resize(keptBytes);
                into += "\n... (the other diagnostics are not shown)\n";
              }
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
/// `converged` tells whether the last run left it as it was.
static LogicalResult applyUntilUnchanged(Reduction &reduction, ModuleOp module,
                                         ArrayRef<Match> chosen,
                                         bool &converged) {
  constexpr unsigned maxRuns = 32;
  converged = false;
  std::vector<OperationFingerPrint> before = fingerprintModule(module);
  for (unsigned run = 0; run < maxRuns; ++run) {
    if (failed(applyMatches(reduction, module, chosen)))
      return failure();
    std::vector<OperationFingerPrint> after = fingerprintModule(module);
    if (after == before) {
      converged = true;
      return success();
    }
    before = std::move(after);
  }
  return success();
}

/// Applies `chosen` to `module`, then, with `repeatUntilUnchanged`, again
/// until it stops changing, where `converged` tells whether it did; returns
/// whether every rewrite succeeded.
static bool applyChosen(Reduction &reduction, ModuleOp module,
                        ArrayRef<Match> chosen, bool repeatUntilUnchanged,
                        bool &converged) {
  converged = false;
  return succeeded(applyMatches(reduction, module, chosen)) &&
         (!repeatUntilUnchanged ||
          succeeded(applyUntilUnchanged(reduction, module, chosen, converged)));
}

/// Clones the module of `from` and applies `chunk` of its matches, again
/// until the clone stops changing with `repeatUntilUnchanged`, where
/// `converged` tells whether it did. A rewrite that crashes (a pass that
/// aborts, one that runs out of stack) gives no clone, and `crash` says what
/// ended it.
static OwningOpRef<ModuleOp>
applyToClone(Reduction &reduction, ErasurePlan *plan, const SearchState &from,
             Chunk chunk, bool repeatUntilUnchanged, bool &converged,
             std::optional<std::string> &crash) {
  ArrayRef<Match> chosen =
      ArrayRef(from.matches).slice(chunk.begin, chunk.size());
  // Where the reduction tells what its matches erase, only the rest is
  // cloned: at a million operations a candidate that erases half of them
  // would clone and erase half a million.
  OwningOpRef<ModuleOp> clone;
  SmallVector<uint64_t> ids;
  if (plan && !repeatUntilUnchanged &&
      llvm::all_of(chosen,
                   [](const Match &match) { return match.opIndex == 0; })) {
    for (const Match &match : chosen)
      ids.push_back(match.id);
    ModuleOp base = from.base.module;
    llvm::BitVector erased(base.getBody()->getOperations().size());
    plan->markErased(ids, erased);
    clone = cloneModuleWithout(base, erased);
  }
  if (!clone) {
    plan = nullptr;
    clone = cloneModule(from.base.module);
  }
  bool applied = false;
  crash = runGuarded([&] {
    if (plan) {
      applied = succeeded(plan->applyToClone(*clone, ids));
      return;
    }
    applied =
        applyChosen(reduction, *clone, chosen, repeatUntilUnchanged, converged);
  });
  if (crash) {
    // Left as the crash left it: freeing it could crash again.
    (void)clone.release();
    return nullptr;
  }
  if (!applied)
    return nullptr;
  return clone;
}

/// Applies `chunk` of the matches of `from` to `module`, its own module, as
/// `applyToClone` applies it to a clone; `unchanged` tells whether that left
/// the module as it was. A rewrite that crashes leaves the module to the
/// crash.
static OwningOpRef<ModuleOp> applyInPlace(Reduction &reduction,
                                          OwningOpRef<ModuleOp> module,
                                          const SearchState &from, Chunk chunk,
                                          bool repeatUntilUnchanged,
                                          bool &converged, bool &unchanged,
                                          std::optional<std::string> &crash) {
  ArrayRef<Match> chosen =
      ArrayRef(from.matches).slice(chunk.begin, chunk.size());
  std::vector<OperationFingerPrint> before = fingerprintModule(*module);
  bool applied = false;
  crash = runGuarded([&] {
    applied = applyChosen(reduction, *module, chosen, repeatUntilUnchanged,
                          converged);
  });
  if (crash) {
    (void)module.release();
    return nullptr;
  }
  if (!applied)
    return nullptr;
  unchanged = fingerprintModule(*module) == before;
  return module;
}

/// Returns the message that ends a run whose reduction `name` crashed.
static std::string describeCrash(llvm::StringRef name, llvm::StringRef crash) {
  return ("the reduction '" + name + "' crashed on a candidate (" + crash +
          "); the result is the best module found before")
      .str();
}

CandidateBuilder::CandidateBuilder(const Tester &tester, VerdictCache &cache,
                                   CandidateFormat format, bool abortOnInvalid,
                                   unsigned renderThreads,
                                   std::string candidateFolder)
    : tester(tester), cache(cache), format(format),
      abortOnInvalid(abortOnInvalid),
      candidateFolder(std::move(candidateFolder)) {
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

std::unique_ptr<Candidate>
CandidateBuilder::build(Reduction &reduction, const SearchState &from,
                        Chunk chunk, ReductionStats &stat,
                        bool repeatUntilUnchanged, bool inBackground,
                        ModuleVersion *inPlaceOf) {
  auto start = std::chrono::steady_clock::now();
  auto candidate = std::make_unique<Candidate>();
  candidate->chunk = chunk;
  candidate->pipeline = pipeline;
  candidate->repeatUntilUnchanged = repeatUntilUnchanged;
  ++stat.candidates;
  MLIRContext *context = from.base.module->getContext();
  std::string diagnostics;
  OwningOpRef<ModuleOp> clone;
  std::optional<std::string> crash;
  bool unchanged = false;
  {
    DiagnosticCapture capture(context, diagnostics);
    if (inPlaceOf)
      clone = applyInPlace(reduction, inPlaceOf->takeModule(), from, chunk,
                           repeatUntilUnchanged, candidate->converged,
                           unchanged, crash);
    else
      clone = applyToClone(reduction, getPlan(reduction), from, chunk,
                           repeatUntilUnchanged, candidate->converged, crash);
  }
  if (crash)
    fail(describeCrash(stat.name, *crash));
  if (!clone) {
    candidate->stage = Candidate::Stage::Rejected;
  } else if (inPlaceOf && unchanged) {
    // As it was, so it is the module of `from` again.
    inPlaceOf->setModule(std::move(clone), /*verified=*/true);
    candidate->stage = Candidate::Stage::Rejected;
  } else if (!inPlaceOf && leftUnchanged(from, chunk, *clone)) {
    // As its base, which verified.
    candidate->version = ModuleVersion(std::move(clone), /*verified=*/true);
    candidate->stage = Candidate::Stage::Rejected;
  } else {
    candidate->version = ModuleVersion(std::move(clone), /*verified=*/false);
    // Ruled out before it is verified: the verifier still counts it as
    // invalid where it is, but its bytes are never wanted.
    bool wantBytes =
        !(reduction.isMonotoneErasure() && !reduction.acceptSizeIncrease() &&
          ruleOut(from, *candidate));
    if (inBackground && workers && context->isMultithreadingEnabled())
      startRendering(*candidate, wantBytes, std::move(diagnostics),
                     from.base.key.size);
    else
      takeRendered(reduction, from, *candidate, stat,
                   inspect(candidate->version.getModule(), wantBytes,
                           std::move(diagnostics), /*onWorker=*/false,
                           from.base.key.size));
  }
  buildSeconds +=
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  ++builds;
  return candidate;
}

void CandidateBuilder::startRendering(Candidate &candidate, bool wantBytes,
                                      std::string diagnostics,
                                      uint64_t sizeHint) {
  ModuleOp module = candidate.version.getModule();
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
  candidate.stage = Candidate::Stage::Rendering;
  workers->async([this, module, wantBytes, promise, sizeHint,
                  diagnostics = std::move(diagnostics)]() mutable {
    Rendering rendering = inspect(module, wantBytes, std::move(diagnostics),
                                  /*onWorker=*/true, sizeHint);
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
         from.matches[chunk.begin].opIndex == 0 &&
         isSameIR(from.base.module, clone);
}

bool CandidateBuilder::finishRendering(Reduction &reduction,
                                       const SearchState &from,
                                       Candidate &candidate,
                                       ReductionStats &stat,
                                       std::chrono::milliseconds timeout) {
  if (!candidate.isRendering())
    return true;
  if (!isReady(candidate.rendering, timeout))
    return false;
  // Leaves the future without a state: the candidate is rendered.
  Rendering rendering = candidate.rendering.get();
  takeRendered(reduction, from, candidate, stat, std::move(rendering));
  if (candidate.dropOnceRendered)
    candidate.version.drop();
  return true;
}

Rendering CandidateBuilder::inspect(ModuleOp module, bool wantBytes,
                                    std::string diagnostics, bool onWorker,
                                    uint64_t sizeHint) const {
  Rendering rendering;
  rendering.diagnostics = std::move(diagnostics);
  {
    DiagnosticCapture capture(module->getContext(), rendering.diagnostics,
                              /*onlyThisThread=*/onWorker);
    rendering.valid = succeeded(verify(module, /*verifyRecursively=*/true));
  }
  if (rendering.valid && wantBytes) {
    std::string bytes;
    if (succeeded(render(module, bytes, sizeHint))) {
      rendering.key = fingerprintBytes(bytes);
      rendering.bytes = std::move(bytes);
    }
  }
  return rendering;
}

bool CandidateBuilder::ruleOut(const SearchState &from, Candidate &candidate) {
  SymbolNameSet remaining =
      ErasureMemory::topLevelSymbols(candidate.version.getModule());
  if (!from.erasures.rulesOut(remaining)) {
    candidate.erased = ErasureMemory::erasedFrom(from.base.module, remaining);
    return false;
  }
  return true;
}

void CandidateBuilder::takeRendered(Reduction &reduction,
                                    const SearchState &from,
                                    Candidate &candidate, ReductionStats &stat,
                                    Rendering rendering) {
  candidate.version.setVerified(rendering.valid);
  candidate.stage = Candidate::Stage::Rejected;
  if (!rendering.valid) {
    ++stat.invalid;
    if (abortOnInvalid)
      fail("reduction '" + stat.name + "' produced invalid IR:\n" +
           rendering.diagnostics);
    return;
  }
  // Ruled out, or the writer failed: a rejected candidate is never
  // rendered. One print gives the fingerprint, the candidate file and, on a
  // keep, the output.
  if (!rendering.bytes)
    return;
  candidate.version.setBytes(std::move(*rendering.bytes), rendering.key);
  const ContentKey &key = candidate.version.getKey();
  // A candidate that prints as its module changed nothing; one that is no
  // smaller is not worth a test, and the summary says so.
  if (key == from.base.key)
    return;
  if (key.size >= from.base.key.size && !reduction.acceptSizeIncrease()) {
    ++stat.notSmaller;
    return;
  }
  ++stat.judged;
  if (candidate.answerFrom(cache))
    return;
  // Written here, on the building thread; only the test runs on a worker.
  // The file outlives the bytes, which may be dropped while the job is
  // awaited.
  llvm::Expected<TestCase> testCase =
      writeFile(tester, candidate.version.getBytes());
  if (!testCase) {
    fail(llvm::toString(testCase.takeError()));
    return;
  }
  candidate.testCase.emplace(std::move(*testCase));
  candidate.stage = Candidate::Stage::AwaitingJob;
}

llvm::Expected<TestCase> CandidateBuilder::writeFile(const Tester &writer,
                                                     StringRef bytes) const {
  llvm::Expected<TestCase> testCase = writer.getRendered(bytes);
  if (!testCase)
    return llvm::createStringError("cannot create a candidate in " +
                                   candidateFolder + ": " +
                                   llvm::toString(testCase.takeError()));
  return testCase;
}

void CandidateBuilder::fail(std::string message) {
  if (!failureReason)
    failureReason = std::move(message);
}

LogicalResult CandidateBuilder::render(ModuleOp module, std::string &bytes,
                                       uint64_t sizeHint) const {
  // Only modules that verified are rendered.
  return renderModule(module, format, printByTopLevelOp, bytes, sizeHint);
}

llvm::Error CandidateBuilder::readBack(ModuleVersion &version,
                                       MLIRContext *context) {
  std::string diagnostics;
  OwningOpRef<ModuleOp> module;
  {
    DiagnosticCapture capture(context, diagnostics);
    // Parsed on this thread, which has the stack that the input's parse had.
    module = parseSourceString<ModuleOp>(
        version.getBytes(), ParserConfig(context), "the best module");
  }
  std::string rendered;
  if (module && succeeded(render(*module, rendered, version.getKey().size)) &&
      fingerprintBytes(rendered) == version.getKey()) {
    version.setModule(std::move(module), /*verified=*/true);
    return llvm::Error::success();
  }
  fail("the best module, read back from its text after a rewrite in place, "
       "does not read as it was printed" +
       (diagnostics.empty() ? std::string() : ":\n" + diagnostics));
  return llvm::createStringError(*failureReason);
}

LogicalResult CandidateBuilder::rerender(Candidate &candidate) {
  ContentKey judged = candidate.version.getKey();
  // The output must be the bytes that were judged; the writer succeeded on
  // them before.
  if (succeeded(candidate.version.render(format, printByTopLevelOp)) &&
      candidate.version.getKey() == judged)
    return success();
  fail("a candidate built again differs from the one that was judged");
  return failure();
}

LogicalResult CandidateBuilder::rebuild(Reduction &reduction,
                                        const SearchState &from,
                                        Candidate &candidate) {
  ScopedDiagnosticHandler quiet(from.base.module->getContext(),
                                [](Diagnostic &) { return success(); });
  std::optional<std::string> crash;
  OwningOpRef<ModuleOp> clone =
      applyToClone(reduction, getPlan(reduction), from, candidate.chunk,
                   candidate.repeatUntilUnchanged, candidate.converged, crash);
  if (crash) {
    fail(describeCrash(reduction.getName(), *crash));
    return failure();
  }
  if (!clone) {
    fail("a candidate could not be built again");
    return failure();
  }
  // It verified before; a module that does not could refer to values across
  // its top-level operations, which the threads that clone and erase it
  // would then share.
  if (failed(verify(*clone))) {
    fail("a candidate built again does not verify");
    return failure();
  }
  candidate.version.setModule(std::move(clone), /*verified=*/true);
  return success();
}
