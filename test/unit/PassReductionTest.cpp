//===- PassReductionTest.cpp - Passes wrapped as reductions ---------------===//

#include "TestSupport.h"

#include "mlir/IR/SymbolTable.h"
#include "mlir/Pass/Pass.h"
#include "reduce/Reduction.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::test;

namespace {

/// A pass anchored wherever a test wants it, which records the symbol name
/// (or operation name) of every operation it runs on.
class RecordingPass : public Pass {
public:
  // A class in an anonymous namespace needs its type ID defined explicitly, and the constructor
  // below passes that ID to `Pass`.
  MLIR_DEFINE_EXPLICIT_INTERNAL_INLINE_TYPE_ID(RecordingPass)

  RecordingPass(std::optional<StringRef> anchor, std::string argument,
                std::vector<std::string> *log)
      : Pass(TypeID::get<RecordingPass>(), anchor),
        argument(std::move(argument)), log(log) {}
  // `clonePass` goes through this copy, which takes over the log pointer and `fail`: a clone
  // records into the same log and fails like its source.
  RecordingPass(const RecordingPass &other) = default;

  StringRef getName() const override { return "RecordingPass"; }
  StringRef getArgument() const override { return argument; }
  // Accepts any operation, so the anchor alone decides which pass manager takes the pass.
  bool canScheduleOn(RegisteredOperationName) const override { return true; }
  std::unique_ptr<Pass> clonePass() const override {
    return std::make_unique<RecordingPass>(*this);
  }

  void runOnOperation() override {
    Operation *op = getOperation();
    // `hw.module @H1` is logged as "H1", while a module without a symbol name is logged as
    // "builtin.module".
    auto name = op->getAttrOfType<StringAttr>(SymbolTable::getSymbolAttrName());
    log->push_back(name ? name.str() : op->getName().getStringRef().str());
    // Failure is signalled after the log entry is made, so a failing run can still be counted.
    if (fail)
      signalPassFailure();
  }

  std::string argument;
  // Not owned; the log must outlive the pass and its clones. The fixture's member does, as the
  // reductions are locals of the test bodies.
  std::vector<std::string> *log;
  bool fail = false;
};

using Log = std::vector<std::string>;

class PassReductionTest : public IRTest {
protected:
  // The recording pass writes one log without locks.
  PassReductionTest() { context.disableMultithreading(); }

  // Returns the concrete type so that a test can set `fail` before it hands the pass over.
  std::unique_ptr<RecordingPass>
  makePass(std::optional<StringRef> anchor = std::nullopt,
           std::string argument = "record") {
    return std::make_unique<RecordingPass>(anchor, std::move(argument), &log);
  }

  Log log;
};

TEST_F(PassReductionTest, NameIsTheArgumentOrElseThePassName) {
  EXPECT_EQ(PassReduction(&context, makePass(std::nullopt, "record")).getName(),
            "record");
  // An empty argument makes the reduction fall back to the pass's `getName`.
  EXPECT_EQ(PassReduction(&context, makePass(std::nullopt, "")).getName(),
            "RecordingPass");
}

TEST_F(PassReductionTest, FlagsComeFromTheConstructor) {
  struct Case {
    // Holds the size increase flag, then the one-shot flag. No value means the constructor is
    // called without them, which tests that both default to false.
    std::optional<std::pair<bool, bool>> flags;
    bool sizeIncrease, oneShot;
  };
  const Case cases[] = {{std::nullopt, false, false},
                        {std::pair(true, false), true, false},
                        {std::pair(false, true), false, true},
                        {std::pair(true, true), true, true}};
  for (const Case &c : cases) {
    std::unique_ptr<PassReduction> reduction =
        c.flags ? std::make_unique<PassReduction>(
                      &context, makePass(), c.flags->first, c.flags->second)
                : std::make_unique<PassReduction>(&context, makePass());
    EXPECT_EQ(reduction->acceptSizeIncrease(), c.sizeIncrease);
    EXPECT_EQ(reduction->isOneShot(), c.oneShot);
  }
}

TEST_F(PassReductionTest, MatchesOnlyTheTopLevelModule) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    hw.module @M() { hw.output }
  )mlir");
  ASSERT_TRUE(module);
  Operation *hwModule = findOp(*module, "hw.module");
  // The anchored round shows that matching does not follow the anchor: the `hw.module` still gets
  // 0 although the pass would run on it.
  for (std::optional<StringRef> anchor :
       {std::optional<StringRef>(), std::optional<StringRef>("hw.module")}) {
    PassReduction reduction(&context, makePass(anchor));
    EXPECT_EQ(reduction.match(*module), 1u);
    EXPECT_EQ(reduction.match(hwModule), 0u);

    std::vector<std::pair<uint64_t, uint64_t>> found;
    auto record = [&](uint64_t benefit, uint64_t id) {
      found.emplace_back(benefit, id);
    };
    reduction.matches(*module, record);
    reduction.matches(hwModule, record);
    // The callback is called for the operation that does not match as well, with benefit 0, and
    // the id is 0 both times.
    EXPECT_EQ(found,
              (std::vector<std::pair<uint64_t, uint64_t>>{{1, 0}, {0, 0}}));
  }
}

