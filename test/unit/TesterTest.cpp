//===- TesterTest.cpp - Interestingness tester and test cases ---*- C++ -*-===//
//
// Runs real shell scripts, written into a fresh folder per test, that record
// their arguments, count their runs, exit with a chosen status, kill
// themselves or change the candidate file.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "reduce/Tester.h"
#include "support/Version.h"

#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Parser/Parser.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/raw_ostream.h"

#include <csignal>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::test;
namespace fs = llvm::sys::fs;
namespace path = llvm::sys::path;

namespace {

constexpr llvm::StringLiteral kValidModule = R"mlir(
  func.func @keep(%a: i32) -> i32 {
    %c = arith.constant 7 : i32
    %s = arith.addi %a, %c : i32
    return %s : i32
  }
)mlir";

/// Writes `content` to a new file at `filePath`, or fails the test.
void writeFile(llvm::StringRef filePath, llvm::StringRef content) {
  std::error_code error;
  llvm::raw_fd_ostream os(filePath, error);
  ASSERT_FALSE(error) << filePath.str() << ": " << error.message();
  os << content;
}

/// Returns the size of the file at `filePath` on disk, following links.
uint64_t sizeOnDisk(llvm::StringRef filePath) {
  uint64_t size = 0;
  EXPECT_FALSE(fs::file_size(filePath, size)) << filePath.str();
  return size;
}

/// Returns the number of entries in the folder `directory`.
unsigned countEntries(llvm::StringRef directory) {
  unsigned count = 0;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error))
    ++count;
  EXPECT_FALSE(error) << directory.str();
  return count;
}

/// Returns the system folder that candidate files go to by default.
std::string systemTemporaryDirectory() {
  SmallString<128> directory;
  path::system_temp_directory(/*ErasedOnReboot=*/true, directory);
  return directory.str().str();
}

/// Breaks the module's function so that it fails verification: the return
/// loses the value that the function type promises.
void breakModule(ModuleOp module) {
  auto func = cast<func::FuncOp>(module.getBody()->front());
  func.getBody().front().getTerminator()->eraseOperand(0);
}

/// Gives the test a fresh folder for its scripts and files, removed after
/// the test.
class TesterTest : public IRTest {
protected:
  void SetUp() override {
    ASSERT_FALSE(fs::createUniqueDirectory("kelvo-tester-test", directory));
  }

  void TearDown() override { fs::remove_directories(directory); }

  /// Returns the path of `name` inside the test's folder.
  std::string inDir(llvm::StringRef name) const {
    SmallString<128> result(directory);
    path::append(result, name);
    return result.str().str();
  }

  /// Writes an executable shell script `name` with `body` and returns its
  /// path, which lives as long as the fixture. In `body`, "@DIR@" stands for
  /// the test's folder, and `$last` holds the candidate path.
  llvm::StringRef writeScript(llvm::StringRef name, llvm::StringRef body) {
    std::string text = "#!/bin/sh\nfor last; do :; done\n";
    std::string quotedDirectory = "'" + directory.str().str() + "'";
    for (llvm::StringRef rest = body;;) {
      auto [before, after] = rest.split("@DIR@");
      text += before.str();
      if (before.size() == rest.size())
        break;
      text += quotedDirectory;
      rest = after;
    }
    scripts.push_back(inDir(name));
    writeFile(scripts.back(), text);
    EXPECT_FALSE(fs::setPermissions(scripts.back(), fs::owner_all));
    return scripts.back();
  }

  /// A script that records its path and its arguments, NUL-separated, in
  /// "@DIR@/args" and copies the candidate to "@DIR@/seen". (The shell's `$0`
  /// is the program path; the kernel drops argument zero of a script, so a
  /// missing one shows as a lost first argument.)
  llvm::StringRef writeRecorder() {
    return writeScript("record.sh", R"sh(
: > @DIR@/args
for a in "$0" "$@"; do printf '%s\000' "$a" >> @DIR@/args; done
cp "$last" @DIR@/seen
exit 0
)sh");
  }

  /// A script that appends a line to "@DIR@/count" per run and succeeds.
  llvm::StringRef writeCounter() {
    return writeScript("count.sh", "echo run >> @DIR@/count\nexit 0\n");
  }

