//===- ReduceMainTest.cpp - The command line as a library call ------------===//
//
// A hardware compiler's own reducer calls reduceMain with its registry: its
// dialects' providers and its hook add reductions beside kelvo-reduce's.
//
//===----------------------------------------------------------------------===//

#include "reducer/ReduceMain.h"

#include "mlir/IR/DialectRegistry.h"
#include "testdialect/TestDialects.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/raw_ostream.h"

#include "gtest/gtest.h"

#include <string>
#include <utility>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::test;

namespace {

/// A reduction that only has a name.
class Named : public Reduction {
public:
  explicit Named(std::string name) : name(std::move(name)) {}
  uint64_t match(Operation *) override { return 0; }
  LogicalResult rewrite(Operation *) override { return success(); }
  std::string getName() const override { return name; }

private:
  std::string name;
};

/// The "ktest" dialect's reductions, as a user's dialect brings its own.
struct KTestReductions : ReducePatternProvider {
  using ReducePatternProvider::ReducePatternProvider;
  void populateReducePatterns(ReducePatternSet &patterns) const override {
    patterns.add<Named, 42>("ktest-from-provider");
  }
};

/// Runs `my-reduce ARGS...` through reduceMain with the "ktest" dialect, whose
/// provider adds one reduction, and a hook that adds three, the first of them
/// described by `descriptions`; returns the exit status and what it printed
/// on standard output.
std::pair<int, std::string>
runWithExtras(std::vector<const char *> args,
              llvm::ArrayRef<ExtraReductionDescription> descriptions) {
  DialectRegistry registry;
  registerTestDialects(registry);
  registry.addExtension(+[](MLIRContext *, ktest::KTestDialect *dialect) {
    dialect->addInterfaces<KTestReductions>();
  });
  args.insert(args.begin(), "my-reduce");
  testing::internal::CaptureStdout();
  int status = reduceMain(
      int(args.size()), const_cast<char **>(args.data()), registry,
      [](MLIRContext *, ReducePatternSet &patterns) {
        patterns.add<Named, 3>("from-hook");
        patterns.add<Named, UINT32_MAX>("first-of-all");
        patterns.add<Named, 0>("last-of-all");
      },
      descriptions);
  llvm::outs().flush();
  return {status, testing::internal::GetCapturedStdout()};
}

/// Returns the line of `listing` that lists `name`, its blanks squeezed.
std::string lineOf(const std::string &listing, llvm::StringRef name) {
  for (llvm::StringRef line : llvm::split(listing, '\n')) {
    llvm::SmallVector<llvm::StringRef> words;
    line.split(words, ' ', -1, /*KeepEmpty=*/false);
    if (words.size() > 1 && words[1] == name)
      return llvm::join(words, " ");
  }
  return "";
}

TEST(ReduceMainTest, ListsTheCallersReductionsWithOriginAndBenefit) {
  auto [status, listing] =
      runWithExtras({"--list-reductions"},
                    {{"from-hook", "erases what the hook's reduction erases"}});
  EXPECT_EQ(status, 0);
  // Each with its benefit, flags, origin and description, in benefit order
  // among the library's, the tool's and the hardware dialect's.
  struct Row {
    const char *name, *line;
  } rows[] = {
      {"first-of-all", "4294967295 first-of-all - program -"},
      {"symbol-dce", "103 symbol-dce pass built in removes private symbols "
                     "that nothing references (symbol DCE)"},
      {"hw-erase-instance", "96 hw-erase-instance - dialect hw erases an "
                            "hw.instance, replacing its results by constants"},
      {"ktest-from-provider", "42 ktest-from-provider - dialect ktest -"},
      {"from-hook",
       "3 from-hook - program erases what the hook's reduction erases"},
      {"last-of-all", "0 last-of-all - program -"},
  };
  size_t previous = 0;
  for (const Row &row : rows) {
    EXPECT_EQ(lineOf(listing, row.name), row.line);
    size_t at = listing.find(row.name);
    EXPECT_GT(at, previous) << row.name << " is out of order";
    previous = at;
  }
}

TEST(ReduceMainTest, RejectsADescriptionOfNoReductionOfTheProgram) {
  for (const char *name : {"no-such-reduction", "symbol-dce"}) {
    testing::internal::CaptureStderr();
    auto [status, listing] =
        runWithExtras({"--list-reductions"}, {{name, "what it does"}});
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << name;
    EXPECT_NE(errors.find(std::string("the program describes the reduction '") +
                          name + "', but adds none of that name"),
              std::string::npos)
        << errors;
  }
}

} // namespace
