//===- NameGenerationTest.cpp - Unique and placeholder names --------------===//

#include "reduce/ReductionUtils.h"
#include "support/Namespace.h"

#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/StringSet.h"
#include "gtest/gtest.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace kelvo;
using namespace kelvo::reduce;

namespace {

//===----------------------------------------------------------------------===//
// Namespace
//===----------------------------------------------------------------------===//

TEST(NamespaceTest, NewNameSequences) {
  // The two long bases lie on either side of 64 characters: the 70-character one is past it from
  // the start, while the 63-character one passes it only once "_0" brings it to 65.
  const std::string longName(70, 'x');
  const std::string base63(63, 'y');
  struct Case {
    const char *what;
    std::vector<std::string> requests;
    std::vector<std::string> results;
  };
  // Results pair with requests by position. A number found taken is skipped and stays used: after
  // X and X_0 are requested directly, the next X gives X_1 and the one after gives X_2. A
  // generated name is also a base of its own, so asking for the taken X_0 gives X_0_0.
  const Case cases[] = {
      {"repeated base", {"X", "X", "X"}, {"X", "X_0", "X_1"}},
      {"suffix taken directly", {"X", "X_0", "X"}, {"X", "X_0", "X_1"}},
      {"taken numbers are used up",
       {"X", "X_0", "X", "X"},
       {"X", "X_0", "X_1", "X_2"}},
      {"generated names are names", {"X", "X", "X_0"}, {"X", "X_0", "X_0_0"}},
      {"empty name", {"", "", ""}, {"", "_0", "_1"}},
      {"base ending in digits", {"a1", "a1", "a1_0"}, {"a1", "a1_0", "a1_0_0"}},
      {"case matters", {"x", "X", "x"}, {"x", "X", "x_0"}},
      {"long name", {longName, longName}, {longName, longName + "_0"}},
      {"suffix crosses the inline size",
       {base63, base63},
       {base63, base63 + "_0"}},
  };
  for (const Case &c : cases) {
    // Each case needs an empty namespace, because names claimed by one case would add suffixes in
    // the next.
    Namespace ns;
    std::vector<std::string> results;
    for (const std::string &request : c.requests)
      results.push_back(ns.newName(request).str());
    EXPECT_EQ(results, c.results) << c.what;
  }
}

// Both namespaces receive the same requests in step, so they must agree on the plain name and then
// on the suffixes _0 and _1.
TEST(NamespaceTest, ConcatenatedTwineEqualsTheSameTextInOnePiece) {
  Namespace pieces, whole;
  std::string tail = "bar";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(pieces.newName(llvm::Twine("foo_") + tail).str(),
              whole.newName("foo_bar").str());
  // A concatenation longer than the inline scratch space.
  std::string longTail(80, 'z');
  EXPECT_EQ(pieces.newName(llvm::Twine("p") + longTail).str(), "p" + longTail);
  EXPECT_EQ(pieces.newName(llvm::Twine("p") + longTail).str(),
            "p" + longTail + "_0");
}

TEST(NamespaceTest, ResultsPointAtStableOwnedText) {
  Namespace ns;
  std::string request = "name";
  llvm::StringRef first = ns.newName(request);
  // The result must not view the caller's buffer, which is overwritten next; the text is compared
  // again after many more insertions.
  EXPECT_NE(first.data(), request.data());
  request = "clobbered";

  std::vector<llvm::StringRef> names;
  std::vector<const char *> addresses;
  // Even rounds add distinct names such as n0 and n2, while odd rounds repeat one base, so both
  // new entries and suffix counting are exercised as the namespace grows.
  for (int i = 0; i < 10000; ++i) {
    names.push_back(
        ns.newName(i % 2 ? "popular" : llvm::Twine("n") + llvm::Twine(i)));
    addresses.push_back(names.back().data());
  }
  EXPECT_EQ(first, "name");
  llvm::StringSet<> seen;
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i].data(), addresses[i]);
    EXPECT_TRUE(seen.insert(names[i]).second) << names[i].str();
  }
  EXPECT_EQ(names[1], "popular");
  // Round 3 is the second request for "popular", hence the first suffix.
  EXPECT_EQ(names[3], "popular_0");
}

//===----------------------------------------------------------------------===//
// MetasyntacticNameGenerator
//===----------------------------------------------------------------------===//