  /// Returns how often the counter script ran.
  unsigned countRuns() {
    if (!fs::exists(inDir("count")))
      return 0;
    return llvm::StringRef(readFile(inDir("count"))).count('\n');
  }

  /// Returns the arguments that the recorder script saw, argument zero first.
  std::vector<std::string> recordedArguments() {
    std::string text = readFile(inDir("args"));
    SmallVector<llvm::StringRef> pieces;
    llvm::StringRef(text).split(pieces, '\0');
    // The text ends with a separator, which leaves one empty piece behind.
    EXPECT_TRUE(!pieces.empty() && pieces.back().empty()) << text;
    if (!pieces.empty())
      pieces.pop_back();
    return std::vector<std::string>(pieces.begin(), pieces.end());
  }

  SmallString<128> directory;
  /// Paths of the scripts, which testers refer to without copying.
  std::deque<std::string> scripts;
};

} // namespace

//===----------------------------------------------------------------------===//
// Judging a file
//===----------------------------------------------------------------------===//

TEST_F(TesterTest, PassesPathArgumentsAndCandidateAsAList) {
  llvm::StringRef script = writeRecorder();
  std::string candidate = inDir("candidate.mlir");
  writeFile(candidate, "x");
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"A", "B"},
      // Nothing of this may be split, expanded or unquoted by a shell.
      {"with space", "", "$HOME", "*", "'single'", "a\"b", "semi;colon",
       "line\nbreak", "--flag=1"},
  };
  for (const std::vector<std::string> &arguments : cases) {
    SCOPED_TRACE("with " + std::to_string(arguments.size()) + " arguments");
    Tester tester(script, arguments, /*expectFailure=*/false,
                  /*writeBytecode=*/false);
    EXPECT_TRUE(tester.isInteresting(candidate));
    std::vector<std::string> expected = {script.str()};
    expected.insert(expected.end(), arguments.begin(), arguments.end());
    expected.push_back(candidate);
    EXPECT_EQ(recordedArguments(), expected);
  }
}

TEST_F(TesterTest, VerdictFollowsExitStatusAndInversion) {
  llvm::StringRef script = writeScript("exit.sh", "exit \"$1\"\n");
  struct Case {
    const char *status;
    bool expectFailure;
    bool interesting;
  };
  // 126 and 127, a shell's statuses for a command it cannot run or find, are
  // answers as well when the script itself ran.
  const Case cases[] = {
      {"0", false, true},    {"1", false, false},   {"0", true, false},
      {"1", true, true},     {"2", false, false},   {"42", true, true},
      {"255", false, false}, {"126", false, false}, {"126", true, true},
      {"127", false, false}, {"127", true, true},
  };
  std::string candidate = inDir("candidate.mlir");
  writeFile(candidate, "x");
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("exit ") + c.status +
                 (c.expectFailure ? ", expecting failure" : ""));
    std::vector<std::string> arguments = {c.status};
    Tester tester(script, arguments, c.expectFailure, /*writeBytecode=*/false);
    EXPECT_EQ(tester.isInteresting(candidate), c.interesting);
  }
}

TEST_F(TesterTest, ScriptWhoseCommandIsMissingGivesAVerdict) {
  // The shell runs the script and exits 127 for the command it cannot find.
  llvm::StringRef script =
      writeScript("missing-command.sh", "kelvo-no-such-command 2> /dev/null\n");
  std::string candidate = inDir("candidate.mlir");
  writeFile(candidate, "x");
  for (bool expectFailure : {false, true}) {
    SCOPED_TRACE(expectFailure ? "expecting failure" : "expecting success");
    Tester tester(script, {}, expectFailure, false);
    EXPECT_EQ(tester.isInteresting(candidate), expectFailure);
  }
}

TEST_F(TesterTest, RunsTheScriptOnEveryCall) {
  Tester tester(writeCounter(), {}, false, false);
  std::string candidate = inDir("candidate.mlir");
  writeFile(candidate, "x");
  EXPECT_TRUE(tester.isInteresting(candidate));
  EXPECT_TRUE(tester.isInteresting(candidate));
  EXPECT_EQ(countRuns(), 2u);
}

//===----------------------------------------------------------------------===//
// Test cases of modules
//===----------------------------------------------------------------------===//

