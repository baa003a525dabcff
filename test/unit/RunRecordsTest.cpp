//===- RunRecordsTest.cpp - Cache entries and diffs of a run ----*- C++ -*-===//
//
// The verdict cache's entries must be read back only when whole and intact,
// and the line diff must turn one text into the other exactly.
//
//===----------------------------------------------------------------------===//

#include "reducer/LineDiff.h"
#include "reducer/VerdictStore.h"

#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/raw_ostream.h"

#include "gtest/gtest.h"

#include <string>

using namespace kelvo::reducer;

namespace {

ContentKey makeKey(uint8_t seed, uint64_t size) {
  ContentKey key;
  for (size_t i = 0; i < key.digest.size(); ++i)
    key.digest[i] = uint8_t(seed + i * 7);
  key.size = size;
  return key;
}

TEST(VerdictStoreTest, EntriesReadBackOnlyWholeAndIntact) {
  ContentKey key = makeKey(3, 1234);
  std::string name = entryName(key);
  EXPECT_EQ(name, key.digest.digest().str().str() + "-1234");
  for (bool interesting : {false, true}) {
    std::string text = formatEntry(key, interesting);
    auto parsed = parseEntry(name, text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->first, key);
    EXPECT_EQ(parsed->second, interesting);
  }

  std::string good = formatEntry(key, true);
  std::string flipped = good;
  flipped.replace(flipped.find(" 1 "), 3, " 0 ");
  struct Case {
    const char *what;
    std::string name, text;
  } cases[] = {
      {"torn before its end", name, good.substr(0, good.size() / 2)},
      {"without its newline", name, good.substr(0, good.size() - 1)},
      {"a flipped verdict", name, flipped},
      {"empty", name, ""},
      {"under another key's name", entryName(makeKey(4, 1234)), good},
      {"under another size's name", entryName(makeKey(3, 99)), good},
      {"a name that is no key", "notes.txt", good},
      {"a stranger's text", name, "hello\n"},
      {"twice in one file", name, good + good},
  };
  for (const Case &c : cases)
    EXPECT_FALSE(parseEntry(c.name, c.text)) << c.what;
}

/// Applies the unified diff `diff` to `before`; returns the text after.
std::string applyDiff(llvm::StringRef before, llvm::StringRef diff) {
  llvm::SmallVector<llvm::StringRef> lines, diffLines;
  before.split(lines, '\n');
  diff.split(diffLines, '\n');
  std::vector<std::string> result;
  size_t next = 0;
  for (llvm::StringRef line : diffLines) {
    if (line.starts_with("---") || line.starts_with("+++") || line.empty())
      continue;
    if (line.consume_front("@@ -")) {
      size_t start = 0;
      line.split(',').first.getAsInteger(10, start);
      size_t at = start ? start - 1 : 0;
      // A hunk that removes nothing names the line before it.
      if (line.split(',').second.starts_with("0 "))
        at = start;
      while (next < at)
        result.push_back(lines[next++].str());
      continue;
    }
    char kind = line.front();
    if (kind == ' ' || kind == '-')
      ++next;
    if (kind == ' ' || kind == '+')
      result.push_back(line.drop_front().str());
  }
  while (next < lines.size())
    result.push_back(lines[next++].str());
  return llvm::join(result, "\n");
}

TEST(LineDiffTest, DiffTurnsOneTextIntoTheOther) {
  std::string many;
  for (int i = 0; i < 40; ++i)
    many += "line " + std::to_string(i) + "\n";
  std::string fewer = many;
  fewer.erase(fewer.find("line 3\n"), 7);
  fewer.erase(fewer.find("line 30\n"), 8);
  struct Case {
    const char *what, *before, *after;
  } cases[] = {
      {"one line removed", "a\nb\nc\n", "a\nc\n"},
      {"one line added", "a\nc\n", "a\nb\nc\n"},
      {"replaced", "a\nb\nc\n", "a\nx\nc\n"},
      {"all replaced", "a\nb\n", "x\ny\nz\n"},
      {"from nothing", "", "a\nb\n"},
      {"to nothing", "a\nb\n", ""},
      {"changes far apart, two hunks", many.c_str(), fewer.c_str()},
  };
  for (const Case &c : cases) {
    std::string diff;
    llvm::raw_string_ostream os(diff);
    printUnifiedDiff(c.before, c.after, "before", "after", os);
    EXPECT_EQ(applyDiff(c.before, diff), c.after) << c.what << "\n" << diff;
  }
  std::string twoHunks;
  llvm::raw_string_ostream os(twoHunks);
  printUnifiedDiff(many, fewer, "before", "after", os);
  EXPECT_EQ(llvm::StringRef(twoHunks).count("@@ -"), 2u) << twoHunks;

  std::string none;
  llvm::raw_string_ostream same(none);
  printUnifiedDiff("a\nb\n", "a\nb\n", "before", "after", same);
  EXPECT_TRUE(none.empty());
}

} // namespace
