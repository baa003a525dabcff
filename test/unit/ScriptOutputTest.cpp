//===- ScriptOutputTest.cpp - The kept end of a script's output -*- C++ -*-===//
//
// What a script prints on the input is kept only in part, its end, however
// much it prints; and what it printed last is there when it is quoted.
//
//===----------------------------------------------------------------------===//

#include "reducer/ScriptOutput.h"
#include "reducer/ScriptProcess.h"

#include "llvm/ADT/SmallVector.h"

#include "gtest/gtest.h"

#include <string>
#include <vector>

using namespace kelvo;
using namespace kelvo::reducer;

namespace {

TEST(OutputTailTest, KeepsTheLastBytesAndSaysWhetherMoreCame) {
  struct Case {
    const char *what;
    std::vector<std::string> pieces;
    std::string kept;
    bool clipped;
  } cases[] = {
      {"nothing", {}, "", false},
      {"less than it holds", {"ab", "c"}, "abc", false},
      {"exactly what it holds", {"ab", "cd"}, "abcd", false},
      {"one piece of that size", {"abcd"}, "abcd", false},
      {"more, in pieces", {"abc", "def"}, "cdef", true},
      {"more, in one piece", {"abcdefg"}, "defg", true},
      {"a full piece after others", {"x", "abcd"}, "abcd", true},
      {"many small pieces", std::vector<std::string>(1000, "xy"), "xyxy", true},
  };
  for (const Case &c : cases) {
    OutputTail tail(4);
    for (const std::string &piece : c.pieces)
      tail.append(piece);
    EXPECT_EQ(tail.getText().str(), c.kept) << c.what;
    EXPECT_EQ(tail.isClipped(), c.clipped) << c.what;
  }
}

/// Runs `shell` as a script whose output goes into `captured`.
void runInto(CapturedOutput &captured, const std::string &shell) {
  ScriptLimits limits;
  Tester tester("/bin/sh", {}, false, false);
  limits.output = captured.redirect(tester).getScriptOutput();
  llvm::SmallVector<llvm::StringRef, 3> arguments{"/bin/sh", "-c", shell};
  ScriptEnd end = runScript("/bin/sh", arguments, limits);
  ASSERT_EQ(end.kind, ScriptEnd::Exited) << describe(end);
}

TEST(CapturedOutputTest, QuotesTheEndOfAFloodAndAllOfALittle) {
  CapturedOutput little;
  ASSERT_TRUE(little.isOpen());
  EXPECT_EQ(little.quote(), "");
  runInto(little, "echo first; echo second >&2");
  EXPECT_EQ(little.quote(),
            "what the test printed on the input:\n  | first\n  | second");

  // 20 MB, then the line that says why: a quote of its last lines.
  CapturedOutput flood;
  runInto(flood, "yes 'a line of noise' | head -c 20000000; echo why");
  std::string quoted = flood.quote();
  EXPECT_LT(quoted.size(), 2 * shownOutputBytes);
  EXPECT_EQ(quoted.rfind("the end of what the test printed on the input:\n"
                         "  | a line of noise\n",
                         0),
            0u)
      << quoted.substr(0, 200);
  EXPECT_EQ(llvm::StringRef(quoted).take_back(8).str(), "\n  | why");
}

} // namespace
