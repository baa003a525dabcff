//===- Tester.cpp - Interestingness tests of candidate modules --*- C++ -*-===//
//
// Runs the interestingness test script and manages the temporary files that
// candidate modules are written to. Failures of the environment (no script,
// no temporary file, a failed write) end the process: a reducer cannot tell a
// broken setup from an uninteresting candidate, and must not guess.
//
//===----------------------------------------------------------------------===//

#include "reduce/Tester.h"

#include "support/Version.h"

#include "mlir/Bytecode/BytecodeWriter.h"
#include "mlir/IR/OperationSupport.h"
#include "mlir/IR/Verifier.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/Support/Errno.h"
#include "llvm/Support/ErrorHandling.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/Program.h"
#include "llvm/Support/raw_ostream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mlir;
using namespace kelvo;

//===----------------------------------------------------------------------===//
// Tester
//===----------------------------------------------------------------------===//

/// Ends the process: the script could not be run to a verdict.
[[noreturn]] static void reportRunError(const llvm::Twine &errorText) {
  llvm::report_fatal_error(llvm::Twine("Error running interestingness test: ") +
                               errorText,
                           /*gen_crash_diag=*/false);
}

/// Waits for the script started as `pid` and returns its exit status. A
/// script that ends abnormally, or cannot be waited for, is fatal.
///
/// sys::Wait is of no use here: it reports the statuses 126 and 127 as
/// failures to execute, while for a script that ran they are answers like
/// any other. Failures to start are caught before this, by the spawn itself.
static int waitForScript(llvm::sys::procid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR)
      reportRunError("cannot wait for the script: " + llvm::sys::StrError());
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  std::string description = "ended abnormally";
  if (WIFSIGNALED(status)) {
    description = ::strsignal(WTERMSIG(status));
    if (WCOREDUMP(status))
      description += " (core dumped)";
  }
  reportRunError(description);
}

/// Empties the file at `path` before a script writes its output there,
/// creating it when missing. A file that cannot be opened is left to the
/// process runner, which reports it when the script cannot start; a FIFO
/// without a reader is not waited for.
static void truncateScriptOutput(const std::string &path) {
  int fd = ::open(path.c_str(),
                  O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0)
    ::close(fd);
}

LogicalResult kelvo::writeCandidate(Operation *module, llvm::raw_ostream &os,
                                    bool bytecode, bool assumeVerified) {
  if (!bytecode) {
    OpPrintingFlags flags;
    if (assumeVerified)
      flags.assumeVerified();
    module->print(os, flags);
    return success();
  }
  const char *producer = getKelvoVersion();
  return writeBytecodeToFile(module, os,
                             BytecodeWriterConfig(producer ? producer : ""));
}

Tester::Tester(StringRef scriptPath, ArrayRef<std::string> scriptArguments,
               bool expectFailure, bool writeBytecode,
               StringRef temporaryDirectory)
    : writeBytecode(writeBytecode), scriptPath(scriptPath),
      scriptArguments(scriptArguments), expectFailure(expectFailure),
      temporaryDirectory(temporaryDirectory.str()) {}

std::pair<bool, size_t> Tester::isInteresting(ModuleOp module) const {
  if (!module)
    llvm::report_fatal_error("Tester::isInteresting: the module is null",
                             /*gen_crash_diag=*/false);
  TestCase testCase = get(module);
  bool interesting = testCase.isInteresting();
  return {interesting, testCase.getSize()};
}

bool Tester::isInteresting(StringRef candidatePath) const {
  // Three entries cover the common script that takes no extra arguments.
  SmallVector<StringRef, 3> arguments;
  arguments.push_back(scriptPath);
  for (const std::string &argument : scriptArguments)
    arguments.push_back(argument);
  arguments.push_back(candidatePath);

  // The arguments go to the process runner as a list, so no shell quotes,
  // splits or expands them. Without a memory limit it spawns with
  // posix_spawn, which reports a failed exec (missing or non-executable
  // script, missing "#!" interpreter) as a failure to start, never as a
  // status of the child.
  std::string errorText;
  bool executionFailed = false;
  // The process runner opens one file for both streams when their paths
  // are equal, so that the output keeps its order.
  std::optional<StringRef> redirects[3];
  ArrayRef<std::optional<StringRef>> redirectList;
  if (scriptOutput) {
    redirects[1] = redirects[2] = StringRef(*scriptOutput);
    redirectList = redirects;
    // The process runner opens the file without truncating it: a shorter
    // output would leave the end of a longer one behind it.
    if (!scriptOutput->empty())
      truncateScriptOutput(*scriptOutput);
  }
  llvm::sys::ProcessInfo script = llvm::sys::ExecuteNoWait(
      scriptPath, arguments, /*Env=*/std::nullopt, redirectList,
      /*MemoryLimit=*/0, &errorText, &executionFailed);
  if (executionFailed || script.Pid == llvm::sys::ProcessInfo::InvalidPid)
    reportRunError(errorText);
  bool scriptSucceeded = waitForScript(script.Pid) == 0;
  return expectFailure ? !scriptSucceeded : scriptSucceeded;
}

void Tester::redirectScriptOutput(StringRef path) { scriptOutput = path.str(); }

TestCase Tester::get(ModuleOp module) const {
  if (!module)
    llvm::report_fatal_error("Tester::get: the module is null",
                             /*gen_crash_diag=*/false);
  return TestCase(*this, module.getOperation());
}