TEST_F(TesterTest, WritesTextToAPrivateTemporaryFileRemovedWithTheTestCase) {
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  Tester tester(writeCounter(), {}, false, /*writeBytecode=*/false);
  std::string filePath;
  {
    TestCase testCase = tester.get(*module);
    filePath = testCase.getFilepath().str();
    ASSERT_FALSE(filePath.empty());
    EXPECT_EQ(path::parent_path(filePath).str(), systemTemporaryDirectory());
    llvm::StringRef name = path::filename(filePath);
    EXPECT_TRUE(name.starts_with("kelvo-reduce-")) << name.str();
    EXPECT_TRUE(name.ends_with(".mlir")) << name.str();
    EXPECT_GT(name.size(), llvm::StringRef("kelvo-reduce-.mlir").size());

    fs::file_status status;
    ASSERT_FALSE(fs::status(filePath, status));
    EXPECT_EQ(status.permissions(), fs::owner_read | fs::owner_write);

    std::string content = readFile(filePath);
    EXPECT_EQ(content, print(*module));
    EXPECT_EQ(testCase.getSize(), content.size());
    EXPECT_EQ(testCase.getSize(), sizeOnDisk(filePath));
    EXPECT_EQ(countRuns(), 0u) << "no question so far needed the script";
  }
  EXPECT_FALSE(fs::exists(filePath));
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(TesterTest, RenderedCandidateIsWrittenAtOnceAndJudgedLikeAModule) {
  std::string candidates = inDir("candidates");
  ASSERT_FALSE(fs::create_directory(candidates));
  // A script that is interesting when its candidate holds the marker.
  Tester tester(writeScript("marker.sh", "grep -q marker \"$last\""), {}, false,
                false, candidates);
  std::string filePath;
  {
    llvm::Expected<TestCase> rendered = tester.getRendered("// marker\n");
    ASSERT_TRUE(bool(rendered));
    TestCase &testCase = *rendered;
    filePath = testCase.getFilepath().str();
    EXPECT_EQ(path::parent_path(filePath).str(), candidates);
    EXPECT_TRUE(path::filename(filePath).starts_with("kelvo-reduce-"));
    fs::file_status status;
    ASSERT_FALSE(fs::status(filePath, status));
    EXPECT_EQ(status.permissions(), fs::owner_read | fs::owner_write);
    EXPECT_EQ(readFile(filePath), "// marker\n");
    EXPECT_TRUE(testCase.isValid());
    EXPECT_EQ(testCase.getSize(), 10u);
    EXPECT_TRUE(testCase.isInteresting());
    llvm::Expected<TestCase> empty = tester.getRendered("");
    ASSERT_TRUE(bool(empty));
    EXPECT_FALSE(empty->isInteresting());
  }
  EXPECT_FALSE(fs::exists(filePath));
  EXPECT_EQ(countEntries(candidates), 0u);
  // A folder that is gone gives the system's reason, and the run goes on.
  Tester nowhere("/bin/true", {}, false, false, inDir("gone"));
  llvm::Expected<TestCase> lost = nowhere.getRendered("// marker\n");
  ASSERT_FALSE(bool(lost));
  EXPECT_EQ(
      llvm::toString(lost.takeError()),
      std::make_error_code(std::errc::no_such_file_or_directory).message());
}

TEST_F(TesterTest, WritesBytecodeWithTheProjectAsProducer) {
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  Tester textTester(writeCounter(), {}, false, /*writeBytecode=*/false);
  Tester bytecodeTester(writeCounter(), {}, false, /*writeBytecode=*/true);
  TestCase text = textTester.get(*module);
  TestCase bytecode = bytecodeTester.get(*module);

  std::string content = readFile(bytecode.getFilepath());
  EXPECT_TRUE(llvm::StringRef(content).starts_with("ML\xEFR"));
  EXPECT_NE(content.find(getKelvoVersion()), std::string::npos);
  EXPECT_EQ(bytecode.getSize(), content.size());
  EXPECT_EQ(bytecode.getSize(), sizeOnDisk(bytecode.getFilepath()));
  EXPECT_EQ(text.getSize(), sizeOnDisk(text.getFilepath()));
  EXPECT_NE(bytecode.getSize(), text.getSize());

  ParserConfig config(&context);
  OwningOpRef<ModuleOp> reread =
      parseSourceFile<ModuleOp>(bytecode.getFilepath(), config);
  ASSERT_TRUE(reread);
  EXPECT_EQ(print(*reread), print(*module));
}

TEST_F(TesterTest, WritesOnceAndRunsTheScriptOnceWhicheverQuestionComesFirst) {
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  Tester tester(writeRecorder(), {}, false, false);
  const char *firstQuestions[] = {"isInteresting", "getSize", "getFilepath"};
  for (llvm::StringRef first : firstQuestions) {
    SCOPED_TRACE("first question: " + first.str());
    fs::remove(inDir("seen"));
    TestCase testCase = tester.get(*module);
    if (first == "isInteresting")
      EXPECT_TRUE(testCase.isInteresting());
    else if (first == "getSize")
      EXPECT_GT(testCase.getSize(), 0u);
    else
      EXPECT_FALSE(testCase.getFilepath().empty());

    std::string filePath = testCase.getFilepath().str();
    size_t size = testCase.getSize();
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(testCase.isInteresting());
      EXPECT_EQ(testCase.getFilepath(), filePath);
      EXPECT_EQ(testCase.getSize(), size);
      EXPECT_TRUE(testCase.isValid());
    }
    // The script saw the complete file under the path that the test case
    // reports.
    std::vector<std::string> arguments = recordedArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[1], filePath);
    EXPECT_EQ(readFile(inDir("seen")), print(*module));
  }
}