TEST(MetasyntacticNameGeneratorTest, WordTable) {
  const char *const expected[48] = {
      "Foo",    "Bar",    "Baz",    "Qux",      "Quux",   "Quuux",  "Quuuux",
      "Quz",    "Corge",  "Grault", "Bazola",   "Ztesch", "Thud",   "Grunt",
      "Bletch", "Fum",    "Fred",   "Jim",      "Sheila", "Barney", "Flarp",
      "Zxc",    "Spqr",   "Wombat", "Shme",     "Bongo",  "Spam",   "Eggs",
      "Snork",  "Zot",    "Blarg",  "Wibble",   "Toto",   "Titi",   "Tata",
      "Tutu",   "Pippo",  "Pluto",  "Paperino", "Aap",    "Noot",   "Mies",
      "Oogle",  "Foogle", "Boogle", "Zork",     "Gork",   "Bork"};
  // This must be fatal on mismatch, since the loop below indexes the table up to 47.
  ASSERT_EQ(std::size(MetasyntacticNameGenerator::names), 48u);
  for (size_t i = 0; i < 48; ++i)
    EXPECT_STREQ(MetasyntacticNameGenerator::names[i], expected[i]) << i;
}

TEST(MetasyntacticNameGeneratorTest, CycleWrapsAfterTheLastWord) {
  MetasyntacticNameGenerator generator;
  for (size_t i = 0; i < 48; ++i)
    EXPECT_EQ(generator.getNextName(), MetasyntacticNameGenerator::names[i]);
  EXPECT_STREQ(generator.getNextName(), "Foo");
  EXPECT_EQ(generator.getNextNameIndex(), 1u);

  // A start index past the table restarts at the first word instead of being reduced modulo 48,
  // which would turn 49 into Bar and 1000 into Noot. The second call shows that counting goes on
  // from the reset position.
  for (uint64_t start : {48ull, 49ull, 1000ull, ~0ull}) {
    MetasyntacticNameGenerator late(start);
    EXPECT_STREQ(late.getNextName(), "Foo") << start;
    EXPECT_STREQ(late.getNextName(), "Bar") << start;
  }
}

TEST(MetasyntacticNameGeneratorTest, GeneratorsAreIndependent) {
  MetasyntacticNameGenerator first, second;
  // Results are dropped on purpose; the calls only advance this generator to index 2, which is
  // Baz.
  first.getNextName();
  first.getNextName();
  EXPECT_STREQ(second.getNextName(), "Foo");
  EXPECT_STREQ(first.getNextName(), "Baz");
}

TEST(MetasyntacticNameGeneratorTest, NamesMadeUniqueInANamespace) {
  Namespace ns;
  MetasyntacticNameGenerator generator;
  EXPECT_EQ(generator.getNextName(ns), "Foo");
  EXPECT_EQ(generator.getNextName(ns), "Bar");
  // Claims the remaining 46 words, so the next call wraps to Foo and finds it taken.
  for (int i = 2; i < 48; ++i)
    generator.getNextName(ns);
  EXPECT_EQ(generator.getNextName(ns), "Foo_0");
  EXPECT_EQ(generator.getNextName(ns), "Bar_0");

  Namespace taken;
  taken.newName("Foo");
  MetasyntacticNameGenerator fresh;
  // A taken word gets a suffix rather than being skipped for Bar, and the index moves by just one.
  EXPECT_EQ(fresh.getNextName(taken), "Foo_0");
  EXPECT_EQ(fresh.getNextNameIndex(), 1u);
}

TEST(MetasyntacticNameGeneratorTest, RecognisesItsNames) {
  struct Case {
    const char *name;
    bool metasyntactic;
  };
  // A match needs a table word, in exact case, that either ends the name or is followed by an
  // underscore; whatever comes after that underscore is ignored.
  const Case cases[] = {
      {"Foo", true},      {"Foo_0", true},    {"Foo_bar_baz", true},
      {"Paperino", true}, {"Bork_0_0", true}, {"foo", false},
      {"FOO", false},     {"Foo1", false},    {"FooBar", false},
      {"_Foo", false},    {"Foo-1", false},   {"", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MetasyntacticNameGenerator::isMetasyntacticName(c.name),
              c.metasyntactic)
        << '"' << c.name << '"';
}

TEST(MetasyntacticNameGeneratorTest, RecognitionIsSafeFromManyThreads) {
  // The first calls race to build the word set; sanitizers judge the result.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&wrong, t] {
      for (int i = 0; i < 2000; ++i) {
        // The offset by t starts each thread on a different word, and 2000 rounds take it through
        // the whole table.
        const char *word = MetasyntacticNameGenerator::names[(t + i) % 48];
        if (!MetasyntacticNameGenerator::isMetasyntacticName(word) ||
            MetasyntacticNameGenerator::isMetasyntacticName("nope"))
          ++wrong;
      }
    });
  // Joining comes before the check so that every count is in, and because the threads hold a
  // reference to the local counter.
  for (std::thread &thread : threads)
    thread.join();
  EXPECT_EQ(wrong, 0);
}

} // namespace
