//===- TestSupport.cpp - Shared helpers of the unit tests -------*- C++ -*-===//

#include "TestSupport.h"

#include "common/ReductionCatalog.h"
#include "reduce/Tester.h"
#include "reducer/Matches.h"
#include "reductions/Reductions.h"

#include "hw/HWDialect.h"
#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/Dialect/SCF/IR/SCF.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Parser/Parser.h"
#include "testdialect/TestDialects.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/raw_ostream.h"

#include <functional>
#include <thread>

using namespace mlir;

// Builds the shared ground for tests of IR reductions: a context with its dialects loaded, parsing
// and printing, lookup of operations, fixtures that apply chosen matches, and a judge driven by a
// function. Snippets are parsed into modules, a reduction is prepared and its matches collected,
// and a chosen part of them is applied and verified. Matches refer to operations by their position
// in a pre-order walk, so the module must stay unchanged between listing its operations and
// collecting matches. The judge runs either inline or on a thread pool, and both ways share one
// table of decided inputs.
DialectRegistry kelvo::test::getTestRegistry() {
  DialectRegistry registry;
  registry.insert<arith::ArithDialect, func::FuncDialect, scf::SCFDialect,
                  hw::HWDialect>();
  registerTestDialects(registry);
  return registry;
}

OwningOpRef<ModuleOp> kelvo::test::parseModule(MLIRContext &context,
                                               StringRef source) {
  OwningOpRef<ModuleOp> module = parseSourceString<ModuleOp>(source, &context);
  EXPECT_TRUE(module) << "cannot parse:\n" << source.str();
  return module;
}

std::string kelvo::test::readFile(StringRef path) {
  // Binary mode keeps the bytes as they are on disk, and no terminator is needed because the
  // buffer is copied out by its length.
  auto buffer = llvm::MemoryBuffer::getFile(path, /*IsText=*/false,
                                            /*RequiresNullTerminator=*/false);
  EXPECT_TRUE(bool(buffer)) << "cannot read " << path.str();
  return buffer ? (*buffer)->getBuffer().str() : std::string();
}

std::string kelvo::test::print(Operation *op) {
  std::string text;
  llvm::raw_string_ostream os(text);
  op->print(os);
  return text;
}

// The walk is post-order by default, so an operation nested in another of the same name is found
// before the one around it.
Operation *kelvo::test::findOp(Operation *root, StringRef name) {
  Operation *found = nullptr;
  root->walk([&](Operation *op) {
    if (op->getName().getStringRef() != name)
      return WalkResult::advance();
    found = op;
    return WalkResult::interrupt();
  });
  return found;
}

Operation *kelvo::test::findLabeled(Operation *root, StringRef label) {
  Operation *found = nullptr;
  root->walk([&](Operation *op) {
    auto matches = [&](StringRef attrName) {
      auto value = dyn_cast_or_null<StringAttr>(op->getAttr(attrName));
      return value && value.getValue() == label;
    };
    // The last test looks only at the attribute's name, so an attribute of any kind called `label`
    // counts.
    if (!matches(SymbolTable::getSymbolAttrName()) && !matches("inner_sym") &&
        !op->hasAttr(label))
      return WalkResult::advance();
    found = op;
    return WalkResult::interrupt();
  });
  return found;
}

kelvo::test::IRTest::IRTest() : context(getTestRegistry()) {
  context.allowUnregisteredDialects();
  // A registry only makes dialects available. Loading them here lets tests create their operations
  // without parsing any first.
  context.loadAllAvailableDialects();
}

// Pre-order puts the module at index 0 and each parent before its children; `applyChosen` indexes
// this list with `opIndex`.
std::vector<Operation *> kelvo::test::opsInWalkOrder(ModuleOp module) {
  std::vector<Operation *> ops;
  module->walk<WalkOrder::PreOrder>([&](Operation *op) { ops.push_back(op); });
  return ops;
}

std::string kelvo::test::locationLabel(Operation *op) {
  if (auto name = dyn_cast<NameLoc>(op->getLoc()))
    return name.getName().str();
  return "<" + op->getName().getStringRef().str() + ">";
}