TEST_F(TesterTest, ScriptRunsOncePerTestCase) {
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  Tester tester(writeCounter(), {}, false, false);
  TestCase testCase = tester.get(*module);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(testCase.isInteresting());
  EXPECT_EQ(countRuns(), 1u);
  TestCase second = tester.get(*module);
  EXPECT_TRUE(second.isInteresting());
  EXPECT_EQ(countRuns(), 2u);
}

TEST_F(TesterTest, InvalidModuleNeverReachesTheDiskOrTheScript) {
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  breakModule(*module);
  unsigned diagnostics = 0;
  ScopedDiagnosticHandler handler(&context, [&](Diagnostic &) {
    ++diagnostics;
    return success();
  });

  // A folder of its own shows that no candidate file is ever created.
  std::string candidates = inDir("candidates");
  ASSERT_FALSE(fs::create_directory(candidates));
  for (bool bytecode : {false, true}) {
    SCOPED_TRACE(bytecode ? "bytecode" : "text");
    diagnostics = 0;
    Tester tester(writeCounter(), {}, false, bytecode, candidates);
    TestCase testCase = tester.get(*module);
    for (int i = 0; i < 2; ++i) {
      EXPECT_FALSE(testCase.isInteresting());
      EXPECT_EQ(testCase.getSize(), 0u);
      EXPECT_TRUE(testCase.getFilepath().empty());
      EXPECT_FALSE(testCase.isValid());
    }
    EXPECT_EQ(diagnostics, 1u) << "the module is verified once";

    // So do the expected-failure tester and the one-call judgement.
    Tester inverted(writeCounter(), {}, /*expectFailure=*/true, bytecode,
                    candidates);
    EXPECT_EQ(inverted.isInteresting(*module),
              (std::pair<bool, size_t>(false, 0)));
    EXPECT_EQ(countEntries(candidates), 0u);
    EXPECT_EQ(countRuns(), 0u);
  }
}

TEST_F(TesterTest, ModuleChangedAfterItsValidationIsPrintedAsItIsNow) {
  // A module that verified when asked and was broken afterwards is printed
  // with the printer's own verification, which falls back to the generic
  // form; only a verification in the same call may skip it.
  ScopedDiagnosticHandler quiet(&context,
                                [](Diagnostic &) { return success(); });
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  Tester tester(writeCounter(), {}, false, false);
  TestCase testCase = tester.get(*module);
  ASSERT_TRUE(testCase.isValid());
  breakModule(*module);
  std::string written = readFile(testCase.getFilepath());
  EXPECT_NE(written.find("\"func.return\""), std::string::npos) << written;

  // Verified and written by one call: the custom form, as before.
  OwningOpRef<ModuleOp> fresh = parse(kValidModule);
  ASSERT_TRUE(fresh);
  TestCase freshCase = tester.get(*fresh);
  EXPECT_EQ(readFile(freshCase.getFilepath()), print(*fresh));
}

