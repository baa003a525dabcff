//===- ReducerTest.cpp - The reduction loop with a fake judge -------------===//
//
// The loop speculates, judging candidates ahead on both outcomes of the
// candidates before them, but its result must be the one of judging one
// candidate at a time. A fake judge answers from a random table indexed by
// the candidate's bytes, finishing its judgements in a random order, and
// records what it was asked.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "reducer/Reducer.h"
#include "reductions/Reductions.h"

#include "mlir/IR/DialectRegistry.h"
#include "llvm/ADT/Hashing.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/raw_ostream.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::test;

namespace {

/// Returns a judge for the property test: a table of random verdicts
/// indexed by a hash of the candidate's bytes, about one candidate in three
/// interesting, the input always. Its tests run on threads, and later ones
/// may finish first. One whose tests are `slow` makes speculating pay; one
/// that does not makes the reducer judge one candidate after another. A
/// `silent` one gives no verdict on any candidate but the input.
std::unique_ptr<FakeJudge> makeRandomJudge(unsigned jobs, uint64_t seed,
                                           std::string input, bool slow = true,
                                           bool silent = false) {
  auto judge = std::make_unique<FakeJudge>(
      [=](StringRef content) {
        if (content == input)
          return Verdict::of(true);
        if (silent)
          return Verdict::none("the fake judge is silent");
        return Verdict::of(llvm::hash_combine(seed, content) % 3 == 0);
      },
      jobs);
  judge->runOnThreads([](StringRef content) {
    return std::chrono::milliseconds(llvm::hash_value(content) % 3);
  });
  judge->secondsPerTest = slow ? 10 : 0;
  return judge;
}

/// Returns a judge that finds every candidate interesting, one at a time.
FakeJudge acceptingJudge() {
  return FakeJudge([](StringRef) { return Verdict::of(true); });
}

/// Functions that call each other, with arithmetic that the value
/// reductions can cut in many ways.
std::string makeModule(unsigned functions) {
  std::string text;
  llvm::raw_string_ostream os(text);
  for (unsigned f = 0; f < functions; ++f) {
    os << "func.func @f" << f << "(%a: i32, %b: i32) -> i32 {\n"
       << "  %0 = arith.addi %a, %b : i32\n"
       << "  %1 = arith.muli %0, %a : i32\n"
       << "  %2 = arith.subi %1, %b : i32\n";
    if (f)
      os << "  %3 = func.call @f" << f - 1 << "(%2, %a) : (i32, i32) -> i32\n";
    else
      os << "  %3 = arith.xori %2, %a : i32\n";
    os << "  %4 = arith.ori %3, %0 : i32\n"
       << "  return %4 : i32\n}\n";
  }
  return text;
}

class ReducerTest : public IRTest {
protected:
  ReducerTest() {
    DialectRegistry registry;
    reductions::registerToolDialects(registry);
    context.appendDialectRegistry(registry);
    context.loadAllAvailableDialects();
    reductions::populateAllReductions(&context, patterns, std::nullopt, {},
                                      &shared);
  }

  /// Reduces `source` with `judge`, letting candidates built ahead hold
  /// `heldOps` operations, rendering those on modules of `backgroundBytes`
  /// or more on workers and taking modules of `largeBytes` or more for
  /// large ones; returns the result as text, or the error's message. The output
  /// file must hold the best module at the end, even when the run fails.
  std::string
  reduce(llvm::StringRef source, FakeJudge &judge,
         uint64_t heldOps = ReducerOptions().speculationOpBudget,
         uint64_t backgroundBytes = ReducerOptions().backgroundRenderBytes,
         uint64_t largeBytes = ReducerOptions().largeModuleBytes) {
    OwningOpRef<ModuleOp> module = parse(source);
    if (!module)
      return "<parse error>";
    ReducerOptions options;
    options.unsafeOnBackwardUses = reductions::getUnsafeOnBackwardUses();
    // As the tool runs them: a rebuilt candidate of cse repeats it too.
    options.repeatUntilUnchanged = reductions::getRepeatUntilUnchanged();
    options.sparesUnknownTerminators =
        reductions::getSparesUnknownTerminators();
    options.speculationOpBudget = heldOps;
    options.backgroundRenderBytes = backgroundBytes;
    options.rewritesInPlace = reductions::getRunsPass();
    options.largeModuleBytes = largeBytes;
    options.symbolErasures = &shared;
    llvm::SmallString<128> folder;
    EXPECT_FALSE(llvm::sys::fs::createUniqueDirectory("reducer-test", folder));
    options.outputPath = (folder + "/out.mlir").str();
    Reducer reducer(patterns, tester, judge, options, quietProgress);
    if (llvm::Error error = reducer.setInput(std::move(module)))
      return llvm::toString(std::move(error));
    llvm::Expected<ReduceOutcome> outcome = reducer.run();
    std::string best = print(reducer.getBest());
    auto output = llvm::MemoryBuffer::getFile(options.outputPath);
    EXPECT_TRUE(output && (*output)->getBuffer() == best)
        << "the output is not the best module";
    llvm::sys::fs::remove(options.outputPath);
    llvm::sys::fs::remove(folder);
    if (!outcome)
      return "error: " + llvm::toString(outcome.takeError());
    return best;
  }

