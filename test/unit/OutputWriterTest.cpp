//===- OutputWriterTest.cpp - The output, kept up to date -------*- C++ -*-===//
//
// Content held back by the pace of writes reaches the file without another
// call, when it is flushed, and when a crash ends the process.
//
//===----------------------------------------------------------------------===//

#include "reducer/OutputWriter.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MemoryBuffer.h"

#include "gtest/gtest.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

using namespace kelvo::reducer;

namespace {

class OutputWriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(llvm::sys::fs::createUniqueDirectory("kelvo-output", folder));
    path = (folder + "/out.mlir").str();
  }
  void TearDown() override { llvm::sys::fs::remove_directories(folder); }

  /// Returns the file's content, or "<none>".
  std::string content() const {
    auto buffer = llvm::MemoryBuffer::getFile(path);
    return buffer ? (*buffer)->getBuffer().str() : "<none>";
  }

  /// Waits, for a long while at most, until the file holds `expected`.
  bool eventuallyHolds(const std::string &expected) const {
    for (int i = 0; i < 600 && content() != expected; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return content() == expected;
  }

  llvm::SmallString<128> folder;
  std::string path;
};

TEST_F(OutputWriterTest, HeldBackContentIsWrittenWhenItsIntervalEnds) {
  OutputWriter writer(path, std::chrono::milliseconds(300));
  ASSERT_FALSE(bool(writer.update("first")));
  EXPECT_EQ(content(), "first");
  // Within the interval: held back, and written by the writer's thread
  // with no further call.
  ASSERT_FALSE(bool(writer.update("second")));
  ASSERT_FALSE(bool(writer.update("third")));
  EXPECT_TRUE(eventuallyHolds("third"));
  EXPECT_FALSE(writer.isBehind());

  // A flush writes what is held back at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  ASSERT_FALSE(bool(writer.update("fourth")));
  ASSERT_FALSE(bool(writer.update("fifth")));
  ASSERT_FALSE(bool(writer.flush()));
  EXPECT_EQ(content(), "fifth");
  EXPECT_FALSE(writer.isBehind());
}

TEST_F(OutputWriterTest, ACrashWritesTheHeldBackContent) {
  // A whole minute to wait: only the crash can write the second content.
  // An abort, which the sanitizers leave to the program's handlers.
  EXPECT_EXIT(
      {
        OutputWriter writer(path, std::chrono::minutes(1));
        (void)writer.update("before");
        (void)writer.update("held back");
        std::abort();
      },
      testing::KilledBySignal(SIGABRT), "");
  EXPECT_EQ(content(), "held back");
  // Nothing is left beside it.
  std::error_code error;
  unsigned entries = 0;
  for (llvm::sys::fs::directory_iterator it(folder, error), end;
       !error && it != end; it.increment(error))
    ++entries;
  EXPECT_EQ(entries, 1u);
}

} // namespace