TEST_F(TesterTest, SizeIsRecordedBeforeTheScriptRuns) {
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  struct Case {
    const char *what;
    const char *script;
    bool fileRemains;
  };
  const Case cases[] = {
      {"deletes the candidate", "rm -f \"$last\"\n", false},
      {"grows the candidate", "echo more >> \"$last\"\n", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("script that ") + c.what);
    Tester tester(writeScript("change.sh", c.script), {}, false, false);
    std::string filePath;
    {
      TestCase testCase = tester.get(*module);
      EXPECT_TRUE(testCase.isInteresting());
      filePath = testCase.getFilepath().str();
      EXPECT_EQ(fs::exists(filePath), c.fileRemains);
      EXPECT_EQ(testCase.getSize(), print(*module).size());
    }
    EXPECT_FALSE(fs::exists(filePath));
  }
}

TEST_F(TesterTest, VerdictIsCached) {
  std::string flag = inDir("flag");
  Tester tester(writeScript("flag.sh", "test -e @DIR@/flag\n"), {}, false,
                false);
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  std::string candidate = inDir("candidate.mlir");
  writeFile(candidate, "x");

  TestCase fromModule = tester.get(*module);
  TestCase fromPath = tester.get(candidate);
  EXPECT_FALSE(fromModule.isInteresting());
  EXPECT_FALSE(fromPath.isInteresting());
  writeFile(flag, "");
  EXPECT_FALSE(fromModule.isInteresting());
  EXPECT_FALSE(fromPath.isInteresting());
  EXPECT_TRUE(tester.get(*module).isInteresting());
  EXPECT_TRUE(tester.get(candidate).isInteresting());
}

TEST_F(TesterTest, IsInterestingOnAModuleLeavesNoFileBehind) {
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  for (bool bytecode : {false, true}) {
    SCOPED_TRACE(bytecode ? "bytecode" : "text");
    Tester tester(writeRecorder(), {}, false, bytecode);
    auto [interesting, size] = tester.isInteresting(*module);
    EXPECT_TRUE(interesting);
    std::vector<std::string> arguments = recordedArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(path::parent_path(arguments[1]).str(),
              systemTemporaryDirectory());
    EXPECT_FALSE(fs::exists(arguments[1]));
    EXPECT_EQ(size, readFile(inDir("seen")).size());
  }
}

TEST_F(TesterTest, MovedTestCasesOwnTheirFilesOnce) {
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  Tester tester(writeCounter(), {}, false, false);
  std::vector<std::string> paths;
  {
    std::vector<TestCase> testCases;
    // Growing the vector moves the test cases that it already holds.
    for (int i = 0; i < 5; ++i) {
      TestCase testCase = tester.get(*module);
      paths.push_back(testCase.getFilepath().str());
      testCases.push_back(std::move(testCase));
    }
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), 5u);
    for (size_t i = 0; i < paths.size(); ++i) {
      EXPECT_TRUE(fs::exists(paths[i]));
      EXPECT_EQ(testCases[i].getFilepath(), paths[i]);
      EXPECT_TRUE(testCases[i].isInteresting());
    }
    EXPECT_EQ(countRuns(), 5u);
  }
  for (const std::string &filePath : paths)
    EXPECT_FALSE(fs::exists(filePath)) << filePath;
}

TEST_F(TesterTest, TemporaryDirectoryCanBeChosen) {
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  std::string candidates = inDir("candidates");
  ASSERT_FALSE(fs::create_directory(candidates));
  Tester tester(writeCounter(), {}, false, false, candidates);
  EXPECT_EQ(tester.getTemporaryDirectory(), candidates);
  std::string filePath;
  {
    TestCase testCase = tester.get(*module);
    filePath = testCase.getFilepath().str();
    EXPECT_EQ(path::parent_path(filePath).str(), candidates);
    llvm::StringRef name = path::filename(filePath);
    EXPECT_TRUE(name.starts_with("kelvo-reduce-")) << name.str();
    EXPECT_TRUE(name.ends_with(".mlir")) << name.str();
    fs::file_status status;
    ASSERT_FALSE(fs::status(filePath, status));
    EXPECT_EQ(status.permissions(), fs::owner_read | fs::owner_write);
    EXPECT_EQ(testCase.getSize(), sizeOnDisk(filePath));
  }
  EXPECT_FALSE(fs::exists(filePath));
  EXPECT_EQ(countEntries(candidates), 0u);

  // Without a folder, and with an empty one, the system's folder is used.
  Tester byDefault(writeCounter(), {}, false, false);
  Tester empty(writeCounter(), {}, false, false, "");
  for (Tester *other : {&byDefault, &empty}) {
    EXPECT_TRUE(other->getTemporaryDirectory().empty());
    TestCase testCase = other->get(*module);
    EXPECT_EQ(path::parent_path(testCase.getFilepath()).str(),
              systemTemporaryDirectory());
  }
}