llvm::Expected<TestCase> Tester::getRendered(StringRef bytes) const {
  TestCase testCase(*this, /*module=*/nullptr);
  if (std::error_code error = testCase.openOwnedFile())
    return llvm::createStringError(error, error.message());
  testCase.outputFile->os() << bytes;
  // The test case removes its file as it goes.
  if (std::error_code error = testCase.closeOwnedFile())
    return llvm::createStringError(error, "cannot write '" + testCase.pathText +
                                              "': " + error.message());
  return testCase;
}

TestCase Tester::get(llvm::Twine filepath) const {
  TestCase testCase(*this, filepath);
  if (testCase.pathText.empty())
    llvm::report_fatal_error("Tester::get: the path is empty",
                             /*gen_crash_diag=*/false);
  return testCase;
}

std::error_code Tester::createCandidateFile(int &fd,
                                            SmallVectorImpl<char> &path) const {
  // sys::fs::createTemporaryFile picks the same folder and name pattern, but
  // creates the file readable by everyone, and a candidate may be a design
  // that only its owner may see. Creating it with owner-only permissions
  // leaves no moment in which another user could open it.
  SmallString<128> model;
  if (temporaryDirectory.empty())
    llvm::sys::path::system_temp_directory(/*ErasedOnReboot=*/true, model);
  else
    model = temporaryDirectory;
  llvm::sys::path::append(model, "kelvo-reduce-%%%%%%.mlir");
  return llvm::sys::fs::createUniqueFile(
      model, fd, path, llvm::sys::fs::OF_None,
      llvm::sys::fs::owner_read | llvm::sys::fs::owner_write);
}

//===----------------------------------------------------------------------===//
// TestCase
//===----------------------------------------------------------------------===//

TestCase::TestCase(const Tester &tester, Operation *module)
    : testerRef(tester), moduleOp(module) {}

TestCase::TestCase(const Tester &tester, const llvm::Twine &filepath)
    : testerRef(tester) {
  filepath.toVector(pathText);
}

bool TestCase::isValid() {
  if (!moduleOp)
    return true;
  if (!cachedValidity)
    cachedValidity = succeeded(verify(moduleOp, /*verifyRecursively=*/true));
  return *cachedValidity;
}

bool TestCase::isInteresting() {
  if (!ensureValidFile())
    return false;
  if (!cachedVerdict)
    cachedVerdict = testerRef.isInteresting(pathText.str());
  return *cachedVerdict;
}

size_t TestCase::getSize() {
  if (!ensureValidFile())
    return 0;
  return *cachedSize;
}

StringRef TestCase::getFilepath() {
  if (!ensureValidFile())
    return {};
  return pathText;
}

bool TestCase::ensureValidFile() {
  // Only a verification made by this very call vouches for the module as it
  // is now: the caller may have changed it since an earlier one.
  bool verifiedNow = moduleOp && !cachedValidity;
  if (!isValid())
    return false;
  ensureFile(/*assumeVerified=*/verifiedNow);
  return true;
}

void TestCase::ensureFileOnDisk() { ensureFile(/*assumeVerified=*/false); }

void TestCase::ensureFile(bool assumeVerified) {
  if (pathText.empty())
    writeModuleToFile(assumeVerified);
  else if (!cachedSize)
    measureFile();
}

void TestCase::measureFile() {
  llvm::sys::fs::file_status status;
  if (std::error_code error =
          llvm::sys::fs::status(pathText, status, /*Follow=*/true))
    llvm::report_fatal_error(llvm::Twine("Error determining size of file `") +
                                 pathText + "`: " + error.message(),
                             /*gen_crash_diag=*/false);
  cachedSize = status.getSize();
}

void TestCase::writeModuleToFile(bool assumeVerified) {
  assert(moduleOp && "a moved-from test case may only be destroyed");
  llvm::raw_fd_ostream &os = createOwnedFile();
  if (failed(writeCandidate(moduleOp, os, testerRef.writeBytecode,
                            assumeVerified))) {
    os.close();
    llvm::report_fatal_error(llvm::Twine("Error emitting the IR to file `") +
                                 pathText + "`",
                             /*gen_crash_diag=*/false);
  }
  finishOwnedFile();
}

std::error_code TestCase::openOwnedFile() {
  int fd = -1;
  SmallString<128> path;
  if (std::error_code error = testerRef.createCandidateFile(fd, path))
    return error;
  pathText = path;
  // Nothing ever calls keep(): the file goes with the test case, and with
  // the process if a signal kills it.
  outputFile = std::make_unique<llvm::ToolOutputFile>(pathText, fd);
  // The stream's own buffer is one file-system block: a large module would
  // cost thousands of writes, which a buffer of this size cuts to a few.
  outputFile->os().SetBufferSize(1 << 20);
  return {};
}

llvm::raw_fd_ostream &TestCase::createOwnedFile() {
  if (std::error_code error = openOwnedFile())
    llvm::report_fatal_error(llvm::Twine("Error making unique filename: ") +
                                 error.message(),
                             /*gen_crash_diag=*/false);
  return outputFile->os();
}

std::error_code TestCase::closeOwnedFile() {
  llvm::raw_fd_ostream &os = outputFile->os();
  os.close();
  if (os.has_error()) {
    // A stream that still holds its error would end the process as it goes.
    std::error_code error = os.error();
    os.clear_error();
    return error;
  }
  // The stream counted every byte it wrote; no need to ask the file system.
  cachedSize = os.tell();
  return {};
}

void TestCase::finishOwnedFile() {
  if (closeOwnedFile())
    llvm::report_fatal_error(llvm::Twine("Error emitting the IR to file `") +
                                 pathText + "`",
                             /*gen_crash_diag=*/false);
}