  /// Reduces `source` with `set` and `judge` to the end and returns the
  /// reducer, which holds the result; fails the test and returns null when
  /// the input does not parse or the run fails.
  std::unique_ptr<Reducer> runToEnd(ReducePatternSet &set, Judge &judge,
                                    llvm::StringRef source,
                                    ReducerOptions options = {}) {
    OwningOpRef<ModuleOp> module = parse(source);
    if (!module) {
      ADD_FAILURE() << "the input does not parse";
      return nullptr;
    }
    auto reducer =
        std::make_unique<Reducer>(set, tester, judge, options, quietProgress);
    if (llvm::Error error = reducer->setInput(std::move(module))) {
      ADD_FAILURE() << llvm::toString(std::move(error));
      return nullptr;
    }
    llvm::Expected<ReduceOutcome> outcome = reducer->run();
    if (!outcome) {
      ADD_FAILURE() << llvm::toString(outcome.takeError());
      return nullptr;
    }
    return reducer;
  }

  /// Returns `source` as the reducer writes it, which the judge sees.
  std::string written(llvm::StringRef source) {
    OwningOpRef<ModuleOp> module = parse(source);
    return print(*module);
  }

  /// What the runs of `reduce` share with the pattern set's reductions.
  SymbolErasures shared;
  ReducePatternSet patterns;
  Progress quietProgress{llvm::nulls(), /*quiet=*/true};
  /// Writes the candidates; its script never runs.
  Tester tester{"/nonexistent", {}, false, false};
};

TEST_F(ReducerTest, AnyNumberOfJobsGivesTheResultOfOne) {
  std::string source = makeModule(4);
  std::string input = written(source);
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::unique_ptr<FakeJudge> sequential =
        makeRandomJudge(1, seed, input, /*slow=*/false);
    std::string expected = reduce(source, *sequential);
    EXPECT_NE(expected, input) << "nothing was kept";
    EXPECT_EQ(sequential->countRepeats(), 0u);
    // A budget of one operation drops every candidate built ahead once it
    // is written, so that a kept one is built again; workers render every
    // candidate built ahead, or none, as the module is small; where every
    // module is large, the passes run on the best module itself, which is
    // read back when they are rejected, and nothing is built ahead beside
    // a search's front.
    struct Setting {
      uint64_t heldOps;
      uint64_t backgroundBytes;
      uint64_t largeBytes = ReducerOptions().largeModuleBytes;
    } settings[] = {
        {ReducerOptions().speculationOpBudget, 0},
        {ReducerOptions().speculationOpBudget,
         ReducerOptions().backgroundRenderBytes},
        {1, 0},
        {ReducerOptions().speculationOpBudget, 0, 0},
    };
    for (Setting setting : settings) {
      // With one job, the next candidate is built while a test runs.
      for (unsigned jobs : {1u, 2u, 3u, 8u, 15u}) {
        SCOPED_TRACE("-j " + std::to_string(jobs) + ", " +
                     std::to_string(setting.heldOps) + " operations held, " +
                     std::to_string(setting.backgroundBytes) +
                     " bytes to render in the background, " +
                     std::to_string(setting.largeBytes) +
                     " bytes to rewrite in place");
        std::unique_ptr<FakeJudge> many = makeRandomJudge(jobs, seed, input);
        EXPECT_EQ(reduce(source, *many, setting.heldOps,
                         setting.backgroundBytes, setting.largeBytes),
                  expected);
        EXPECT_EQ(many->countRepeats(), 0u) << "judged the same bytes twice";
      }
    }
  }
}

