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
#include "llvm/ADT/StringMap.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/ThreadPool.h"
#include "llvm/Support/raw_ostream.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::test;

namespace {

/// Judges by a table of random verdicts indexed by a hash of the candidate's
/// bytes; the input is always interesting.
class FakeJudge : public Judge {
public:
  /// A judge that claims its tests are `slow` makes speculating pay; one
  /// that does not makes the reducer judge one candidate after another.
  FakeJudge(unsigned jobs, uint64_t seed, std::string input, bool slow = true)
      : jobs(jobs), seed(seed), input(std::move(input)), slow(slow),
        pool(llvm::hardware_concurrency(jobs)) {}
  ~FakeJudge() override { pool.wait(); }

  std::shared_future<Verdict> submit(TestCase &candidate) override {
    ++started;
    ++active;
    std::string content = read(candidate);
    auto promise = std::make_shared<std::promise<Verdict>>();
    std::shared_future<Verdict> future = promise->get_future().share();
    unsigned delay = std::hash<std::string>()(content) % 3;
    pool.async([this, content, promise, delay] {
      // Later candidates may finish first.
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      Verdict verdict = decide(content);
      --active;
      promise->set_value(verdict);
    });
    return future;
  }

  Verdict judgeNow(TestCase &candidate) override {
    return decide(read(candidate));
  }

  unsigned getJobs() const override { return jobs; }
  unsigned getActive() const override { return active.load(); }
  uint64_t getStarted() const override { return started; }
  double getBusySeconds() const override { return slow ? 10.0 * started : 0; }

  /// Returns how many contents were judged more than once.
  unsigned countRepeats() {
    std::lock_guard<std::mutex> lock(mutex);
    unsigned repeats = 0;
    for (const auto &entry : asked)
      repeats += entry.getValue() - 1;
    return repeats;
  }

  /// When set, every candidate but the input gets no verdict.
  bool silent = false;

private:
  static std::string read(TestCase &candidate) {
    auto buffer = llvm::MemoryBuffer::getFile(candidate.getFilepath());
    EXPECT_TRUE(buffer);
    return buffer ? (*buffer)->getBuffer().str() : "";
  }

  Verdict decide(const std::string &content) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      ++asked[content];
    }
    if (content == input)
      return Verdict::of(true);
    if (silent)
      return Verdict::none("the fake judge is silent");
    // About one candidate in three is interesting.
    uint64_t hash = llvm::hash_combine(seed, content);
    return Verdict::of(hash % 3 == 0);
  }

  unsigned jobs;
  uint64_t seed;
  std::string input;
  bool slow;
  llvm::StdThreadPool pool;
  std::atomic<unsigned> active{0};
  uint64_t started = 0;
  std::mutex mutex;
  llvm::StringMap<unsigned> asked;
};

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
    reductions::populateAllReductions(&context, patterns, std::nullopt);
  }

  /// Reduces `source` with `judge`, letting candidates built ahead hold
  /// `heldOps` operations and rendering those on modules of
  /// `backgroundBytes` or more on workers; returns the result as text, or
  /// the error's message. The output file must hold the best module at the
  /// end, even when the run fails.
  std::string
  reduce(llvm::StringRef source, FakeJudge &judge,
         uint64_t heldOps = ReducerOptions().speculationOpBudget,
         uint64_t backgroundBytes = ReducerOptions().backgroundRenderBytes) {
    OwningOpRef<ModuleOp> module = parse(source);
    if (!module)
      return "<parse error>";
    ReducerOptions options;
    options.unsafeOnBackwardUses = reductions::getUnsafeOnBackwardUses();
    // As the tool runs them: a rebuilt candidate of cse repeats it too.
    options.repeatUntilUnchanged = reductions::getRepeatUntilUnchanged();
    options.speculationOpBudget = heldOps;
    options.backgroundRenderBytes = backgroundBytes;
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
    FakeJudge sequential(1, seed, input, /*slow=*/false);
    std::string expected = reduce(source, sequential);
    EXPECT_NE(expected, input) << "nothing was kept";
    EXPECT_EQ(sequential.countRepeats(), 0u);
    // A budget of one operation drops every candidate built ahead once it
    // is written, so that a kept one is built again; workers render every
    // candidate built ahead, or none, as the module is small.
    struct Setting {
      uint64_t heldOps;
      uint64_t backgroundBytes;
    } settings[] = {
        {ReducerOptions().speculationOpBudget, 0},
        {ReducerOptions().speculationOpBudget,
         ReducerOptions().backgroundRenderBytes},
        {1, 0},
    };
    for (Setting setting : settings) {
      // With one job, the next candidate is built while a test runs.
      for (unsigned jobs : {1u, 2u, 3u, 8u, 15u}) {
        SCOPED_TRACE("-j " + std::to_string(jobs) + ", " +
                     std::to_string(setting.heldOps) + " operations held, " +
                     std::to_string(setting.backgroundBytes) +
                     " bytes to render in the background");
        FakeJudge many(jobs, seed, input);
        EXPECT_EQ(
            reduce(source, many, setting.heldOps, setting.backgroundBytes),
            expected);
        EXPECT_EQ(many.countRepeats(), 0u) << "judged the same bytes twice";
      }
    }
  }
}

