//===- ReduceMainTest.cpp - The command line as a library call ------------===//
//
// A hardware compiler's own reducer calls reduceMain with its registry: its
// dialects' providers and its hook add reductions beside kelvo-reduce's.
//
//===----------------------------------------------------------------------===//

#include "reducer/ReduceMain.h"

#include "mlir/IR/DialectRegistry.h"
#include "testdialect/TestDialects.h"
#include "llvm/Support/raw_ostream.h"

#include "gtest/gtest.h"

#include <string>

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

TEST(ReduceMainTest, ListsTheCallersDialectAndHookReductions) {
  DialectRegistry registry;
  registerTestDialects(registry);
  registry.addExtension(+[](MLIRContext *, ktest::KTestDialect *dialect) {
    dialect->addInterfaces<KTestReductions>();
  });
  const char *argv[] = {"my-reduce", "--list-reductions"};
  testing::internal::CaptureStdout();
  int status = reduceMain(2, const_cast<char **>(argv), registry,
                          [](MLIRContext *, ReducePatternSet &patterns) {
                            patterns.add<Named, 3>("from-hook");
                          });
  llvm::outs().flush();
  std::string listing = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  // Beside the library's, the tool's and the hardware dialect's, in benefit
  // order: the provider's, unused by any input, and the hook's.
  for (const char *name :
       {"symbol-dce", "replace-with-zero", "hw-erase-instance",
        "ktest-from-provider", "from-hook", "operation-pruner"})
    EXPECT_NE(listing.find(name), std::string::npos) << name;
  EXPECT_GT(listing.find("ktest-from-provider"),
            listing.find("replace-with-poison"));
  EXPECT_LT(listing.find("ktest-from-provider"),
            listing.find("drop-attribute"));
  EXPECT_LT(listing.find("from-hook"), listing.find("operation-pruner"));
}

} // namespace