TEST_F(ReducerTest, NoVerdictStopsTheRunWithTheJudgesReason) {
  std::string source = makeModule(2);
  for (unsigned jobs : {1u, 4u}) {
    std::unique_ptr<FakeJudge> judge =
        makeRandomJudge(jobs, 1, written(source), /*slow=*/true,
                        /*silent=*/true);
    EXPECT_EQ(reduce(source, *judge), "error: the fake judge is silent");
  }
}

TEST_F(ReducerTest, WithoutReductionsTheInputIsTheResult) {
  // With a job to spare and a slow test of the input, candidates are looked
  // for beside it, among no reductions at all.
  std::string source = makeModule(1);
  ReducePatternSet none;
  FakeJudge judge([](StringRef) { return Verdict::of(true); }, /*jobs=*/2);
  judge.runOnThreads([](StringRef) { return std::chrono::milliseconds(50); });
  std::unique_ptr<Reducer> reducer = runToEnd(none, judge, source);
  ASSERT_TRUE(reducer);
  EXPECT_EQ(print(reducer->getBest()), written(source));
  EXPECT_EQ(judge.getStarted(), 1u);
}

TEST_F(ReducerTest, PipelineAndModuleRoundsTakeTurnsUntilNeitherChanges) {
  // The behaviour needs a subtraction; it needs cse while the module
  // multiplies, and an exclusive or while the pipeline runs sccp. The first
  // pipeline round drops sccp, which frees the module of its exclusive or;
  // the module rounds drop the multiplication, which frees the pipeline of
  // cse in a second pipeline round.
  std::string source = makeModule(2);
  auto decide = [](StringRef bytes, std::optional<StringRef> pipeline) {
    if (!pipeline)
      return Verdict::none("a test was given no pipeline");
    bool interesting =
        bytes.contains("arith.subi") &&
        (pipeline->contains("cse") || !bytes.contains("arith.muli")) &&
        (!pipeline->contains("sccp") || bytes.contains("arith.xori"));
    return Verdict::of(interesting);
  };
  ReducerOptions options;
  options.pipeline = *PassPipeline::parse(
      "builtin.module(sccp,func.func(cse,canonicalize{max-iterations=2}),"
      "symbol-dce)");
  std::optional<std::string> expected;
  for (unsigned jobs : {1u, 4u}) {
    SCOPED_TRACE("-j " + std::to_string(jobs));
    FakeJudge judge(FakeJudge::PipelineDecision(decide), jobs);
    if (jobs > 1)
      judge.runOnThreads();
    std::unique_ptr<Reducer> reducer =
        runToEnd(patterns, judge, source, options);
    ASSERT_TRUE(reducer);
    std::string best = print(reducer->getBest());
    EXPECT_TRUE(StringRef(best).contains("arith.subi"));
    EXPECT_FALSE(StringRef(best).contains("arith.muli"));
    EXPECT_FALSE(StringRef(best).contains("arith.xori"));
    ASSERT_TRUE(reducer->getPipeline());
    EXPECT_EQ(reducer->getPipeline()->str(), "builtin.module()");
    const RunSummary &summary = reducer->getSummary();
    EXPECT_EQ(summary.initialPasses, 4u);
    EXPECT_EQ(summary.finalPasses, 0u);
    EXPECT_EQ(summary.pipelineRounds, 2u);
    // The round before the module's dropped all but cse, the one after
    // them cse.
    std::string beforeModule, afterModule;
    for (const KeptChange &change : reducer->getHistory())
      if (StringRef(change.reduction).starts_with("pipeline-"))
        (change.round == 0 ? beforeModule : afterModule) = *change.pipeline;
    EXPECT_EQ(beforeModule, "builtin.module(func.func(cse))");
    EXPECT_EQ(afterModule, "builtin.module()");
    if (jobs == 1) {
      EXPECT_EQ(judge.countRepeats(), 0u);
    }
    if (!expected)
      expected = best;
    EXPECT_EQ(best, *expected);
  }
}

/// Erases one unused operation named `opName` per rewrite of the module, as
/// a pass that each run improves a little would.
template <const char *opName> class EraseOne : public Reduction {
public:
  uint64_t match(Operation *op) override { return isa<ModuleOp>(op) ? 1 : 0; }
  LogicalResult rewrite(Operation *op) override {
    Operation *found = nullptr;
    op->walk([&](Operation *nested) {
      if (!found && nested->getName().getStringRef() == opName &&
          nested->use_empty())
        found = nested;
    });
    if (found)
      found->erase();
    return success();
  }
  std::string getName() const override {
    return std::string("erase-one-") + opName;
  }
};
constexpr char addOp[] = "arith.addi";
constexpr char mulOp[] = "arith.muli";
using EraseOneAdd = EraseOne<addOp>;
using EraseOneMul = EraseOne<mulOp>;
constexpr char subOp[] = "arith.subi";
using EraseOneSub = EraseOne<subOp>;

