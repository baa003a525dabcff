//===- ModuleCloneTest.cpp - Cloning a module on several threads ----------===//
//
// A clone made on several threads must be the clone one thread makes, byte
// for byte in bytecode, which keeps the order of every value's uses: the
// verdict cache knows candidates by those bytes.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "reduce/Tester.h"
#include "reducer/ModuleClone.h"

#include "mlir/IR/Verifier.h"
#include "llvm/Support/raw_ostream.h"

#include <future>
#include <string>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::test;

namespace {

/// Returns `count` hardware modules, each a graph region whose operations
/// use values defined after them, and an attribute on the module itself.
std::string hwModules(unsigned count, llvm::StringRef extra = {}) {
  std::string text = "module @top attributes {kelvo.tag = 7 : i32} {\n";
  llvm::raw_string_ostream os(text);
  for (unsigned i = 0; i < count; ++i)
    os << "hw.module @m" << i << "(%a: i32) -> (i32) {\n"
       << "  %x = arith.addi %y, %a : i32\n"
       << "  %y = arith.muli %x, %x : i32\n"
       << "  %z = arith.constant " << i << " : i32\n"
       << "  hw.output %x : i32\n}\n";
  os << extra << "}\n";
  return text;
}

std::string bytecodeOf(Operation *op) {
  std::string bytes;
  llvm::raw_string_ostream os(bytes);
  EXPECT_TRUE(succeeded(writeCandidate(op, os, /*bytecode=*/true)));
  return bytes;
}

/// A module to clone, and the name its test goes by.
struct CloneCase {
  const char *name;
  std::string text;
};

/// Names the case, not its module, where gtest shows a parameter.
void PrintTo(const CloneCase &clone, std::ostream *os) { *os << clone.name; }

class ModuleCloneTest : public IRTest,
                        public ::testing::WithParamInterface<CloneCase> {};

TEST_P(ModuleCloneTest, ClonesAsOneThreadDoes) {
  OwningOpRef<ModuleOp> module = parse(GetParam().text);
  ASSERT_TRUE(module);
  OwningOpRef<ModuleOp> expected(cast<ModuleOp>((*module)->clone()));
  OwningOpRef<ModuleOp> clone = cloneModule(*module);
  ASSERT_TRUE(clone);
  EXPECT_EQ(bytecodeOf(*clone), bytecodeOf(*expected));
  EXPECT_EQ(print(*clone), print(*module));
  // The clone is whole and apart from the module it came from.
  EXPECT_TRUE(succeeded(verify(*clone)));
  eraseModule(module);
  EXPECT_FALSE(module);
  EXPECT_EQ(bytecodeOf(*clone), bytecodeOf(*expected));
  // Erased aside, while the thread goes on with the clone it came from.
  OwningOpRef<ModuleOp> aside = cloneModule(*clone);
  std::shared_future<void> erased = eraseModuleAside(aside);
  EXPECT_FALSE(aside);
  EXPECT_EQ(bytecodeOf(*clone), bytecodeOf(*expected));
  erased.wait();
  eraseModule(clone);
  EXPECT_FALSE(clone);
}

// Many top-level operations are cloned on several threads, unless a
// top-level value makes one thread clone the module; a few are too few to
// share out.
INSTANTIATE_TEST_SUITE_P(
    Modules, ModuleCloneTest,
    ::testing::Values(CloneCase{"ManyModules", hwModules(300)},
                      CloneCase{"TopLevelValue",
                                hwModules(300,
                                          "%c = \"test.value\"() : () -> i32\n"
                                          "\"test.use\"(%c) : (i32) -> ()\n")},
                      CloneCase{"FewModules", hwModules(3)}),
    [](const ::testing::TestParamInfo<CloneCase> &info) {
      return std::string(info.param.name);
    });

} // namespace
