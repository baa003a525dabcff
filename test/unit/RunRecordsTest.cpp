//===- RunRecordsTest.cpp - Cache entries and diffs of a run ----*- C++ -*-===//
//
// The verdict cache's entries must be read back only when whole and intact,
// and the line diff must turn one text into the other exactly.
//
//===----------------------------------------------------------------------===//

#include "reducer/ContentHash.h"
#include "reducer/LineDiff.h"
#include "reducer/RunReport.h"
#include "reducer/VerdictStore.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/JSON.h"
#include "llvm/Support/raw_ostream.h"

#include "gtest/gtest.h"

#include <string>
#include <sys/stat.h>
#include <vector>

using namespace kelvo::reducer;
namespace fs = llvm::sys::fs;

namespace {

// Checks what a run writes down: cache entries, the JSON report and the unified diff. The text
// tests write a value and read it back, parseEntry against formatEntry, an LLVM JSON parse against
// printJsonReport, and applyDiff, a small patcher defined here, against printUnifiedDiff. The
// folder tests share a fixture that makes a temporary directory, opens stores on one scope below
// it and gathers their warnings in one vector. Keys are made from a seed and a size, so equal
// arguments name the same entry in separate stores.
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
  // The name is spelled out from its parts, the digest as text, a dash and the decimal size, so
  // that a change of format shows up here.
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
  // The verdict is one digit between spaces, so the swap keeps the length and the layout.
  // Rejecting this text takes a check that covers the verdict itself.
  flipped.replace(flipped.find(" 1 "), 3, " 0 ");
  // Each case pairs a file name with a text. Seed 4 changes just the digest in the name and size
  // 99 just the size, so both parts must agree with the entry. The doubled entry shows that
  // nothing may follow a whole one.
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

/// A cache folder of its own, with a script that scopes it, removed after
/// the test.
class VerdictFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(fs::createUniqueDirectory("kelvo-verdicts", directory));
    scope.script = (directory + "/test.sh").str();
    std::error_code error;
    // The temporary stream closes at the end of this statement, so the script is on disk before a
    // test opens a store.
    llvm::raw_fd_ostream(scope.script, error) << "#!/bin/sh\n";
    ASSERT_FALSE(error);
  }
  // GoogleTest calls this after a fatal failure in the test as well, so a failed test does not
  // keep its folder.
  void TearDown() override { fs::remove_directories(directory); }

  /// Opens the scope in the folder, collecting its warnings.
  VerdictStore open() {
    // The callback reaches the vector through the captured fixture, not through a local of this
    // method. It therefore stays valid in the returned store for as long as the fixture lives.
    llvm::Expected<VerdictStore> store = VerdictStore::open(
        (directory + "/cache").str(), scope,
        [&](const llvm::Twine &text) { warnings.push_back(text.str()); });
    EXPECT_TRUE(bool(store)) << llvm::toString(store.takeError());
    return std::move(*store);
  }

  llvm::SmallString<128> directory;
  VerdictScope scope;
  // Shared by all stores that one test opens, in the order the warnings arrive.
  std::vector<std::string> warnings;
};

TEST_F(VerdictFolderTest, TimedOutVerdictsAreNotKeptForLaterRuns) {
  ContentKey slow = makeKey(1, 10), boring = makeKey(2, 10),
             kept = makeKey(3, 10);
  {
    // The block destroys this store and cache before the next ones are made, so whatever the later
    // cache knows has come from the folder.
    VerdictStore store = open();
    VerdictCache cache;
    cache.attachStore(store);
    cache.record(slow, Verdict::outOfTime());
    cache.record(boring, Verdict::of(false));
    cache.record(kept, Verdict::of(true));
    // Within the run, with its own time limit, the timeout holds.
    EXPECT_EQ(cache.lookup(slow), std::optional<bool>(false));
  }
  VerdictStore store = open();
  VerdictCache later;
  later.attachStore(store);
  // An empty optional means that no verdict is known, unlike false, which is a known verdict of
  // not interesting.
  EXPECT_EQ(later.lookup(slow), std::nullopt);
  EXPECT_EQ(later.lookup(boring), std::optional<bool>(false));
  EXPECT_EQ(later.lookup(kept), std::optional<bool>(true));
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(VerdictFolderTest, OnlySmallRegularFilesAreReadWithOneWarning) {
  ContentKey good = makeKey(1, 10);
  VerdictStore store = open();
  store.store(good, true);
  std::string scopePath = store.getPath().str();
  // The size is fixed at 10, so the seed alone picks the entry; seed 1 is the good one stored
  // above.
  auto entryPath = [&](uint8_t seed) {
    return scopePath + "/" + entryName(makeKey(seed, 10));
  };
  // Under an entry's name: a FIFO, which would hang a reader; a link to a
  // device that never ends; a file far too large; a folder; a link to a
  // good entry (no entry is a link); and many a stranger's file.
  ASSERT_EQ(::mkfifo(entryPath(2).c_str(), 0600), 0);
  ASSERT_FALSE(fs::create_link("/dev/zero", entryPath(3)));
  {
    std::error_code error;
    // The block closes the stream, so the full 1 MiB is in the file before the folder is loaded.
    llvm::raw_fd_ostream large(entryPath(4), error);
    ASSERT_FALSE(error);
    large << std::string(1 << 20, 'x');
  }
  ASSERT_FALSE(fs::create_directory(entryPath(5)));
  ASSERT_FALSE(fs::create_link(entryPath(1), entryPath(6)));
  const unsigned strangers = 200;
  for (unsigned i = 0; i < strangers; ++i) {
    std::error_code error;
    llvm::raw_fd_ostream(scopePath + "/stranger-" + std::to_string(i), error)
        << "hello\n";
  }

  std::vector<ContentKey> found;
  store.load([&](const ContentKey &key, bool) { found.push_back(key); });
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front(), good);
  ASSERT_EQ(warnings.size(), 1u);
  // Seeds 2 to 6 give five bad entries, and the strangers bring the count to 205, all told in a
  // single warning.
  EXPECT_NE(warnings.front().find(std::to_string(strangers + 5) +
                                  " damaged cache entries"),
            std::string::npos)
      << warnings.front();
}

