//===- TestSupport.h - Shared helpers of the unit tests ---------*- C++ -*-===//
//
// A fixture whose context has the hardware stand-in, the test dialects and a
// few upstream dialects loaded, helpers that parse and print IR snippets, a
// fixture for reductions (lookup by name, labels in walk order, applying
// chosen matches as the reducer does, and comparing with expected IR), and a
// judge that decides by a function of a candidate's bytes.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TEST_UNIT_TESTSUPPORT_H
#define KELVO_TEST_UNIT_TESTSUPPORT_H

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OwningOpRef.h"
#include "reduce/Reduction.h"
#include "reducer/Judge.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/ThreadPool.h"

#include "gtest/gtest.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::test {

/// Returns a registry with the dialects that unit tests parse.
mlir::DialectRegistry getTestRegistry();

/// Parses `source` as a module in `context`; fails the test on error.
mlir::OwningOpRef<mlir::ModuleOp> parseModule(mlir::MLIRContext &context,
                                              llvm::StringRef source);

/// Prints `op` with the default printing flags.
std::string print(mlir::Operation *op);

/// Returns the content of the file at `path`, or fails the test.
std::string readFile(llvm::StringRef path);

/// Returns the first operation named `name` under `root`, or null.
mlir::Operation *findOp(mlir::Operation *root, llvm::StringRef name);

/// Returns the operation under `root` whose "sym_name" or "inner_sym" equals
/// `label`, or that carries a unit attribute `label`; null when none does.
mlir::Operation *findLabeled(mlir::Operation *root, llvm::StringRef label);

/// A fixture holding a context with the test dialects loaded; unregistered
/// dialects are allowed so that tests can use generic operations.
class IRTest : public ::testing::Test {
protected:
  IRTest();

  mlir::OwningOpRef<mlir::ModuleOp> parse(llvm::StringRef source) {
    return parseModule(context, source);
  }

  mlir::MLIRContext context;
};

/// Returns the operations under `module`, the module included, in pre-order.
std::vector<mlir::Operation *> opsInWalkOrder(mlir::ModuleOp module);

/// Returns the name that `op` has as its location, or "<" and its operation
/// name and ">". Locations do not print, so naming operations by them cannot
/// change what a reduction matches.
std::string locationLabel(mlir::Operation *op);

/// A fixture for reductions. `get` finds a reduction by name among those that
/// `populate` adds, by default every reduction kelvo-reduce runs for the
/// dialects loaded in the context when it is first called.
class ReductionFixture : public IRTest {
protected:
  /// Chooses a match by its operation, its id and its position among all
  /// matches, in walk order.
  using MatchChooser =
      llvm::function_ref<bool(mlir::Operation *, uint64_t, size_t)>;

  /// Returns the reduction named `name`, filling the set with `populate`
  /// first if it is empty; fails the test if there is none.
  Reduction &get(llvm::StringRef name);

  /// Fills `set` with the reductions `get` looks in.
  virtual void populate(ReducePatternSet &set);

  /// Prepares `reduction` for `module`, collects its matches there and
  /// applies those that `choose` accepts to `target`, `module` itself or a
  /// clone of it, as the reducer applies a chunk. Expects the rewrites to
  /// succeed and `target` to verify.
  void applyChosen(Reduction &reduction, mlir::ModuleOp module,
                   mlir::ModuleOp target, MatchChooser choose);

  /// The ids one reduction reports for each operation it matches, named by
  /// the operation's location label.
  using MatchTable = std::vector<std::pair<std::string, std::vector<uint64_t>>>;

  /// Returns the operations of `module` that `reduction` matches, in walk
  /// order, with their ids; operations without a match are left out. Expects
  /// every benefit to be 1.
  MatchTable matchTable(Reduction &reduction, mlir::ModuleOp module);

  /// Applies the matches of `reduction` in `source` to clones of it: each
  /// match alone, all of them, and every other one from either end. Expects
  /// some match, every rewrite to succeed and verify, and every non-empty
  /// choice to change the module, unless `mayUndoChunks`: a reduction that
  /// verifies its edits takes back a chunk that does not verify.
  void expectEverySubsetApplies(Reduction &reduction, llvm::StringRef source,
                                bool mayUndoChunks = false);

  /// Expects `module` to print as `expected` does once parsed.
  void expectIR(mlir::ModuleOp module, llvm::StringRef expected);

  ReducePatternSet patterns;
};

/// A judge that decides each candidate by a function of its bytes, and of
/// the pass pipeline its test is given when the run reduces one. It
/// decides synchronously, in `submit`, whose verdict is then ready at once,
/// unless `runOnThreads` gives it threads of its own: then up to `getJobs`
/// decisions run at once, in the order submitted, each after its delay, and
/// a decision may block, as a slow or gated test would.
class FakeJudge : public reducer::Judge {
public:
  using Decision = std::function<reducer::Verdict(llvm::StringRef bytes)>;
  using PipelineDecision = std::function<reducer::Verdict(
      llvm::StringRef bytes, std::optional<llvm::StringRef> pipeline)>;

  explicit FakeJudge(Decision decide, unsigned jobs = 1);
  explicit FakeJudge(PipelineDecision decide, unsigned jobs = 1)
      : decide(std::move(decide)), jobs(jobs) {}
  ~FakeJudge() override;

  /// Runs the decisions on `getJobs` threads, each after the delay that
  /// `delay` gives for its bytes (none when empty).
  FakeJudge &runOnThreads(
      std::function<std::chrono::milliseconds(llvm::StringRef)> delay = {});

  std::shared_future<reducer::Verdict>
  submit(TestCase &candidate, std::optional<std::string> pipeline) override;
  reducer::Verdict judgeNow(TestCase &candidate,
                            std::optional<llvm::StringRef> pipeline) override;
  unsigned getJobs() const override { return jobs; }
  unsigned getActive() const override { return active.load(); }
  uint64_t getStarted() const override { return started.load(); }
  void cancelAll() override { ++cancelled; }
  double getBusySeconds() const override {
    return secondsPerTest * double(started.load());
  }

  /// Returns how many times bytes were decided, under the same pipeline,
  /// that had been decided before.
  unsigned countRepeats();
  /// Returns how many times the tests were cancelled.
  unsigned getCancelled() const { return cancelled; }

  /// The seconds each test claims to take, which makes speculating pay; 0
  /// for a judge that does not measure its tests.
  double secondsPerTest = 0;
  /// Called with each candidate's bytes on the thread that submits it,
  /// before it is decided.
  std::function<void(llvm::StringRef bytes)> onSubmit;

private:
  /// Decides `bytes` under `pipeline` and records that it did.
  reducer::Verdict decideAndCount(const std::string &bytes,
                                  const std::optional<std::string> &pipeline);

  PipelineDecision decide;
  unsigned jobs;
  std::function<std::chrono::milliseconds(llvm::StringRef)> delay;
  std::unique_ptr<llvm::StdThreadPool> pool;
  std::atomic<unsigned> active{0};
  std::atomic<uint64_t> started{0};
  unsigned cancelled = 0;
  std::mutex mutex;
  llvm::StringMap<unsigned> decided;
};

/// Returns the content of the file of `candidate`, or fails the test.
std::string readCandidate(TestCase &candidate);

} // namespace kelvo::test

#endif // KELVO_TEST_UNIT_TESTSUPPORT_H
