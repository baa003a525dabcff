//===- SymbolIndexBench.cpp - Building and asking the index -----*- C++ -*-===//
//
// Building the index is one walk over the IR that visits every attribute and
// type nested in the operations' attributes, result types and block argument
// types. Its cheapest equivalent is the same walk recording nothing: a plain
// recursion over the immediate sub-elements ("bare walk"). A second baseline
// makes the same walk through a fresh AttrTypeWalker per walked value,
// recording nothing, which shows how much of the cost is the walker itself.
//
// Run bench/micro-ratios.sh for the ratios.
//
//===----------------------------------------------------------------------===//

#include "BenchIR.h"

#include "mlir/IR/AttrTypeSubElements.h"
#include "mlir/IR/SymbolTable.h"
#include "reduce/ReductionUtils.h"

#include "benchmark/benchmark.h"

#include <map>

using namespace mlir;
using namespace kelvo;

namespace {
/// One generated module per size, built on first use and kept for the run:
/// the benchmarks only read it.
struct SharedModules {
  std::unique_ptr<MLIRContext> ctx = bench::makeBenchContext();
  std::map<size_t, OwningOpRef<ModuleOp>> bySize;

  ModuleOp get(size_t numOps) {
    OwningOpRef<ModuleOp> &module = bySize[numOps];
    if (!module)
      module = bench::buildReferenceModule(*ctx, numOps);
    return *module;
  }
};
} // namespace

static ModuleOp getReferenceModule(size_t numOps) {
  static SharedModules modules;
  return modules.get(numOps);
}

static size_t countOps(ModuleOp module) {
  size_t count = 0;
  module->walk([&](Operation *) { ++count; });
  return count;
}

/// Visits every operation and, for each, the values that the index walks:
/// attribute values, result types, block argument types.
template <typename WalkValue>
static void walkIndexedValues(Operation *root, WalkValue &&walkValue) {
  root->walk<WalkOrder::PostOrder>([&](Operation *op) {
    for (NamedAttribute attr : op->getAttrDictionary())
      walkValue(attr.getValue());
    for (Type type : op->getResultTypes())
      walkValue(type);
    for (Region &region : op->getRegions())
      for (Block &block : region)
        for (BlockArgument arg : block.getArguments())
          walkValue(arg.getType());
  });
}

/// Reaches every attribute and type nested in `element`, nested ones first,
/// and counts the attributes: the least that a reference walk must do.
template <typename T> static void walkBare(T element, size_t &attributes) {
  element.walkImmediateSubElements(
      [&](Attribute attr) { walkBare(attr, attributes); },
      [&](Type type) { walkBare(type, attributes); });
  if constexpr (std::is_same_v<T, Attribute>)
    ++attributes;
}

static void setSizeCounters(benchmark::State &state, size_t numOps) {
  state.SetComplexityN(int64_t(numOps));
  state.SetItemsProcessed(int64_t(state.iterations() * numOps));
  state.counters["ns_per_op"] = benchmark::Counter(
      double(numOps) * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                 benchmark::Counter::kInvert);
}

//===----------------------------------------------------------------------===//
// Construction
//===----------------------------------------------------------------------===//

static void BM_SymbolIndexBuild(benchmark::State &state) {
  ModuleOp module = getReferenceModule(size_t(state.range(0)));
  for (auto _ : state) {
    reduce::InnerSymbolUses index(module);
    benchmark::DoNotOptimize(&index);
  }
  setSizeCounters(state, countOps(module));
}

static void BM_SymbolIndexBareWalk(benchmark::State &state) {
  ModuleOp module = getReferenceModule(size_t(state.range(0)));
  for (auto _ : state) {
    size_t attributes = 0;
    walkIndexedValues(module,
                      [&](auto element) { walkBare(element, attributes); });
    benchmark::DoNotOptimize(attributes);
  }
  setSizeCounters(state, countOps(module));
}

static void BM_SymbolIndexWalkerPerValue(benchmark::State &state) {
  ModuleOp module = getReferenceModule(size_t(state.range(0)));
  for (auto _ : state) {
    size_t attributes = 0;
    walkIndexedValues(module, [&](auto element) {
      AttrTypeWalker walker;
      walker.addWalk([&](Attribute) {
        ++attributes;
        return WalkResult::advance();
      });
      walker.walk<WalkOrder::PostOrder>(element);
    });
    benchmark::DoNotOptimize(attributes);
  }
  setSizeCounters(state, countOps(module));
}

#define KELVO_SIZES ->Arg(10000)->Arg(100000)->Arg(1000000)
BENCHMARK(BM_SymbolIndexBuild)
KELVO_SIZES->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SymbolIndexBareWalk)
KELVO_SIZES->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SymbolIndexWalkerPerValue)
KELVO_SIZES->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
#undef KELVO_SIZES

//===----------------------------------------------------------------------===//
// Queries
//===----------------------------------------------------------------------===//

static std::vector<Operation *> collectOps(ModuleOp module) {
  std::vector<Operation *> ops;
  module->walk([&](Operation *op) { ops.push_back(op); });
  return ops;
}

/// `hasRef` of every operation of the module, against an index of it.
static void BM_SymbolIndexHasRef(benchmark::State &state) {
  ModuleOp module = getReferenceModule(size_t(state.range(0)));
  reduce::InnerSymbolUses index(module);
  std::vector<Operation *> ops = collectOps(module);
  size_t referenced = 0;
  for (auto _ : state)
    for (Operation *op : ops)
      referenced += index.hasRef(op);
  benchmark::DoNotOptimize(referenced);
  setSizeCounters(state, ops.size());
  state.counters["referenced"] =
      double(referenced) / double(state.iterations());
}

/// The one lookup that every `hasRef` makes at least: the "sym_name" of the
/// operation.
static void BM_SymbolIndexSymNameLookup(benchmark::State &state) {
  ModuleOp module = getReferenceModule(size_t(state.range(0)));
  std::vector<Operation *> ops = collectOps(module);
  size_t named = 0;
  for (auto _ : state)
    for (Operation *op : ops)
      named += bool(op->getAttr(SymbolTable::getSymbolAttrName()));
  benchmark::DoNotOptimize(named);
  setSizeCounters(state, ops.size());
}

BENCHMARK(BM_SymbolIndexHasRef)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymbolIndexSymNameLookup)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
