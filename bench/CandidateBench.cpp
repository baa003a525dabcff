//===- CandidateBench.cpp - Cost of one candidate of a search ---*- C++ -*-===//
//
// A candidate of a full-size module must cost little more than the least
// work any reducer does for one: a clone, a verify and a print of the
// module. The candidate builder also applies the chunk, hashes the printed
// bytes, looks them up among the verdicts and writes the candidate file.
// Both run on the same call tree of functions, 10^4 to 10^6 operations, one
// constant replaced by zero per candidate.
//
// Run bench/micro-ratios.sh for the ratios.
//
//===----------------------------------------------------------------------===//

#include "common/ReductionCatalog.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Parser/Parser.h"
#include "reduce/Tester.h"
#include "reducer/CandidateBuilder.h"
#include "reducer/ModuleClone.h"
#include "reductions/Reductions.h"
#include "llvm/Support/raw_ostream.h"

#include "benchmark/benchmark.h"

#include <map>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

namespace {

/// The context, the reductions and the parsed call tree of one size.
struct CallTree {
  MLIRContext context;
  ReducePatternSet patterns;
  OwningOpRef<ModuleOp> module;
};

/// Returns the text of about `numOps` operations: functions of twenty
/// "arith" operations, each calling the two after it in a binary tree.
std::string callTreeText(size_t numOps) {
  size_t functions = std::max<size_t>(1, numOps / 24);
  std::string text;
  llvm::raw_string_ostream os(text);
  for (size_t f = 0; f < functions; ++f) {
    os << "func.func " << (f ? "private " : "") << "@f" << f
       << "(%a: i32) -> i32 {\n  %v0 = arith.constant " << f << " : i32\n";
    for (unsigned i = 1; i < 20; ++i)
      os << "  %v" << i << " = arith." << (i % 2 ? "addi" : "muli") << " %v"
         << i - 1 << ", %a : i32\n";
    os << "  %r = arith.xori %v19, %a : i32\n";
    std::string last = "%r";
    for (size_t child : {2 * f + 1, 2 * f + 2}) {
      if (child >= functions)
        continue;
      os << "  %c" << child << " = func.call @f" << child << "(" << last
         << ") : (i32) -> i32\n";
      last = "%c" + std::to_string(child);
    }
    os << "  return " << last << " : i32\n}\n";
  }
  return text;
}

CallTree &getCallTree(size_t numOps) {
  static std::map<size_t, std::unique_ptr<CallTree>> trees;
  std::unique_ptr<CallTree> &tree = trees[numOps];
  if (!tree) {
    tree = std::make_unique<CallTree>();
    DialectRegistry registry;
    reductions::registerToolDialects(registry);
    tree->context.appendDialectRegistry(registry);
    tree->context.loadAllAvailableDialects();
    reductions::populateAllReductions(&tree->context, tree->patterns,
                                      std::nullopt);
    tree->module =
        parseSourceString<ModuleOp>(callTreeText(numOps), &tree->context);
  }
  return *tree;
}

Reduction &getReduction(ReducePatternSet &patterns, llvm::StringRef name) {
  if (Reduction *found = findReduction(patterns, name))
    return *found;
  llvm::report_fatal_error("no reduction named " + name);
}

} // namespace

static void BM_CloneVerifyPrint(benchmark::State &state) {
  CallTree &tree = getCallTree(state.range(0));
  for (auto _ : state) {
    OwningOpRef<ModuleOp> clone(cast<ModuleOp>(tree.module->clone()));
    bool valid = succeeded(verify(*clone));
    std::string bytes;
    llvm::raw_string_ostream os(bytes);
    clone->print(os, OpPrintingFlags().assumeVerified());
    benchmark::DoNotOptimize(valid);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_CloneVerifyPrint)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// The parts of a candidate's cost, apart: what the main thread does (the
/// clone, and the chunk's rewrite) and what a worker may do (verify, print).
static void BM_Clone(benchmark::State &state) {
  CallTree &tree = getCallTree(state.range(0));
  for (auto _ : state) {
    OwningOpRef<ModuleOp> clone(cast<ModuleOp>(tree.module->clone()));
    benchmark::DoNotOptimize(clone.get());
  }
}
BENCHMARK(BM_Clone)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The clone a candidate starts from and its erasure, the top-level
/// operations shared out among the context's threads.
static void BM_CloneModule(benchmark::State &state) {
  CallTree &tree = getCallTree(state.range(0));
  for (auto _ : state) {
    OwningOpRef<ModuleOp> clone = cloneModule(*tree.module);
    benchmark::DoNotOptimize(clone.get());
    eraseModule(clone);
  }
}
BENCHMARK(BM_CloneModule)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

static void BM_Verify(benchmark::State &state) {
  CallTree &tree = getCallTree(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(succeeded(verify(*tree.module)));
}
BENCHMARK(BM_Verify)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

static void BM_Print(benchmark::State &state) {
  CallTree &tree = getCallTree(state.range(0));
  for (auto _ : state) {
    std::string bytes;
    llvm::raw_string_ostream os(bytes);
    tree.module->print(os, OpPrintingFlags().assumeVerified());
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_Print)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_BuildCandidate(benchmark::State &state) {
  CallTree &tree = getCallTree(state.range(0));
  Reduction &reduction = getReduction(tree.patterns, "replace-with-zero");
  Tester tester("/nonexistent", {}, false, false);
  VerdictCache cache;
  CandidateBuilder builder(tester, cache, CandidateFormat::Text,
                           /*abortOnInvalid=*/true);
  SearchState search;
  search.base.module = *tree.module;
  reduction.beforeReduction(search.base.module);
  search.matches = collectMatches(reduction, search.base.module);
  search.base.key.size = ~uint64_t(0);
  // The last match: a result deep in the module, as most chunks are.
  Chunk chunk{search.matches.size() - 1, search.matches.size()};
  ReductionStats stat{"replace-with-zero"};
  for (auto _ : state) {
    std::unique_ptr<Candidate> candidate = builder.build(
        reduction, search, chunk, stat, /*repeatUntilUnchanged=*/false);
    if (candidate->stage == Candidate::Stage::Rejected || !candidate->testCase)
      state.SkipWithError("the candidate was not written");
    benchmark::DoNotOptimize(candidate.get());
  }
}
BENCHMARK(BM_BuildCandidate)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