TEST_F(TesterTest, ScriptOutputIsInheritedCapturedOrDiscarded) {
  std::string log = inDir("log");
  Tester tester(writeScript("talk.sh", "echo out; echo err >&2; exit 3\n"), {},
                /*expectFailure=*/true, false);
  EXPECT_FALSE(tester.getScriptOutput());

  // Both streams into one file, in the order written; the verdict is the
  // same.
  tester.redirectScriptOutput(log);
  EXPECT_EQ(tester.getScriptOutput(), std::optional<std::string>(log));
  EXPECT_TRUE(tester.isInteresting(inDir("candidate")));
  EXPECT_EQ(readFile(log), "out\nerr\n");

  // Discarded: nothing reaches the file any more.
  ASSERT_FALSE(fs::remove(log));
  tester.redirectScriptOutput("");
  EXPECT_TRUE(tester.isInteresting(inDir("candidate")));
  EXPECT_FALSE(fs::exists(log));

  tester.inheritScriptOutput();
  EXPECT_FALSE(tester.getScriptOutput());
  testing::internal::CaptureStdout();
  EXPECT_TRUE(tester.isInteresting(inDir("candidate")));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "out\n");
}

TEST_F(TesterTest, ScriptOutputFileHoldsTheLatestRunOnly) {
  // The script prints its candidate; a shorter output after a longer one
  // must not leave the longer one's end behind.
  std::string log = inDir("log");
  Tester tester(writeScript("cat.sh", "cat \"$last\"\n"), {}, false, false);
  tester.redirectScriptOutput(log);
  for (llvm::StringRef content : {"a long first output\n", "short\n"}) {
    std::string candidate = inDir("candidate");
    writeFile(candidate, content);
    EXPECT_TRUE(tester.isInteresting(candidate));
    EXPECT_EQ(readFile(log), content.str());
  }
}

TEST_F(TesterTest, JudgesCandidatesOnSeveralThreads) {
  // The script's verdict depends on the candidate, so a mix-up between
  // threads shows as a wrong verdict.
  Tester tester(writeScript("grep.sh", "grep -q @keep \"$last\"\n"), {}, false,
                false);
  const unsigned numThreads = 4;
  std::vector<OwningOpRef<ModuleOp>> modules;
  for (unsigned i = 0; i < numThreads; ++i) {
    std::string source = kValidModule.str();
    if (i % 2)
      source.replace(source.find("@keep"), 5, "@drop");
    modules.push_back(parse(source));
    ASSERT_TRUE(modules.back());
  }
  std::vector<std::pair<bool, size_t>> results(numThreads);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < numThreads; ++i)
    threads.emplace_back(
        [&, i] { results[i] = tester.isInteresting(*modules[i]); });
  for (std::thread &thread : threads)
    thread.join();
  for (unsigned i = 0; i < numThreads; ++i) {
    EXPECT_EQ(results[i].first, i % 2 == 0) << "candidate " << i;
    EXPECT_EQ(results[i].second, print(*modules[i]).size())
        << "candidate " << i;
  }
}

//===----------------------------------------------------------------------===//
// Test cases of existing files
//===----------------------------------------------------------------------===//

