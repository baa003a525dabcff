//===- CandidateWriterTest.cpp - One way of writing a candidate -----------===//
//
// The script judges the file a test case writes; the verdict cache knows a
// candidate by its fingerprint; the user gets the output file. All three
// must be the same bytes, or a cached verdict or the result would belong to
// other content than the one judged, also when the reducer prints a
// candidate once and hands those bytes to all three.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "reduce/Tester.h"
#include "reducer/ContentHash.h"
#include "reducer/OutputFile.h"

#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MD5.h"
#include "llvm/Support/Path.h"

#include <string>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::test;

namespace {

constexpr llvm::StringLiteral plainModule = R"mlir(
  func.func @f(%a: i32) -> i32 {
    %0 = arith.addi %a, %a : i32 loc("sum")
    return %0 : i32
  }
)mlir";

/// Resources are written apart from the operations, after them in text.
constexpr llvm::StringLiteral resourceModule = R"mlir(
  func.func @f() -> tensor<2xi32> {
    %0 = arith.constant dense_resource<blob> : tensor<2xi32>
    return %0 : tensor<2xi32>
  }
  {-#
    dialect_resources: {
      builtin: {
        blob: "0x040000000100000002000000"
      }
    }
  #-}
)mlir";

using CandidateWriterTest = IRTest;

TEST_F(CandidateWriterTest, TestCaseFingerprintAndOutputAgreeByteForByte) {
  struct Case {
    const char *name;
    llvm::StringRef source;
    CandidateFormat format;
  } cases[] = {
      {"text", plainModule, CandidateFormat::Text},
      {"bytecode", plainModule, CandidateFormat::Bytecode},
      {"text with resources", resourceModule, CandidateFormat::Text},
      {"bytecode with resources", resourceModule, CandidateFormat::Bytecode},
  };
  llvm::SmallString<128> folder;
  ASSERT_FALSE(llvm::sys::fs::createUniqueDirectory("writer-test", folder));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    OwningOpRef<ModuleOp> module = parse(c.source);
    ASSERT_TRUE(module);
    bool bytecode = c.format == CandidateFormat::Bytecode;

    Tester tester("/nonexistent", {}, false, bytecode);
    TestCase testCase = tester.get(*module);
    std::string judged = readFile(testCase.getFilepath());
    ASSERT_FALSE(judged.empty());
    EXPECT_EQ(testCase.getSize(), judged.size());
    // Text keeps the blob in the file's resource section.
    if (c.source.contains("dense_resource") && !bytecode) {
      EXPECT_TRUE(llvm::StringRef(judged).contains("dialect_resources"));
    }

    llvm::SmallString<128> output(folder);
    llvm::sys::path::append(output, "out.mlir");
    ASSERT_FALSE(
        llvm::errorToBool(writeModuleAtomically(*module, output, c.format)));
    EXPECT_EQ(readFile(output), judged);

    ContentKey key = fingerprint(*module, c.format);
    EXPECT_EQ(key.size, judged.size());
    EXPECT_EQ(key.digest, llvm::MD5::hash(llvm::arrayRefFromStringRef(judged)));

    // The reducer prints a verified candidate once, without the printer's
    // own verification, and hashes and writes those bytes.
    std::string printed;
    {
      llvm::raw_string_ostream os(printed);
      ASSERT_TRUE(succeeded(
          writeCandidate(*module, os, bytecode, /*assumeVerified=*/true)));
    }
    EXPECT_EQ(printed, judged);
    ContentKey printedKey = fingerprintBytes(printed);
    EXPECT_EQ(printedKey.size, key.size);
    EXPECT_EQ(printedKey.digest, key.digest);
    llvm::Expected<TestCase> fromBytes = tester.getRendered(printed);
    ASSERT_TRUE(bool(fromBytes));
    EXPECT_EQ(readFile(fromBytes->getFilepath()), judged);
    EXPECT_EQ(fromBytes->getSize(), judged.size());
    ASSERT_FALSE(llvm::errorToBool(writeBytesAtomically(printed, output)));
    EXPECT_EQ(readFile(output), judged);
  }
  llvm::sys::fs::remove_directories(folder);
}

} // namespace
