//===- SymbolPrunerBench.cpp - Cost of matching unused symbols --*- C++ -*-===//
//
// "unused-symbol-pruner" is asked to match every operation of a module, so
// its `match` must cost the same whatever the operation holds. Each run
// matches one unreferenced symbol whose body holds a chain of 1 to 10^5
// operations, each using the result of the one before it; the time per
// match at growing sizes shows whether the cost depends on the body.
//
// Run bench/micro-ratios.sh for the ratios.
//
//===----------------------------------------------------------------------===//

#include "BenchIR.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinTypes.h"
#include "reduce/GenericReductions.h"
#include "reduce/Reduction.h"

#include "benchmark/benchmark.h"

using namespace mlir;
using namespace kelvo;

/// Builds a module holding one symbol, "bench.func" @holder, whose body is a
/// chain of `numNested` operations; nothing refers to the symbol.
static OwningOpRef<ModuleOp> buildHolder(MLIRContext &ctx, size_t numNested,
                                         Operation *&holder) {
  Location loc = UnknownLoc::get(&ctx);
  OwningOpRef<ModuleOp> module = ModuleOp::create(loc);
  OpBuilder builder(&ctx);
  builder.setInsertionPointToEnd(module->getBody());
  OperationState holderState(loc, "bench.func");
  holderState.addAttribute("sym_name", builder.getStringAttr("holder"));
  holderState.addRegion();
  holder = builder.create(holderState);

  Block *body = new Block();
  holder->getRegion(0).push_back(body);
  builder.setInsertionPointToEnd(body);
  Type i32 = builder.getI32Type();
  Value previous = body->addArgument(i32, loc);
  for (size_t i = 0; i < numNested; ++i) {
    OperationState state(loc, "bench.op");
    state.addOperands(previous);
    state.addTypes(i32);
    previous = builder.create(state)->getResult(0);
  }
  return module;
}

static void BM_UnusedSymbolPrunerMatch(benchmark::State &state) {
  std::unique_ptr<MLIRContext> ctx = bench::makeBenchContext();
  ReducePatternSet patterns;
  populateGenericReducePatterns(ctx.get(), patterns);
  patterns.filter([](const Reduction &reduction) {
    return reduction.getName() == "unused-symbol-pruner";
  });
  Reduction &pruner = patterns[0];

  Operation *holder = nullptr;
  OwningOpRef<ModuleOp> module =
      buildHolder(*ctx, size_t(state.range(0)), holder);
  pruner.beforeReduction(*module);
  for (auto _ : state)
    benchmark::DoNotOptimize(pruner.match(holder));
  if (pruner.match(holder) != 1)
    state.SkipWithError("the unreferenced symbol does not match");
}
BENCHMARK(BM_UnusedSymbolPrunerMatch)
    ->Arg(1)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kNanosecond);