TEST_F(ReducerTest, RepeatsAPassOnOneCandidateUntilItChangesNothing) {
  constexpr llvm::StringLiteral adds = R"mlir(
    func.func @f(%a: i32) {
      %0 = arith.addi %a, %a : i32
      %1 = arith.addi %a, %a : i32
      %2 = arith.addi %a, %a : i32
      %3 = arith.addi %a, %a : i32
      return
    }
  )mlir";
  // With many functions before it, the module's changes are looked for one
  // function at a time, on several threads. In place, the rewrite runs on
  // the best module itself, as it does on a large one.
  struct Case {
    bool repeat;
    unsigned functionsBefore;
    bool inPlace = false;
  };
  for (auto [repeat, functionsBefore, inPlace] :
       {Case{false, 0}, Case{true, 0}, Case{true, 100}, Case{false, 0, true},
        Case{true, 100, true}}) {
    SCOPED_TRACE(repeat ? "repeated" : "once per candidate");
    SCOPED_TRACE(functionsBefore);
    SCOPED_TRACE(inPlace ? "in place" : "on a clone");
    std::string before;
    for (unsigned i = 0; i < functionsBefore; ++i)
      before += "func.func private @g" + std::to_string(i) + "() { return }\n";
    ReducePatternSet one;
    one.add<EraseOneAdd, 1>();
    ReducerOptions options;
    if (repeat)
      options.repeatUntilUnchanged = {"erase-one-arith.addi"};
    if (inPlace) {
      options.rewritesInPlace = {"erase-one-arith.addi"};
      options.largeModuleBytes = 0;
    }
    FakeJudge judge = acceptingJudge();
    std::unique_ptr<Reducer> reducer =
        runToEnd(one, judge, before + adds.str(), options);
    ASSERT_TRUE(reducer);
    EXPECT_EQ(print(reducer->getBest()),
              written(before + "func.func @f(%a: i32) { return }"));
    // Without the repeat every run is a candidate and a test of its own;
    // with it one candidate holds all four, and none is built on what it
    // kept, where a run would change nothing. Each way the next round tries
    // once more, in vain and with no test. The input's test comes first.
    EXPECT_EQ(reducer->getStats()[0].kept, repeat ? 1u : 4u);
    EXPECT_EQ(reducer->getStats()[0].candidates, repeat ? 2u : 6u);
    EXPECT_EQ(judge.getStarted(), 1 + (repeat ? 1u : 4u));
  }
}

/// Holds the test of the first candidate, or with `gateInput` the input's,
/// until a later one is submitted whose candidate `opens`, or for ten seconds
/// at most. Finds every candidate interesting, and the input as
/// `inputInteresting` says. Tests run on `jobs` threads and claim to be slow,
/// which makes judging ahead pay.
class Gate {
public:
  Gate(
      unsigned jobs, std::string input,
      std::function<bool(StringRef)> opens = [](StringRef) { return true; })
      : input(std::move(input)), opens(std::move(opens)),
        judge([this](StringRef content) { return decide(content); }, jobs) {
    judge.runOnThreads();
    judge.secondsPerTest = 10;
    judge.onSubmit = [this](StringRef content) { submitted(content); };
  }

  /// Whether a test that opens the gate started while the gated one ran.
  bool openedWhileGated = false;
  /// Holds the input's test rather than the first candidate's.
  bool gateInput = false;
  bool inputInteresting = true;

private:
  std::string input;
  std::function<bool(StringRef)> opens;
  std::mutex mutex;
  std::condition_variable opened;
  /// The content of the test held, once one is.
  std::optional<std::string> gated;
  bool gateOpen = false;

public:
  FakeJudge judge;

private:
  void submitted(StringRef content) {
    bool isInput = content == input;
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (!gated && (gateInput ? isInput : !isInput))
        gated = content.str();
      else
        gateOpen |= gated && !isInput && opens(content);
    }
    opened.notify_all();
  }

  Verdict decide(StringRef content) {
    std::unique_lock<std::mutex> lock(mutex);
    if (gated && content == *gated)
      openedWhileGated = opened.wait_for(lock, std::chrono::seconds(10),
                                         [&] { return gateOpen; });
    return Verdict::of(content != input || inputInteresting);
  }
};

