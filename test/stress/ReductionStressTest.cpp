//===- ReductionStressTest.cpp - Every reduction on random modules --------===//
//
// The stress test proper, and the main of the stress binary. Without
// options it runs the budget that CI affords under the sanitizers; longer
// runs and replays take options after the gtest ones:
//
//   KelvoStressTests --gtest_filter='ReductionStress.*' --seeds 2000
//       --max-ops 100000
//   KelvoStressTests --gtest_filter='ReductionStress.*' --seed 417
//       --max-ops 3000
//
// (each command on one line).
//
// A fault names its seed and the kelvo-modgen command that writes the
// module it started from, which is how a fault becomes a lit test.
//
//===----------------------------------------------------------------------===//

#include "StressHarness.h"

#include "llvm/Support/CommandLine.h"
#include "llvm/Support/Format.h"
#include "llvm/Support/raw_ostream.h"

#include "gtest/gtest.h"

#include <chrono>

using namespace kelvo::stress;
namespace cl = llvm::cl;

static cl::opt<uint64_t> firstSeed("first-seed", cl::desc("First seed to run"),
                                   cl::init(1));
// The budget CI runs: measured on two cores, it takes about 70 s in the
// sanitizer build and 30 s in the normal one.
static cl::opt<uint64_t> seedCount("seeds", cl::desc("Seeds to run"),
                                   cl::init(300));
static cl::opt<uint64_t>
    replaySeed("seed", cl::desc("Run this one seed (replays a fault)"),
               cl::init(0));
static cl::opt<uint64_t>
    maxOps("max-ops", cl::desc("Largest module to generate, in operations"),
           cl::init(4000));
static cl::opt<unsigned> rounds("rounds",
                                cl::desc("Rounds over the reductions per seed"),
                                cl::init(2));
static cl::opt<unsigned> trials("trials",
                                cl::desc("Candidates per reduction and round"),
                                cl::init(3));
static cl::opt<bool> verbose("verbose", cl::desc("Print figures per seed"));
static cl::opt<unsigned> hangSeconds(
    "hang-seconds",
    cl::desc("Report a hang when one step runs this long (0: never)"),
    cl::init(300));
static cl::opt<std::string>
    snapshot("snapshot",
             cl::desc("Write the module each step starts from to this file"),
             cl::value_desc("file"));

/// Prints the figures of a run, as docs/reliability.md quotes them.
static void printStats(const StressStats &stats, double seconds) {
  llvm::outs() << llvm::format(
      "stress: %llu seeds, %llu operations generated, %llu steps (%llu kept, "
      "%llu failed rewrites, %llu invalid), %llu erasures reported, %lld "
      "operations removed by kept steps, %llu faults, %llu known hangs "
      "skipped, %.1f s\n",
      (unsigned long long)stats.seeds,
      (unsigned long long)stats.operationsGenerated,
      (unsigned long long)stats.steps, (unsigned long long)stats.keptSteps,
      (unsigned long long)stats.failedRewrites,
      (unsigned long long)stats.invalidCandidates,
      (unsigned long long)stats.hookErasures,
      (long long)stats.operationsRemoved, (unsigned long long)stats.faults,
      (unsigned long long)stats.knownHangsSkipped, seconds);
  llvm::outs().flush();
}

TEST(ReductionStress, EveryReductionOnGeneratedModules) {
  StressOptions options;
  options.maxOps = maxOps;
  options.rounds = rounds;
  options.trials = trials;
  options.snapshotPath = snapshot;
  uint64_t begin = replaySeed ? uint64_t(replaySeed) : uint64_t(firstSeed);
  uint64_t count = replaySeed ? 1 : uint64_t(seedCount);

  StressStats total;
  auto start = std::chrono::steady_clock::now();
  for (uint64_t seed = begin; seed < begin + count; ++seed) {
    StressStats stats = runSeed(seed, options, [&](const Fault &fault) {
      ADD_FAILURE() << fault.message << "\n(replay with --seed " << seed
                    << " --max-ops " << maxOps << ")";
    });
    if (verbose)
      printStats(stats, 0);
    total.add(stats);
  }
  printStats(total, std::chrono::duration<double>(
                        std::chrono::steady_clock::now() - start)
                        .count());
}

#if defined(__SANITIZE_ADDRESS__)
/// LLVM's BumpPtrAllocator poisons its slabs when its header is compiled
/// with AddressSanitizer, and unpoisons what it hands out; libMLIR, built
/// without, hands out memory from the same slabs and never unpoisons it.
/// Instrumented code here then reads attributes and types that libMLIR made
/// and sees "use-after-poison". Manual poisoning is off for this binary;
/// freed memory is still caught, which is what the stress test is for.
extern "C" const char *__asan_default_options() {
  return "allow_user_poisoning=0";
}
#endif

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  cl::ParseCommandLineOptions(argc, argv,
                              "Stress test of kelvo-reduce's reductions\n");
  installCrashContextPrinter();
  startHangWatchdog(hangSeconds);
  return RUN_ALL_TESTS();
}