TEST_F(TesterTest, PathTestCaseFollowsLinksAndNeverTouchesTheFile) {
  std::string target = inDir("target.mlir");
  const std::string content = "module {}\n";
  writeFile(target, content);
  // The link's own size (the length of the target path) differs from the
  // target's.
  ASSERT_NE(target.size(), content.size());
  std::string link = inDir("link.mlir");
  ASSERT_FALSE(fs::create_link(target, link));

  Tester tester(writeRecorder(), {}, false, /*writeBytecode=*/true);
  {
    // The twine refers to temporaries that die before the test case is used.
    TestCase testCase = tester.get(llvm::Twine(directory.str().str()) + "/" +
                                   std::string("link.mlir"));
    EXPECT_TRUE(testCase.isValid());
    EXPECT_EQ(testCase.getFilepath(), link);
    EXPECT_EQ(testCase.getSize(), content.size());
    EXPECT_TRUE(testCase.isInteresting());
    EXPECT_EQ(recordedArguments().back(), link);
  }
  EXPECT_TRUE(fs::exists(link));
  EXPECT_EQ(readFile(target), content);
}

//===----------------------------------------------------------------------===//
// Fatal errors
//===----------------------------------------------------------------------===//

namespace {

/// Death tests re-run the test in a fresh process, since the context may have
/// started threads. They create no files of their own, because the child
/// process that dies would leave them behind.
class TesterDeathTest : public IRTest {
protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

/// Makes every write past `limit` bytes into a regular file fail with EFBIG,
/// instead of killing the process with SIGXFSZ.
void limitFileSize(rlim_t limit) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGXFSZ);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  struct rlimit fileSize = {limit, limit};
  setrlimit(RLIMIT_FSIZE, &fileSize);
}

/// Returns a module whose text and bytecode take well over 8 KiB, so that
/// writing it hits the limit of `limitFileSize` while the death message, which
/// goes to a captured file as well, does not.
std::string largeModuleSource() {
  std::string source = "func.func @big() {\n";
  for (int i = 0; i < 4000; ++i)
    source += "  %c" + std::to_string(i) + " = arith.constant " +
              std::to_string(i) + " : i64\n";
  return source + "  return\n}\n";
}

constexpr rlim_t kFileSizeLimit = 8 * 1024;

} // namespace

TEST_F(TesterDeathTest, ScriptThatCannotRunIsFatal) {
  Tester tester("/nonexistent/kelvo-script.sh", {}, false, false);
  Tester inverted("/nonexistent/kelvo-script.sh", {}, true, false);
  EXPECT_DEATH(
      tester.isInteresting("/dev/null"),
      "Error running interestingness test: .*No such file or directory");
  EXPECT_DEATH(
      inverted.isInteresting("/dev/null"),
      "Error running interestingness test: .*No such file or directory");
}

namespace {

/// Fork-only death tests on scripts that the parent writes into the test's
/// folder: the dying child shares them. The context starts no threads, so
/// forking is safe.
class ScriptStartDeathTest : public TesterTest {
protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    context.disableMultithreading();
    TesterTest::SetUp();
  }
};

} // namespace

// A missing script is covered above; these exist but cannot be started.
TEST_F(ScriptStartDeathTest, ScriptThatCannotStartIsFatal) {
  std::string notExecutable = inDir("not-executable.sh");
  writeFile(notExecutable, "#!/bin/sh\nexit 0\n");
  std::string noInterpreter = inDir("no-interpreter.sh");
  writeFile(noInterpreter, "#!/nonexistent/kelvo-interpreter\nexit 0\n");
  ASSERT_FALSE(fs::setPermissions(noInterpreter, fs::owner_all));
  struct Case {
    const char *what;
    std::string scriptPath;
    const char *reason;
  };
  const Case cases[] = {
      {"not executable", notExecutable, "Permission denied"},
      {"missing interpreter", noInterpreter, "No such file or directory"},
      {"a folder", directory.str().str(), "Permission denied"},
  };
  for (const Case &c : cases) {
    for (bool expectFailure : {false, true}) {
      SCOPED_TRACE(std::string(c.what) +
                   (expectFailure ? ", expecting failure" : ""));
      Tester tester(c.scriptPath, {}, expectFailure, false);
      EXPECT_DEATH(tester.isInteresting("/dev/null"),
                   std::string("Error running interestingness test: .*") +
                       c.reason);
    }
  }
}