/// A function with one addition and one multiplication.
constexpr const char *addAndMul = R"mlir(
  func.func @f(%a: i32) {
    %0 = arith.addi %a, %a : i32
    %1 = arith.muli %a, %a : i32
    return
  }
)mlir";
/// Adds two reductions of one candidate each: the first erases the
/// addition, the second the multiplication.
void addEraseAddThenMul(ReducePatternSet &set) {
  set.add<EraseOneAdd, 2>();
  set.add<EraseOneMul, 1>();
  set.sortByBenefit();
}

TEST_F(ReducerTest, JudgesTheNextReductionsFirstCandidateWhileATestRuns) {
  // Each reduction has one candidate, so nothing within the first search
  // can use the second job: only the next reduction's candidate can.
  std::string source = addAndMul;
  ReducePatternSet two;
  addEraseAddThenMul(two);
  Gate gate(/*jobs=*/2, written(source));
  std::unique_ptr<Reducer> reducer = runToEnd(two, gate.judge, source);
  ASSERT_TRUE(reducer);
  EXPECT_TRUE(gate.openedWhileGated);
  EXPECT_EQ(print(reducer->getBest()),
            written("func.func @f(%a: i32) { return }"));
}

TEST_F(ReducerTest, JudgesTheFirstCandidatesBesideTheInputsTest) {
  // The input's test waits for a candidate's; without judging beside it,
  // the input would take the gate's ten seconds and the reductions' first
  // candidates would start only after it.
  std::string source = addAndMul;
  ReducePatternSet two;
  addEraseAddThenMul(two);
  // What runs beside the input is of no use unless the run goes on: it is
  // stopped when the input is boring, or when its output cannot be written.
  struct Case {
    const char *name;
    bool interesting;
    const char *outputPath;
    const char *error;
  } cases[] = {
      {"interesting input", true, "", nullptr},
      {"boring input", false, "",
       "the interestingness test does not find the input interesting"},
      {"unwritable output", true, "/nonexistent/kelvo/out.mlir",
       "'/nonexistent/kelvo/out.mlir'"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Gate gate(/*jobs=*/2, written(source));
    gate.gateInput = true;
    gate.inputInteresting = c.interesting;
    ReducerOptions options;
    options.outputPath = c.outputPath;
    Reducer reducer(two, tester, gate.judge, options, quietProgress);
    llvm::Error error = reducer.setInput(parse(source));
    EXPECT_TRUE(gate.openedWhileGated);
    if (c.error) {
      std::string message = llvm::toString(std::move(error));
      EXPECT_TRUE(StringRef(message).contains(c.error)) << message;
      EXPECT_EQ(gate.judge.getCancelled(), 1u);
      continue;
    }
    ASSERT_FALSE(error);
    EXPECT_EQ(gate.judge.getCancelled(), 0u);
    ASSERT_TRUE(bool(reducer.run()));
    EXPECT_EQ(print(reducer.getBest()),
              written("func.func @f(%a: i32) { return }"));
  }
}

/// Counts the rewrites that build its candidates.
class CountingEraseOneAdd : public EraseOneAdd {
public:
  explicit CountingEraseOneAdd(std::atomic<unsigned> &rewrites)
      : rewrites(rewrites) {}
  LogicalResult rewrite(Operation *op) override {
    ++rewrites;
    return EraseOneAdd::rewrite(op);
  }

private:
  std::atomic<unsigned> &rewrites;
};

TEST_F(ReducerTest, BuildsTheFirstCandidateOnceWhileTheInputsTestRuns) {
  // The search takes the candidate built beside the input rather than build
  // it again: in one round two rewrites, the addition's erasure and a run
  // that finds nothing more, which needs no test. (A second round would
  // judge ahead on where the multiplication's search may end.)
  std::string source = addAndMul;
  for (unsigned jobs : {1u, 2u}) {
    SCOPED_TRACE("-j " + std::to_string(jobs));
    std::atomic<unsigned> rewrites{0};
    ReducePatternSet two;
    two.add<CountingEraseOneAdd, 2>(rewrites);
    two.add<EraseOneMul, 1>();
    // The input's test waits for a rewrite, ten seconds at most.
    std::atomic<bool> builtDuringInputTest{false};
    FakeJudge judge(
        [&, input = written(source)](StringRef content) {
          auto deadline =
              std::chrono::steady_clock::now() + std::chrono::seconds(10);
          while (content == input && !rewrites &&
                 std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          if (content == input)
            builtDuringInputTest = rewrites != 0;
          return Verdict::of(true);
        },
        jobs);
    judge.runOnThreads();
    ReducerOptions options;
    options.maxRounds = 1;
    std::unique_ptr<Reducer> reducer = runToEnd(two, judge, source, options);
    ASSERT_TRUE(reducer);
    EXPECT_TRUE(builtDuringInputTest);
    EXPECT_EQ(rewrites, 2u);
    EXPECT_EQ(print(reducer->getBest()),
              written("func.func @f(%a: i32) { return }"));
  }
}

/// Returns a judge that finds a candidate interesting while it holds
/// `marker`, one test at a time.
FakeJudge markerJudge(std::string marker) {
  return FakeJudge([marker = std::move(marker)](StringRef content) {
    return Verdict::of(content.contains(marker));
  });
}

TEST_F(ReducerTest, ErasingWhatARejectedErasureErasedGoesUntested) {
  // A chain of seven callees below the root, the marker in the last, and one
  // callee beside the chain that may go. Once erasing the marker's function
  // was rejected, each erasure of a site above it is ruled out untested, in
  // the round that found it and in the next, which needs no test at all.
  std::string source = R"mlir(
    func.func @f0() {
      call @f1() : () -> ()
      call @g() : () -> ()
      return
    }
    func.func private @g() { return }
    func.func private @f1() { call @f2() : () -> () return }
    func.func private @f2() { call @f3() : () -> () return }
    func.func private @f3() { call @f4() : () -> () return }
    func.func private @f4() { call @f5() : () -> () return }
    func.func private @f5() { call @f6() : () -> () return }
    func.func private @f6() { call @f7() : () -> () return }
    func.func private @f7() {
      %0 = arith.constant 987654321 : i32
      return
    }
  )mlir";
  ReducePatternSet one;
  reductions::addEraseCallSubtree(&context, one);
  ASSERT_TRUE(one[0].isMonotoneErasure());
  FakeJudge judge = markerJudge("987654321");
  std::unique_ptr<Reducer> reducer = runToEnd(one, judge, source);
  ASSERT_TRUE(reducer);
  std::string best = print(reducer->getBest());
  EXPECT_FALSE(StringRef(best).contains("@g"));
  EXPECT_TRUE(StringRef(best).contains("@f7"));
  // Nine tests in round one, the keep of @g among them, of the 15 chunks a
  // delta search over the eight sites tries; none in round two.
  EXPECT_EQ(reducer->getSummary().rounds, 2u);
  EXPECT_EQ(reducer->getStats()[0].kept, 1u);
  EXPECT_EQ(reducer->getStats()[0].tests, 9u);
}

TEST_F(ReducerTest, WhatOneErasureFoundNeededTheOtherLeavesOut) {
  // Two entry points share the marker's function. Erasing it with its calls
  // is rejected alone, so once the entry points are private the erasure of
  // dead symbols leaves it out and takes everything else in one test; where
  // the searches share nothing, it tries it with the rest and each part.
  std::string source = R"mlir(
    func.func @r0() {
      call @a() : () -> ()
      call @m() : () -> ()
      return
    }
    func.func @r1() {
      call @b() : () -> ()
      call @m() : () -> ()
      return
    }
    func.func private @a() { return }
    func.func private @b() { return }
    func.func private @m() {
      %0 = arith.constant 987654321 : i32
      return
    }
  )mlir";
  for (bool sharing : {true, false}) {
    SCOPED_TRACE(sharing ? "sharing" : "not sharing");
    SymbolErasures found;
    SymbolErasures *consulted = sharing ? &found : nullptr;
    ReducePatternSet three;
    reductions::populateAllReductions(&context, three, std::nullopt, {},
                                      consulted);
    three.filter([](const Reduction &reduction) {
      return llvm::is_contained(
          {"erase-call-subtree", "make-symbols-private", "erase-dead-symbols"},
          reduction.getName());
    });
    ReducerOptions options;
    options.maxRounds = 1;
    options.symbolErasures = consulted;
    FakeJudge judge = markerJudge("987654321");
    std::unique_ptr<Reducer> reducer = runToEnd(three, judge, source, options);
    ASSERT_TRUE(reducer);
    EXPECT_EQ(print(reducer->getBest()),
              written("func.func private @m() {\n"
                      "  %0 = arith.constant 987654321 : i32\n"
                      "  return\n}"));
    const ReductionStats &dead = reducer->getStats()[2];
    ASSERT_EQ(dead.name, "erase-dead-symbols");
    EXPECT_EQ(dead.tests, sharing ? 1u : 3u);
  }
}