void kelvo::test::ReductionFixture::populate(ReducePatternSet &set) {
  reductions::populateAllReductions(&context, set, std::nullopt);
}

kelvo::Reduction &kelvo::test::ReductionFixture::get(StringRef name) {
  if (!patterns.size())
    populate(patterns);
  if (Reduction *found = findReduction(patterns, name))
    return *found;
  // ADD_FAILURE does not end the test, and a reference has to be returned, so the first reduction
  // takes the place of the one not found.
  ADD_FAILURE() << "no reduction " << name.str();
  return patterns[0];
}

void kelvo::test::ReductionFixture::applyChosen(Reduction &reduction,
                                                ModuleOp module,
                                                ModuleOp target,
                                                MatchChooser choose) {
  reduction.beforeReduction(module);
  // Listed before anything is rewritten, so the pointers handed to `choose` are still valid even
  // when `target` is `module`. They always point into `module`, while the matches carry over to a
  // clone because they name operations by index.
  std::vector<Operation *> ops = opsInWalkOrder(module);
  std::vector<reducer::Match> all = reducer::collectMatches(reduction, module);
  std::vector<reducer::Match> chosen;
  for (size_t i = 0; i < all.size(); ++i)
    if (choose(ops[all[i].opIndex], all[i].id, i))
      chosen.push_back(all[i]);
  EXPECT_TRUE(succeeded(reducer::applyMatches(reduction, target, chosen)));
  EXPECT_TRUE(succeeded(verify(target))) << print(target);
}

kelvo::test::ReductionFixture::MatchTable
kelvo::test::ReductionFixture::matchTable(Reduction &reduction,
                                          ModuleOp module) {
  reduction.beforeReduction(module);
  MatchTable table;
  for (Operation *op : opsInWalkOrder(module)) {
    std::vector<uint64_t> ids;
    reduction.matches(op, [&](uint64_t benefit, uint64_t id) {
      // A benefit of 0 means no match, so its id is not recorded.
      if (benefit == 0)
        return;
      EXPECT_EQ(benefit, 1u) << locationLabel(op);
      ids.push_back(id);
    });
    if (!ids.empty())
      table.emplace_back(locationLabel(op), std::move(ids));
  }
  return table;
}

void kelvo::test::ReductionFixture::expectEverySubsetApplies(
    Reduction &reduction, StringRef source, bool mayUndoChunks) {
  // Fatal assertions return from this function only; the caller goes on.
  OwningOpRef<ModuleOp> original = parse(source);
  ASSERT_TRUE(original);
  reduction.beforeReduction(*original);
  size_t count = reducer::collectMatches(reduction, *original).size();
  EXPECT_NE(count, 0u);
  // Each match alone, all of them, and every other one from either end.
  std::vector<std::function<bool(size_t)>> subsets = {
      [](size_t) { return true; }, [](size_t i) { return i % 2 == 0; },
      [](size_t i) { return i % 2 == 1; }};
  // With 3 matches there are 6 subsets: all, {0, 2}, {1}, and then {0}, {1} and {2}.
  for (size_t one = 0; one < count; ++one)
    subsets.push_back([one](size_t i) { return i == one; });
  for (size_t s = 0; s < subsets.size(); ++s) {
    SCOPED_TRACE("subset " + std::to_string(s));
    // Each subset starts from a fresh clone, so the edits of one cannot affect the next.
    // `applyChosen` prepares the reduction again for that clone.
    OwningOpRef<ModuleOp> clone(cast<ModuleOp>((*original)->clone()));
    std::string before = print(*clone);
    applyChosen(
        reduction, *clone, *clone,
        [&](Operation *, uint64_t, size_t index) { return subsets[s](index); });
    // With a single match the odd subset is empty, and an unchanged module is then correct.
    bool anyChosen = false;
    for (size_t i = 0; i < count; ++i)
      anyChosen |= subsets[s](i);
    if (anyChosen && !mayUndoChunks) {
      EXPECT_NE(print(*clone), before);
    }
  }
}