TEST_F(ReducerTest, NoVerdictStopsTheRunWithTheJudgesReason) {
  std::string source = makeModule(2);
  for (unsigned jobs : {1u, 4u}) {
    FakeJudge judge(jobs, 1, written(source));
    judge.silent = true;
    EXPECT_EQ(reduce(source, judge), "error: the fake judge is silent");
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

/// Finds every candidate interesting and counts them.
class AcceptingJudge : public Judge {
public:
  std::shared_future<Verdict> submit(TestCase &) override {
    ++started;
    std::promise<Verdict> promise;
    promise.set_value(Verdict::of(true));
    return promise.get_future().share();
  }
  Verdict judgeNow(TestCase &) override { return Verdict::of(true); }
  unsigned getJobs() const override { return 1; }
  unsigned getActive() const override { return 0; }
  uint64_t getStarted() const override { return started; }

private:
  uint64_t started = 0;
};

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
  // function at a time, on several threads.
  for (auto [repeat, functionsBefore] :
       {std::pair(false, 0u), std::pair(true, 0u), std::pair(true, 100u)}) {
    SCOPED_TRACE(repeat ? "repeated" : "once per candidate");
    SCOPED_TRACE(functionsBefore);
    std::string before;
    for (unsigned i = 0; i < functionsBefore; ++i)
      before += "func.func private @g" + std::to_string(i) + "() { return }\n";
    ReducePatternSet one;
    one.add<EraseOneAdd, 1>();
    ReducerOptions options;
    if (repeat)
      options.repeatUntilUnchanged = {"erase-one-arith.addi"};
    AcceptingJudge judge;
    std::unique_ptr<Reducer> reducer =
        runToEnd(one, judge, before + adds.str(), options);
    ASSERT_TRUE(reducer);
    EXPECT_EQ(print(reducer->getBest()),
              written(before + "func.func @f(%a: i32) { return }"));
    // Without the repeat every run is a candidate and a test of its own;
    // with it one candidate holds all four, and the next run, which changes
    // nothing, needs no test. The input's test comes first.
    EXPECT_EQ(reducer->getStats()[0].kept, repeat ? 1u : 4u);
    EXPECT_EQ(judge.getStarted(), 1 + (repeat ? 1u : 4u));
  }
}

/// Holds the test of the first candidate, or with `gateInput` the input's,
/// until a later one starts whose candidate `opens`, or for ten seconds at
/// most. Finds every candidate interesting, and the input as
/// `inputInteresting` says.
class GateJudge : public Judge {
public:
  GateJudge(
      unsigned jobs, std::string input,
      std::function<bool(StringRef)> opens = [](StringRef) { return true; })
      : jobs(jobs), input(std::move(input)), opens(std::move(opens)),
        pool(llvm::hardware_concurrency(jobs)) {}
  ~GateJudge() override { pool.wait(); }

  std::shared_future<Verdict> submit(TestCase &candidate) override {
    auto buffer = llvm::MemoryBuffer::getFile(candidate.getFilepath());
    StringRef content = buffer ? (*buffer)->getBuffer() : "";
    bool isInput = content == input;
    bool gated = gateInput ? isInput : !isInput && !gatedOne;
    gatedOne |= gated;
    bool opening = !gated && !isInput && opens(content);
    ++started;
    ++active;
    auto promise = std::make_shared<std::promise<Verdict>>();
    std::shared_future<Verdict> future = promise->get_future().share();
    {
      std::lock_guard<std::mutex> lock(mutex);
      gateOpen |= opening && gatedOne;
    }
    opened.notify_all();
    bool interesting = !isInput || inputInteresting;
    pool.async([this, gated, interesting, promise] {
      if (gated) {
        std::unique_lock<std::mutex> lock(mutex);
        openedWhileGated = opened.wait_for(lock, std::chrono::seconds(10),
                                           [&] { return gateOpen; });
      }
      promise->set_value(Verdict::of(interesting));
      --active;
    });
    return future;
  }
  Verdict judgeNow(TestCase &) override { return Verdict::of(true); }
  unsigned getJobs() const override { return jobs; }
  unsigned getActive() const override { return active.load(); }
  uint64_t getStarted() const override { return started; }
  // Slow tests make judging ahead pay.
  double getBusySeconds() const override { return 10.0 * started; }
  void cancelAll() override { ++cancelled; }

  /// Whether a test that opens the gate started while the gated one ran.
  bool openedWhileGated = false;
  /// Holds the input's test rather than the first candidate's.
  bool gateInput = false;
  bool inputInteresting = true;
  /// Times the reducer cancelled the tests.
  unsigned cancelled = 0;

private:
  unsigned jobs;
  std::string input;
  std::function<bool(StringRef)> opens;
  bool gatedOne = false;
  bool gateOpen = false;
  std::atomic<unsigned> started{0};
  std::atomic<unsigned> active{0};
  std::mutex mutex;
  std::condition_variable opened;
  llvm::StdThreadPool pool;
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
  GateJudge judge(/*jobs=*/2, written(source));
  std::unique_ptr<Reducer> reducer = runToEnd(two, judge, source);
  ASSERT_TRUE(reducer);
  EXPECT_TRUE(judge.openedWhileGated);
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
    GateJudge judge(/*jobs=*/2, written(source));
    judge.gateInput = true;
    judge.inputInteresting = c.interesting;
    ReducerOptions options;
    options.outputPath = c.outputPath;
    Reducer reducer(two, tester, judge, options, quietProgress);
    llvm::Error error = reducer.setInput(parse(source));
    EXPECT_TRUE(judge.openedWhileGated);
    if (c.error) {
      std::string message = llvm::toString(std::move(error));
      EXPECT_TRUE(StringRef(message).contains(c.error)) << message;
      EXPECT_EQ(judge.cancelled, 1u);
      continue;
    }
    ASSERT_FALSE(error);
    EXPECT_EQ(judge.cancelled, 0u);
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

/// Holds the input's test until `rewrites` counts one, for ten seconds at
/// most, and finds everything interesting.
class InputAwaitsABuildJudge : public Judge {
public:
  InputAwaitsABuildJudge(unsigned jobs, std::string input,
                         const std::atomic<unsigned> &rewrites)
      : jobs(jobs), input(std::move(input)), rewrites(rewrites),
        pool(llvm::hardware_concurrency(jobs)) {}
  ~InputAwaitsABuildJudge() override { pool.wait(); }

  std::shared_future<Verdict> submit(TestCase &candidate) override {
    auto buffer = llvm::MemoryBuffer::getFile(candidate.getFilepath());
    bool isInput = buffer && (*buffer)->getBuffer() == input;
    ++started;
    ++active;
    auto promise = std::make_shared<std::promise<Verdict>>();
    pool.async([this, isInput, promise] {
      auto deadline =
          std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (isInput && !rewrites &&
             std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (isInput)
        builtDuringInputTest = rewrites != 0;
      --active;
      promise->set_value(Verdict::of(true));
    });
    return promise->get_future().share();
  }
  Verdict judgeNow(TestCase &) override { return Verdict::of(true); }
  unsigned getJobs() const override { return jobs; }
  unsigned getActive() const override { return active.load(); }
  uint64_t getStarted() const override { return started; }

  std::atomic<bool> builtDuringInputTest{false};

private:
  unsigned jobs;
  std::string input;
  const std::atomic<unsigned> &rewrites;
  std::atomic<unsigned> started{0};
  std::atomic<unsigned> active{0};
  llvm::StdThreadPool pool;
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
    InputAwaitsABuildJudge judge(jobs, written(source), rewrites);
    ReducerOptions options;
    options.maxRounds = 1;
    std::unique_ptr<Reducer> reducer = runToEnd(two, judge, source, options);
    ASSERT_TRUE(reducer);
    EXPECT_TRUE(judge.builtDuringInputTest);
    EXPECT_EQ(rewrites, 2u);
    EXPECT_EQ(print(reducer->getBest()),
              written("func.func @f(%a: i32) { return }"));
  }
}

/// Finds a candidate interesting while it holds `marker`, one test at a time.
class MarkerJudge : public Judge {
public:
  explicit MarkerJudge(std::string marker) : marker(std::move(marker)) {}

  std::shared_future<Verdict> submit(TestCase &candidate) override {
    ++started;
    std::promise<Verdict> promise;
    promise.set_value(judgeNow(candidate));
    return promise.get_future().share();
  }
  Verdict judgeNow(TestCase &candidate) override {
    auto buffer = llvm::MemoryBuffer::getFile(candidate.getFilepath());
    EXPECT_TRUE(buffer);
    return Verdict::of(buffer && (*buffer)->getBuffer().contains(marker));
  }
  unsigned getJobs() const override { return 1; }
  unsigned getActive() const override { return 0; }
  uint64_t getStarted() const override { return started; }

private:
  std::string marker;
  uint64_t started = 0;
};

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
  MarkerJudge judge("987654321");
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
  GateJudge judge(/*jobs=*/4, written(source), [](StringRef candidate) {
    return !candidate.contains("arith.");
  });
  std::unique_ptr<Reducer> reducer = runToEnd(three, judge, source);
  ASSERT_TRUE(reducer);
  EXPECT_TRUE(judge.openedWhileGated);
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

using ReducerDeathTest = ReducerTest;

// A candidate built ahead and dropped is built again when it is kept; the
// output must still be the bytes that were judged.
TEST_F(ReducerDeathTest, AKeptCandidateBuiltAgainDifferentlyIsFatal) {
  std::string source = "func.func @f(%a: i32, %b: i32, %c: i32) {\n";
  unsigned n = 0;
  for (const char *lhs : {"%a", "%b", "%c"})
    for (const char *rhs : {"%a", "%b", "%c"})
      source += "  %" + std::to_string(n++) + " = arith.addi " + lhs + ", " +
                rhs + " : i32\n";
  source += "  return\n}\n";
  patterns.filter([](const Reduction &) { return false; });
  patterns.add<FlakyEraseAdd, 1>();
  auto reduceWithSeeds = [&] {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      FakeJudge judge(4, seed, written(source));
      (void)reduce(source, judge, /*heldOps=*/1, /*backgroundBytes=*/0);
    }
  };
  EXPECT_DEATH(reduceWithSeeds(),
               "a candidate built again differs from the one that was judged");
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
TEST_F(ReducerDeathTest, InvalidIRAbortsOnlyAfterTheInput) {
  std::string source = "func.func @f() {\n  return\n}\n";
  llvm::SmallString<128> dir;
  ASSERT_FALSE(llvm::sys::fs::createUniqueDirectory("kelvo-abort", dir));
  std::string output = (dir + "/out.mlir").str();
  patterns.filter([](const Reduction &) { return false; });
  patterns.add<EraseReturns, 1>();
  auto reduceWith = [&](StringRef marker) {
    MarkerJudge judge(marker.str());
    ReducerOptions options;
    options.abortOnInvalid = true;
    options.outputPath = output;
    Reducer reducer(patterns, tester, judge, options, quietProgress);
    if (llvm::Error error = reducer.setInput(parse(source))) {
      llvm::errs() << llvm::toString(std::move(error)) << "\n";
      std::exit(1);
    }
    (void)reducer.run();
    std::exit(0);
  };
  EXPECT_EXIT(reduceWith("no such text"), ::testing::ExitedWithCode(1),
              "does not find the input interesting");
  EXPECT_DEATH(reduceWith("func.func"), "produced invalid IR");
  EXPECT_TRUE(llvm::sys::fs::exists(output));
  llvm::sys::fs::remove(output);
  llvm::sys::fs::remove(dir);
}

} // namespace
