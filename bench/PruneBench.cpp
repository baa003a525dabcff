//===- PruneBench.cpp - Cost of pruning unused operations -------*- C++ -*-===//
//
// `pruneUnusedOps` against the cheapest way to erase the same operations:
// erasing them directly, users first, from a list made while building. Both
// run on a thread with a small stack, so a recursion proportional to the
// depth of the graph would crash instead of being measured; the time per
// operation at growing sizes shows whether the cost is linear.
//
// Run bench/micro-ratios.sh for the ratios.
//
//===----------------------------------------------------------------------===//

#include "BenchIR.h"

#include "reduce/Reduction.h"
#include "reduce/ReductionUtils.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/Support/thread.h"

#include "benchmark/benchmark.h"

#include <cmath>

using namespace mlir;
using namespace kelvo;

namespace {
/// A reduction that only lends `pruneUnusedOps` its erase hook.
class PruneOnly : public Reduction {
public:
  std::string getName() const override { return "bench-prune"; }
};
} // namespace

/// Far below what a recursion over a million operations would need.
static constexpr unsigned kSmallStackBytes = 256 * 1024;

/// Runs `work` to completion on a thread with a small stack.
static void runOnSmallStack(llvm::function_ref<void()> work) {
  llvm::thread worker(std::optional<unsigned>(kSmallStackBytes),
                      [work] { work(); });
  worker.join();
}

using InputBuilder = bench::PruneInput (*)(MLIRContext &, size_t);

/// Prunes from the root of a fresh input per iteration; building and
/// destroying the inputs are not timed.
static void runPrune(benchmark::State &state, InputBuilder buildInput,
                     size_t size, bool direct) {
  std::unique_ptr<MLIRContext> ctx = bench::makeBenchContext();
  PruneOnly reduction;
  int64_t erased = 0;
  reduction.opErasedHook = [&](Operation *) { ++erased; };
  size_t numOps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::PruneInput input = buildInput(*ctx, size);
    numOps = input.eraseOrder.size();
    state.ResumeTiming();
    if (direct)
      runOnSmallStack([&] {
        for (Operation *op : input.eraseOrder)
          op->erase();
      });
    else
      runOnSmallStack([&] { reduce::pruneUnusedOps(input.root, reduction); });
    state.PauseTiming();
    input.module = nullptr;
    state.ResumeTiming();
  }
  if (!direct && erased != int64_t(numOps) * state.iterations())
    state.SkipWithError("pruneUnusedOps left operations behind");
  state.SetComplexityN(int64_t(numOps));
  state.SetItemsProcessed(int64_t(state.iterations() * numOps));
  state.counters["ns_per_op"] = benchmark::Counter(
      double(numOps) * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                 benchmark::Counter::kInvert);
}

static void BM_PruneChain(benchmark::State &state) {
  runPrune(state, bench::buildChain, size_t(state.range(0)), false);
}
static void BM_PruneChainDirect(benchmark::State &state) {
  runPrune(state, bench::buildChain, size_t(state.range(0)), true);
}

/// Two levels of `sqrt(n)` operands each: about n leaves in total.
static size_t fanInFor(int64_t numLeaves) {
  return size_t(std::lround(std::sqrt(double(numLeaves))));
}
static void BM_PruneFanIn(benchmark::State &state) {
  runPrune(state, bench::buildFanInTree, fanInFor(state.range(0)), false);
}
static void BM_PruneFanInDirect(benchmark::State &state) {
  runPrune(state, bench::buildFanInTree, fanInFor(state.range(0)), true);
}

static void BM_PruneSharedProducer(benchmark::State &state) {
  runPrune(state, bench::buildSharedProducer, size_t(state.range(0)), false);
}
static void BM_PruneSharedProducerDirect(benchmark::State &state) {
  runPrune(state, bench::buildSharedProducer, size_t(state.range(0)), true);
}

#define KELVO_PRUNE(name)                                                      \
  BENCHMARK(name)                                                              \
      ->Arg(10000)                                                             \
      ->Arg(100000)                                                            \
      ->Arg(1000000)                                                           \
      ->Unit(benchmark::kMillisecond)                                          \
      ->UseRealTime()                                                          \
      ->Complexity(benchmark::oN)
KELVO_PRUNE(BM_PruneChain);
KELVO_PRUNE(BM_PruneChainDirect);
KELVO_PRUNE(BM_PruneFanIn);
KELVO_PRUNE(BM_PruneFanInDirect);
KELVO_PRUNE(BM_PruneSharedProducer);
KELVO_PRUNE(BM_PruneSharedProducerDirect);
#undef KELVO_PRUNE
