//===- ModulePrinterTest.cpp - Printing a module on several threads -------===//
//
// A module printed by top-level operation must be the module printed whole,
// byte for byte: the verdict cache and the output know candidates by those
// bytes. Where the whole print writes something once for the module (an
// alias, a resource), the printer declines and the whole print is taken.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "reduce/Tester.h"
#include "reducer/ModulePrinter.h"
#include "reductions/Reductions.h"

#include "llvm/Support/raw_ostream.h"

#include <functional>
#include <string>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::test;

namespace {

/// Returns a module, opened by `head`, of `count` top-level operations that
/// `body(i, os)` writes.
std::string
manyOps(unsigned count,
        const std::function<void(unsigned, llvm::raw_ostream &)> &body,
        llvm::StringRef head = "module {") {
  // The stream below appends to this string rather than replacing it, so the head stays in front
  // of the operations and the closing brace.
  std::string text = (head + "\n").str();
  llvm::raw_string_ostream os(text);
  for (unsigned i = 0; i < count; ++i)
    body(i, os);
  os << "}\n";
  // Returned while `os` is still alive and without a flush, which relies on the string stream
  // being unbuffered.
  return text;
}

// Every function reuses the same value and block names, which is legal because `func.func` is
// isolated from above. A printer working by operation must therefore name values afresh in each
// one. Only the symbol and one constant follow `i`, and the loop, the branch and the extra block
// give it nested regions and block labels to print.
void functionWithRegions(unsigned i, llvm::raw_ostream &os) {
  os << "func.func private @f" << i
     << "(%a: i32, %m: memref<16xi32>) -> i32 {\n"
     << "  %c0 = arith.constant 0 : index\n"
     << "  %c1 = arith.constant 1 : index\n"
     << "  %c8 = arith.constant 8 : index\n"
     << "  %r = scf.for %i = %c0 to %c8 step %c1 iter_args(%s = %a) -> (i32) "
        "{\n"
     << "    %v = memref.load %m[%i] : memref<16xi32>\n"
     << "    %w = arith.addi %s, %v : i32\n"
     << "    scf.yield %w : i32\n  }\n"
     << "  %p = arith.cmpi slt, %r, %a : i32\n"
     << "  %q = scf.if %p -> (i32) {\n"
     << "    %k = arith.constant " << i << " : i32\n"
     << "    scf.yield %k : i32\n"
     << "  } else {\n    scf.yield %r : i32\n  }\n"
     << "  cf.br ^bb1(%q : i32)\n"
     << "^bb1(%z: i32):\n  return %z : i32\n}\n";
}

// `%x` and `%y` use each other, which the graph region of a hardware module allows, so a value is
// printed before its definition is reached.
void hwModule(unsigned i, llvm::raw_ostream &os) {
  os << "hw.module @m" << i << "(%a: i32) -> (i32) {\n"
     << "  %x = arith.addi %y, %a : i32\n"
     << "  %y = arith.muli %x, %x : i32\n"
     << "  hw.output %x : i32\n}\n";
}

std::string printedWhole(ModuleOp module) {
  std::string text;
  llvm::raw_string_ostream os(text);
  // An EXPECT, since a fatal assertion cannot leave a function that returns a value; on failure
  // the caller still gets whatever was written.
  EXPECT_TRUE(succeeded(writeCandidate(module, os, /*bytecode=*/false,
                                       /*assumeVerified=*/true)));
  return text;
}

class ModulePrinterTest : public IRTest {
protected:
  ModulePrinterTest() {
    DialectRegistry registry;
    // The fixtures use operations of several dialects, which the context must know before `parse`
    // reads them.
    reductions::registerToolDialects(registry);
    context.appendDialectRegistry(registry);
    context.loadAllAvailableDialects();
  }
};

TEST_F(ModulePrinterTest, PrintsByTopLevelOpAsTheWholePrintDoes) {
  struct Case {
    const char *name;
    std::string text;
    /// Whether it prints by top-level operation.
    bool apart;
  };
  const Case cases[] = {
      {"functions with loops, branches and blocks",
       manyOps(100, functionWithRegions), true},
      {"hw modules in a module with a name and attributes",
       manyOps(100, hwModule, "module @top attributes {kelvo.tag = 7 : i32} {"),
       true},
      {"too few to share out", manyOps(3, hwModule), false},
      {"an affine map, which the whole print aliases",
       manyOps(100,
               [](unsigned i, llvm::raw_ostream &os) {
                 // Each function gets a different map, (d0 + 0) to (d0 + 99), so there are 100
                 // aliases for the whole print to define ahead of the module.
                 os << "func.func private @f" << i << "() attributes {"
                    << "map = affine_map<(d0) -> (d0 + " << i << ")>} {\n"
                    << "  return\n}\n";
               }),
       false},
      {"a resource, which the whole print writes after the module",
       manyOps(100,
               [](unsigned i, llvm::raw_ostream &os) {
                 os << "func.func private @f" << i << "() attributes {"
                    << "blob = dense_resource<blob" << i
                    << "> : tensor<1xi8>} {\n  return\n}\n";
               }),
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    OwningOpRef<ModuleOp> module = parse(c.text);
    ASSERT_TRUE(module);
    std::string whole = printedWhole(*module);
    std::string apart;
    // A refusal must also leave `apart` empty, as checked below, so that no partial text can be
    // taken for a print.
    EXPECT_EQ(succeeded(printByTopLevelOp(*module, apart)), c.apart);
    if (c.apart)
      EXPECT_EQ(apart, whole);
    else
      EXPECT_TRUE(apart.empty());
    // Checked for the declined modules too: the comparison has to work where printing by operation
    // does not.
    EXPECT_TRUE(printsWholeAs(*module, whole));
    // One byte too many, one too few, and the right bytes shifted by one: a comparison that stops
    // at a common prefix or looks only at the end would accept one of them.
    for (const std::string &other :
         {whole + " ", whole.substr(0, whole.size() - 1), "x" + whole})
      EXPECT_FALSE(printsWholeAs(*module, other));
    std::string rendered;
    // Asking for the print by operation is only a request here: the declined cases must succeed as
    // well and give the whole print's bytes.
    ASSERT_TRUE(succeeded(renderModule(*module, CandidateFormat::Text,
                                       /*byTopLevelOp=*/true, rendered)));
    EXPECT_EQ(rendered, whole);
  }
}

} // namespace