TEST(RunReportTest, JsonSettingsHoldEachNameOnce) {
  RunReport report;
  report.settings = {{"test", "t.sh"},     {"test-arg", "-a"},
                     {"test-arg", "two"},  {"include", "cse"},
                     {"jobs", "2"},        {"kelvo-reduce", "1"},
                     {"kelvo-reduce", "2"}};
  report.repeatableSettings = {"test-arg", "include", "exclude"};
  std::string text;
  llvm::raw_string_ostream os(text);
  printJsonReport(report, os);
  // A parsed object holds one value for each key, so a repeated name would go unnoticed there; the
  // raw text is counted instead. The quotes belong to the searched name.
  for (llvm::StringRef name : {"\"test-arg\"", "\"kelvo-reduce\""})
    EXPECT_EQ(llvm::StringRef(text).count(name), 1u) << name.str() << text;
  llvm::Expected<llvm::json::Value> parsed = llvm::json::parse(text);
  ASSERT_TRUE(bool(parsed)) << llvm::toString(parsed.takeError());
  const llvm::json::Object *settings =
      parsed->getAsObject()->getObject("settings");
  ASSERT_TRUE(settings);
  // Repeatable ones are arrays, also of one value; a name that comes twice
  // is one too; the others are plain strings.
  struct Case {
    const char *name;
    std::vector<std::string> values;
    bool array;
  } cases[] = {{"test", {"t.sh"}, false},
               {"test-arg", {"-a", "two"}, true},
               {"include", {"cse"}, true},
               {"jobs", {"2"}, false},
               {"kelvo-reduce", {"1", "2"}, true}};
  for (const Case &c : cases) {
    const llvm::json::Value *value = settings->get(c.name);
    ASSERT_TRUE(value) << c.name;
    std::vector<std::string> values;
    if (const llvm::json::Array *array = value->getAsArray()) {
      EXPECT_TRUE(c.array) << c.name;
      // A value that is not a string becomes "?", which then fails the comparison below.
      for (const llvm::json::Value &each : *array)
        values.push_back(each.getAsString().value_or("?").str());
    } else {
      EXPECT_FALSE(c.array) << c.name;
      values.push_back(value->getAsString().value_or("?").str());
    }
    EXPECT_EQ(values, c.values) << c.name;
  }
  // A repeatable setting without a value is left out, not written as an empty array.
  EXPECT_FALSE(settings->get("exclude"));
}

/// Applies the unified diff `diff` to `before`; returns the text after.
std::string applyDiff(llvm::StringRef before, llvm::StringRef diff) {
  // Empty pieces are kept: "a\nb\n" splits into "a", "b" and "", and joining them again restores
  // the final newline. An empty text gives one empty piece.
  llvm::SmallVector<llvm::StringRef> lines, diffLines;
  before.split(lines, '\n');
  diff.split(diffLines, '\n');
  std::vector<std::string> result;
  // Index of the first line of the old text that is not yet copied or removed.
  size_t next = 0;
  for (llvm::StringRef line : diffLines) {
    if (line.starts_with("---") || line.starts_with("+++") || line.empty())
      continue;
    if (line.consume_front("@@ -")) {
      size_t start = 0;
      line.split(',').first.getAsInteger(10, start);
      // Line numbers in a hunk header count from 1: "@@ -4,6" gives start 4 and index 3. Start 0,
      // used for an empty old text, stays 0.
      size_t at = start ? start - 1 : 0;
      // A hunk that removes nothing names the line before it.
      if (line.split(',').second.starts_with("0 "))
        at = start;
      // Copies the unchanged lines between the previous hunk and this one, which the diff leaves
      // out.
      while (next < at)
        result.push_back(lines[next++].str());
      continue;
    }
    // Context advances and copies, a removal just advances, an addition just copies. For " a",
    // "-b", " c" on "a\nb\nc\n", next ends at 3, the last empty piece follows, and the result is
    // "a\nc\n".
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
  // The lengths 7 and 8 include the newline, so whole lines go. The 26 unchanged lines between the
  // two removals keep the hunks apart.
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
    // Applying the diff accepts any choice of hunks that rebuilds the new text; the number of
    // hunks is checked separately below.
    EXPECT_EQ(applyDiff(c.before, diff), c.after) << c.what << "\n" << diff;
  }
  std::string twoHunks;
  llvm::raw_string_ostream os(twoHunks);
  printUnifiedDiff(many, fewer, "before", "after", os);
  EXPECT_EQ(llvm::StringRef(twoHunks).count("@@ -"), 2u) << twoHunks;

  std::string none;
  llvm::raw_string_ostream same(none);
  printUnifiedDiff("a\nb\n", "a\nb\n", "before", "after", same);
  // Equal texts print nothing at all, not even the two file headers.
  EXPECT_TRUE(none.empty());
}

} // namespace