TEST_F(PassReductionTest, PassesAreNestedByTheirAnchor) {
  OwningOpRef<ModuleOp> module = parse(R"mlir(
    firrtl.circuit @C1 {
      firrtl.module @C1M1 {}
      firrtl.module @C1M2 {}
    }
    firrtl.circuit @C2 {
      firrtl.module @C2M1 {}
    }
    hw.module @H1() { hw.output }
    module {
      hw.module @Nested() { hw.output }
    }
    hw.module @H2() { hw.output }
  )mlir");
  ASSERT_TRUE(module);
  struct Case {
    std::optional<StringRef> anchor;
    Log ranOn;
  };
  // Only operations reached by the direct nesting count: "Nested" sits in an inner module and is
  // missing from the `hw.module` row, and the inner module gets no run of its own. A
  // `firrtl.module` is reached through each circuit. The names must be listed in sorted order,
  // because the log is sorted before it is compared.
  const Case cases[] = {
      {std::nullopt, {"builtin.module"}},
      {StringRef("builtin.module"), {"builtin.module"}},
      {StringRef("hw.module"), {"H1", "H2"}},
      {StringRef("firrtl.circuit"), {"C1", "C2"}},
      {StringRef("firrtl.module"), {"C1M1", "C1M2", "C2M1"}},
  };
  for (const Case &c : cases) {
    // The log belongs to the fixture and would otherwise carry over from the previous anchor.
    log.clear();
    PassReduction reduction(&context, makePass(c.anchor));
    EXPECT_TRUE(succeeded(reduction.rewrite(*module)));
    // Nested pass managers may run in parallel; the order is not the point.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, c.ranOn) << (c.anchor ? c.anchor->str() : "any op");
  }
}

TEST_F(PassReductionTest, RewriteMatchesRunsThePassOnceAndReportsFailure) {
  // Empty text parses into an empty module, which is enough for a pass that runs on the module
  // itself.
  OwningOpRef<ModuleOp> module = parse("");
  ASSERT_TRUE(module);
  for (bool fail : {false, true}) {
    log.clear();
    std::unique_ptr<RecordingPass> pass = makePass();
    pass->fail = fail;
    PassReduction reduction(&context, std::move(pass));
    // Three matches are passed, yet the log must show a single run: the pass works on the whole
    // module and cannot be limited to chosen matches.
    EXPECT_EQ(failed(reduction.rewriteMatches(*module, {4, 2, 0})), fail);
    EXPECT_EQ(log, (Log{"builtin.module"}));
  }
}

using PassReductionDeathTest = PassReductionTest;

TEST_F(PassReductionDeathTest, NearMissAnchorsGoToTheTopLevelManager) {
  // Explicit nesting makes the top-level manager refuse such a pass, which
  // shows that it was not nested.
  for (StringRef anchor :
       {"hw.modul", "hw.modules", "hw.mod_le", "firrtl.circuits",
        "firrtl.modul", "Firrtl.module"}) {
    // The constructor itself must die, before any rewrite. The message is matched as a regular
    // expression, so the dots in an anchor stand for any character.
    EXPECT_DEATH(PassReduction(&context, makePass(anchor)),
                 "restricted to '" + anchor.str() +
                     "' on a PassManager intended to run on 'builtin.module'")
        << anchor.str();
  }
}

} // namespace