TEST_F(ReducerTest, JudgesAChainOfReductionsAheadOnTheModulesItWouldKeep) {
  // Each reduction has one candidate. While the first one's test runs, the
  // second's candidate on its module is judged, and the third's on the
  // module of that one: the end of the chain, where no operation is left.
  std::string source = R"mlir(
    func.func @f(%a: i32) {
      %0 = arith.addi %a, %a : i32
      %1 = arith.muli %a, %a : i32
      %2 = arith.subi %a, %a : i32
      return
    }
  )mlir";
  ReducePatternSet three;
  three.add<EraseOneAdd, 3>();
  three.add<EraseOneMul, 2>();
  three.add<EraseOneSub, 1>();
  three.sortByBenefit();
  // Enough jobs for every candidate of the run at once: a chain that finds
  // every job taken stops there, and the look-ahead does not come back to it,
  // so with fewer the chain's end would depend on how soon the other tests
  // end, which a loaded machine delays.
  Gate gate(/*jobs=*/8, written(source),
            [](StringRef candidate) { return !candidate.contains("arith."); });
  std::unique_ptr<Reducer> reducer = runToEnd(three, gate.judge, source);
  ASSERT_TRUE(reducer);
  EXPECT_TRUE(gate.openedWhileGated);
  EXPECT_EQ(print(reducer->getBest()),
            written("func.func @f(%a: i32) { return }"));
}