// Both sides go through the same printer, so spacing and SSA value names in `expected` do not
// matter.
void kelvo::test::ReductionFixture::expectIR(ModuleOp module,
                                             StringRef expected) {
  OwningOpRef<ModuleOp> want = parse(expected);
  ASSERT_TRUE(want);
  EXPECT_EQ(print(module), print(*want));
}

std::string kelvo::test::readCandidate(TestCase &candidate) {
  return readFile(candidate.getFilepath());
}

// Tasks use `this`, and `mutex` and `decided` are declared after `pool` and so destroyed before
// it. Waiting here lets every task finish while they still exist.
kelvo::test::FakeJudge::~FakeJudge() {
  if (pool)
    pool->wait();
}

// Workers read `delay` without a lock, so call this before the first `submit`.
kelvo::test::FakeJudge &kelvo::test::FakeJudge::runOnThreads(
    std::function<std::chrono::milliseconds(StringRef)> delayOf) {
  delay = std::move(delayOf);
  pool =
      std::make_unique<llvm::StdThreadPool>(llvm::hardware_concurrency(jobs));
  return *this;
}

// Wraps the decision so that the verdict ignores the pipeline, though repeats are still counted
// per pipeline.
kelvo::test::FakeJudge::FakeJudge(Decision decide, unsigned jobs)
    : FakeJudge(PipelineDecision(
                    [decide = std::move(decide)](
                        llvm::StringRef bytes, std::optional<llvm::StringRef>) {
                      return decide(bytes);
                    }),
                jobs) {}

kelvo::reducer::Verdict kelvo::test::FakeJudge::decideAndCount(
    const std::string &bytes, const std::optional<std::string> &pipeline) {
  {
    // The lock covers the table only. Holding it during `decide` would make decisions run one at a
    // time, and a blocked one would stall the others.
    std::lock_guard<std::mutex> lock(mutex);
    // Pipeline "p" with bytes "b" gives the key "p", a zero byte, "b". An empty pipeline still
    // adds the zero byte, so it differs from having none.
    ++decided[pipeline ? *pipeline + '\0' + bytes : bytes];
  }
  return decide(bytes, pipeline);
}

std::shared_future<kelvo::reducer::Verdict>
kelvo::test::FakeJudge::submit(TestCase &candidate,
                               std::optional<std::string> pipeline) {
  // Read on the submitting thread, so a queued task does not depend on the file still being there
  // or unchanged.
  std::string bytes = readCandidate(candidate);
  if (onSubmit)
    onSubmit(bytes);
  ++started;
  // The task shares ownership of the promise, which must outlive this call.
  auto promise = std::make_shared<std::promise<reducer::Verdict>>();
  std::shared_future<reducer::Verdict> verdict = promise->get_future().share();
  if (!pool) {
    promise->set_value(decideAndCount(bytes, pipeline));
    return verdict;
  }
  // Raised before queueing, so `getActive` also counts tasks that wait for a thread.
  ++active;
  pool->async([this, bytes = std::move(bytes), pipeline = std::move(pipeline),
               promise] {
    if (delay)
      std::this_thread::sleep_for(delay(bytes));
    reducer::Verdict decision = decideAndCount(bytes, pipeline);
    // Lowered before the verdict is published, so whoever waits on the future no longer sees this
    // task as active.
    --active;
    promise->set_value(std::move(decision));
  });
  return verdict;
}

// Decides on the calling thread, without the delay or `onSubmit` and without changing `started` or
// `active`, but the decision still counts towards repeats.
kelvo::reducer::Verdict
kelvo::test::FakeJudge::judgeNow(TestCase &candidate,
                                 std::optional<llvm::StringRef> pipeline) {
  std::optional<std::string> text;
  if (pipeline)
    text = pipeline->str();
  return decideAndCount(readCandidate(candidate), text);
}

unsigned kelvo::test::FakeJudge::countRepeats() {
  std::lock_guard<std::mutex> lock(mutex);
  unsigned repeats = 0;
  // The first decision of a key is not a repeat: a key decided 3 times adds 2.
  for (const auto &entry : decided)
    repeats += entry.getValue() - 1;
  return repeats;
}