TEST_F(TesterDeathTest, ScriptKilledBySignalIsFatal) {
  std::vector<std::string> arguments = {"-c", "kill -KILL $$"};
  for (bool expectFailure : {false, true}) {
    SCOPED_TRACE(expectFailure ? "expecting failure" : "expecting success");
    Tester tester("/bin/sh", arguments, expectFailure, false);
    EXPECT_DEATH(tester.isInteresting("/dev/null"),
                 "Error running interestingness test: Killed");
  }
}

TEST_F(TesterDeathTest, MissingPathIsFatalOnTheFirstQuestion) {
  Tester tester("/bin/true", {}, false, false);
  const char *message = "Error determining size of file "
                        "`/nonexistent/kelvo.mlir`: No such file or directory";
  EXPECT_DEATH(tester.get("/nonexistent/kelvo.mlir").isInteresting(), message);
  EXPECT_DEATH(tester.get("/nonexistent/kelvo.mlir").getFilepath(), message);
  EXPECT_DEATH(tester.get("/nonexistent/kelvo.mlir").getSize(), message);
  // Only the questions measure the file.
  EXPECT_TRUE(tester.get("/nonexistent/kelvo.mlir").isValid());
}

TEST_F(TesterDeathTest, TemporaryFileThatCannotBeCreatedIsFatal) {
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  Tester tester("/bin/true", {}, false, false);
  EXPECT_DEATH(
      {
        setenv("TMPDIR", "/nonexistent/kelvo-tmp", /*overwrite=*/1);
        tester.get(*module).getSize();
      },
      "Error making unique filename: No such file or directory");
  Tester elsewhere("/bin/true", {}, false, false, "/nonexistent/kelvo-tmp");
  EXPECT_DEATH(elsewhere.get(*module).getFilepath(),
               "Error making unique filename: No such file or directory");
}

TEST_F(TesterDeathTest, FailedWriteIsFatal) {
  OwningOpRef<ModuleOp> module = parse(largeModuleSource());
  ASSERT_TRUE(module);
  for (bool bytecode : {false, true}) {
    SCOPED_TRACE(bytecode ? "bytecode" : "text");
    Tester tester("/bin/true", {}, false, bytecode);
    EXPECT_DEATH(
        {
          limitFileSize(kFileSizeLimit);
          tester.isInteresting(*module);
        },
        "Error emitting the IR to file `[^`]*/kelvo-reduce-[^`]*\\.mlir`");
  }
}

TEST_F(TesterDeathTest, NullModuleAndEmptyPathAreRejected) {
  Tester tester("/bin/true", {}, false, false);
  EXPECT_DEATH(tester.get(ModuleOp()), "Tester::get: the module is null");
  EXPECT_DEATH(tester.isInteresting(ModuleOp()),
               "Tester::isInteresting: the module is null");
  EXPECT_DEATH(tester.get(""), "Tester::get: the path is empty");
  EXPECT_DEATH(tester.get(llvm::Twine()), "Tester::get: the path is empty");
}

namespace {

/// Fork-only death tests: the dying child shares the parent's folder, which
/// the parent inspects afterwards. The context starts no threads, so forking
/// is safe.
class TestCaseCleanupDeathTest : public TesterTest {
protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    context.disableMultithreading();
    TesterTest::SetUp();
    candidates = inDir("candidates");
    ASSERT_FALSE(fs::create_directory(candidates));
  }

  std::string candidates;
};

} // namespace

TEST_F(TestCaseCleanupDeathTest, FatalErrorRemovesTheCandidate) {
  OwningOpRef<ModuleOp> module = parse(largeModuleSource());
  ASSERT_TRUE(module);
  Tester tester("/bin/true", {}, false, false, candidates);
  EXPECT_DEATH(
      {
        limitFileSize(kFileSizeLimit);
        tester.get(*module).getSize();
      },
      "Error emitting the IR to file");
  EXPECT_EQ(countEntries(candidates), 0u);
}

TEST_F(TestCaseCleanupDeathTest, SignalRemovesTheCandidate) {
  OwningOpRef<ModuleOp> module = parse(kValidModule);
  ASSERT_TRUE(module);
  // The script stands for a user who interrupts the reducer while it waits.
  Tester tester(writeScript("interrupt.sh", "kill -TERM $PPID\n"), {}, false,
                false, candidates);
  EXPECT_EXIT(
      {
        TestCase testCase = tester.get(*module);
        testCase.isInteresting();
      },
      testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(countEntries(candidates), 0u);
}