/// Erases unused operations named `opName`, one match each.
template <const char *opName> class EraseEach : public Reduction {
public:
  uint64_t match(Operation *op) override {
    return op->getName().getStringRef() == opName && op->use_empty();
  }
  LogicalResult rewrite(Operation *op) override {
    op->erase();
    return success();
  }
  std::string getName() const override {
    return std::string("erase-each-") + opName;
  }
};

TEST_F(ReducerTest, JudgesTheChunksAfterAFirstCandidateAheadBesideIt) {
  // While the addition's erasure is judged, the next reduction's first
  // candidate on its module erases both multiplications. Should that one be
  // rejected, its search goes on on the same module with the first
  // multiplication alone, a candidate that needs no verdict to be planned
  // and is judged beside it.
  std::string source = R"mlir(
    func.func @f(%a: i32) {
      %0 = arith.addi %a, %a : i32
      %1 = arith.muli %a, %a : i32
      %2 = arith.muli %a, %a : i32
      return
    }
  )mlir";
  ReducePatternSet two;
  two.add<EraseOneAdd, 2>();
  two.add<EraseEach<mulOp>, 1>();
  two.sortByBenefit();
  Gate gate(/*jobs=*/8, written(source), [](StringRef candidate) {
    return !candidate.contains("arith.addi") &&
           candidate.count("arith.muli") == 1;
  });
  std::unique_ptr<Reducer> reducer = runToEnd(two, gate.judge, source);
  ASSERT_TRUE(reducer);
  EXPECT_TRUE(gate.openedWhileGated);
  EXPECT_EQ(print(reducer->getBest()),
            written("func.func @f(%a: i32) { return }"));
}

TEST_F(ReducerTest, ErasureMemoryForgetsWhatOtherReductionsChanged) {
  OwningOpRef<ModuleOp> all = parse(R"mlir(
    func.func private @a()
    func.func private @b()
    func.func private @c()
  )mlir");
  OwningOpRef<ModuleOp> withoutA = parse(R"mlir(
    func.func private @b()
    func.func private @c()
  )mlir");
  ASSERT_TRUE(all && withoutA);
  auto names = [&](std::initializer_list<StringRef> list) {
    auto set = std::make_shared<SymbolNameSet>();
    for (StringRef name : list)
      set->insert(StringAttr::get(&context, name));
    return set;
  };

  ErasureMemory memory;
  memory.reject(names({"a", "b"}));
  EXPECT_TRUE(memory.rulesOut(*names({"c"})));
  EXPECT_FALSE(memory.rulesOut(*names({"a", "c"})));
  // A rejection of fewer symbols makes the one of more redundant.
  memory.reject(names({"a"}));
  ASSERT_EQ(memory.rejected.size(), 1u);
  EXPECT_TRUE(memory.rulesOut(*names({"b", "c"})));

  // Where this reduction's own keep took @a, the rejection still holds; where
  // another reduction took it, it may live on elsewhere, and is forgotten.
  ErasureMemory ownKeep = memory;
  ownKeep.keep(*names({"a"}));
  ownKeep.forgetWhatOthersChanged(*withoutA);
  EXPECT_EQ(ownKeep.rejected.size(), 1u);
  memory.forgetWhatOthersChanged(*all);
  EXPECT_EQ(memory.rejected.size(), 1u);
  memory.forgetWhatOthersChanged(*withoutA);
  EXPECT_TRUE(memory.rejected.empty());
}

} // namespace

