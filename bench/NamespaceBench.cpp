//===- NamespaceBench.cpp - Cost of unique name allocation ------*- C++ -*-===//
//
// Each base keeps its own counter, so N requests for one popular base cost
// O(N), not O(N^2): their rate stays within a small constant factor of the
// rate of N distinct insertions, the baseline below, at every size. (Both
// slow down per item as the map outgrows the caches.)
//
//===----------------------------------------------------------------------===//

#include "support/Namespace.h"

#include "benchmark/benchmark.h"

#include <string>
#include <vector>

using namespace kelvo;

/// N requests for the same base: "x", "x_0", "x_1", ...
static void BM_NewNamePopularBase(benchmark::State &state) {
  for (auto _ : state) {
    Namespace ns;
    for (int64_t i = 0; i < state.range(0); ++i)
      benchmark::DoNotOptimize(ns.newName("x").data());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NewNamePopularBase)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

/// N distinct names, each free when asked for.
static void BM_NewNameDistinct(benchmark::State &state) {
  std::vector<std::string> names;
  for (int64_t i = 0; i < state.range(0); ++i)
    names.push_back("name" + std::to_string(i));
  for (auto _ : state) {
    Namespace ns;
    for (const std::string &name : names)
      benchmark::DoNotOptimize(ns.newName(name).data());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NewNameDistinct)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);