namespace {

/// Erases the unused "arith.addi" it is given, or on every other rewrite
/// the one after it: a reduction that does not build the same candidate
/// twice.
class FlakyEraseAdd : public Reduction {
public:
  uint64_t match(Operation *op) override {
    return op->getName().getStringRef() == "arith.addi" ? 1 : 0;
  }
  LogicalResult rewrite(Operation *op) override {
    Operation *next = op->getNextNode();
    if (rewrites++ % 2 && next && match(next) && next->use_empty())
      op = next;
    if (op->use_empty())
      op->erase();
    return success();
  }
  std::string getName() const override { return "flaky-erase-add"; }

private:
  unsigned rewrites = 0;
};

// A candidate built ahead and dropped is built again when it is kept; the
// output must still be the bytes that were judged, or the run ends.
TEST_F(ReducerTest, AKeptCandidateBuiltAgainDifferentlyEndsTheRun) {
  std::string source = "func.func @f(%a: i32, %b: i32, %c: i32) {\n";
  unsigned n = 0;
  for (const char *lhs : {"%a", "%b", "%c"})
    for (const char *rhs : {"%a", "%b", "%c"})
      source += "  %" + std::to_string(n++) + " = arith.addi " + lhs + ", " +
                rhs + " : i32\n";
  source += "  return\n}\n";
  patterns.filter([](const Reduction &) { return false; });
  patterns.add<FlakyEraseAdd, 1>();
  // Whether a candidate is built ahead, dropped and kept depends on when the
  // judge's threads answer: a loaded machine may need many seeds.
  bool ended = false;
  for (uint64_t seed = 1; seed <= 200 && !ended; ++seed) {
    std::unique_ptr<FakeJudge> judge =
        makeRandomJudge(4, seed, written(source));
    std::string result =
        reduce(source, *judge, /*heldOps=*/1, /*backgroundBytes=*/0);
    ended = result == "error: a candidate built again differs from the one "
                      "that was judged";
  }
  EXPECT_TRUE(ended);
}

/// Erases every "func.return", which leaves the module invalid.
class EraseReturns : public Reduction {
public:
  uint64_t match(Operation *op) override {
    return op->getName().getStringRef() == "func.return";
  }
  LogicalResult rewrite(Operation *op) override {
    op->erase();
    return success();
  }
  std::string getName() const override { return "erase-returns"; }
};

// With --abort-on-invalid, a reduction's invalid IR ends the run, but only
// once the input is known to be interesting and written out, as when one
// candidate is judged at a time: nothing is built beside the input's test.
TEST_F(ReducerTest, InvalidIRAbortsOnlyAfterTheInput) {
  std::string source = "func.func @f() {\n  return\n}\n";
  llvm::SmallString<128> dir;
  ASSERT_FALSE(llvm::sys::fs::createUniqueDirectory("kelvo-abort", dir));
  std::string output = (dir + "/out.mlir").str();
  patterns.filter([](const Reduction &) { return false; });
  patterns.add<EraseReturns, 1>();
  auto reduceWith = [&](StringRef marker) -> std::string {
    FakeJudge judge = markerJudge(marker.str());
    ReducerOptions options;
    options.abortOnInvalid = true;
    options.outputPath = output;
    Reducer reducer(patterns, tester, judge, options, quietProgress);
    if (llvm::Error error = reducer.setInput(parse(source)))
      return llvm::toString(std::move(error));
    llvm::Expected<ReduceOutcome> outcome = reducer.run();
    return outcome ? "done" : llvm::toString(outcome.takeError());
  };
  EXPECT_TRUE(StringRef(reduceWith("no such text"))
                  .contains("does not find the input interesting"));
  EXPECT_FALSE(llvm::sys::fs::exists(output));
  std::string invalid = reduceWith("func.func");
  EXPECT_TRUE(StringRef(invalid).starts_with(
      "reduction 'erase-returns' produced invalid IR:"))
      << invalid;
  EXPECT_TRUE(llvm::sys::fs::exists(output));
  llvm::sys::fs::remove(output);
  llvm::sys::fs::remove(dir);
}

} // namespace
