//===- TesterBench.cpp - Writing and judging candidates ---------*- C++ -*-===//
//
// A test case writes its module to a temporary file; the cheapest thing that
// does the same work is printing (or writing as bytecode) the same module
// into a null stream, so the difference is the file: creating, writing,
// closing and removing it. Running the script goes through LLVM's process
// runner; its cheapest equivalent is a bare posix_spawn and waitpid of the
// same script.
//
// Run bench/micro-ratios.sh for the ratios.
//
//===----------------------------------------------------------------------===//

#include "BenchIR.h"

#include "mlir/Bytecode/BytecodeWriter.h"
#include "reduce/Tester.h"
#include "support/Version.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/raw_ostream.h"

#include "benchmark/benchmark.h"

#include <spawn.h>
#include <sys/wait.h>

// The environment that the process runner passes on as well.
extern char **environ;

using namespace mlir;
using namespace kelvo;

/// Operations of the module that is written: about 5 MB as text.
static constexpr size_t kWrittenOps = 100000;

static ModuleOp getWrittenModule() {
  static std::unique_ptr<MLIRContext> ctx = bench::makeBenchContext();
  static OwningOpRef<ModuleOp> module =
      bench::buildReferenceModule(*ctx, kWrittenOps);
  return *module;
}

static BytecodeWriterConfig makeWriterConfig() {
  const char *producer = getKelvoVersion();
  return BytecodeWriterConfig(producer ? producer : "");
}

//===----------------------------------------------------------------------===//
// Writing candidate files
//===----------------------------------------------------------------------===//

namespace {
/// Discards what it is given, like `llvm::raw_null_ostream`, but counts it,
/// so that the baseline's throughput is measured in the bytes it produced.
class CountingNullStream : public llvm::raw_ostream {
public:
  ~CountingNullStream() override { flush(); }

private:
  void write_impl(const char *, size_t size) override { count += size; }
  uint64_t current_pos() const override { return count; }

  uint64_t count = 0;
};
} // namespace

/// Creates, writes, closes and removes one test case file per iteration.
static void runWriteTestCase(benchmark::State &state, bool bytecode) {
  ModuleOp module = getWrittenModule();
  std::vector<std::string> noArguments;
  Tester tester("/bin/true", noArguments, /*expectFailure=*/false, bytecode);
  size_t bytes = tester.get(module).getSize();
  for (auto _ : state) {
    TestCase testCase = tester.get(module);
    testCase.ensureFileOnDisk();
  }
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
  state.counters["file_bytes"] = double(bytes);
}

/// Prints the same module into a stream that discards everything.
static void runWriteNull(benchmark::State &state, bool bytecode) {
  ModuleOp module = getWrittenModule();
  size_t bytes = 0;
  for (auto _ : state) {
    CountingNullStream os;
    if (bytecode)
      (void)writeBytecodeToFile(module, os, makeWriterConfig());
    else
      module->print(os, OpPrintingFlags());
    bytes = os.tell();
  }
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}

/// Writes the module as text to a fresh temporary file through a plain
/// `raw_fd_ostream` with a buffer of `state.range(0)` bytes (0: the stream's
/// own choice), then removes the file: tells how much of a test case's cost
/// over the null stream is the number of write calls.
static void BM_WriteFileText(benchmark::State &state) {
  ModuleOp module = getWrittenModule();
  size_t bytes = 0;
  for (auto _ : state) {
    int fd = -1;
    llvm::SmallString<128> path;
    if (llvm::sys::fs::createTemporaryFile("kelvo-bench", "mlir", fd, path)) {
      state.SkipWithError("cannot create a temporary file");
      break;
    }
    {
      llvm::raw_fd_ostream os(fd, /*shouldClose=*/true);
      if (state.range(0) != 0)
        os.SetBufferSize(size_t(state.range(0)));
      module->print(os, OpPrintingFlags());
      os.close();
      bytes = os.tell();
    }
    llvm::sys::fs::remove(path);
  }
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}

static void BM_WriteTestCaseText(benchmark::State &state) {
  runWriteTestCase(state, /*bytecode=*/false);
}
static void BM_WriteNullText(benchmark::State &state) {
  runWriteNull(state, /*bytecode=*/false);
}
static void BM_WriteTestCaseBytecode(benchmark::State &state) {
  runWriteTestCase(state, /*bytecode=*/true);
}
static void BM_WriteNullBytecode(benchmark::State &state) {
  runWriteNull(state, /*bytecode=*/true);
}

BENCHMARK(BM_WriteTestCaseText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteNullText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteTestCaseBytecode)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WriteNullBytecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteFileText)
    ->Arg(0)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

//===----------------------------------------------------------------------===//
// Running the script
//===----------------------------------------------------------------------===//

namespace {
/// A script that exits at once, and a candidate path to hand it, in a fresh
/// folder that goes with the object.
class QuickScript {
public:
  QuickScript() {
    llvm::sys::fs::createUniqueDirectory("kelvo-bench", folder);
    scriptPath = (folder + "/quick.sh").str();
    candidatePath = (folder + "/candidate.mlir").str();
    std::error_code error;
    {
      llvm::raw_fd_ostream os(scriptPath, error);
      os << "#!/bin/sh\nexit 0\n";
    }
    llvm::sys::fs::setPermissions(scriptPath, llvm::sys::fs::all_read |
                                                  llvm::sys::fs::owner_all);
    llvm::raw_fd_ostream(candidatePath, error) << "module {}\n";
  }
  ~QuickScript() { llvm::sys::fs::remove_directories(folder); }

  llvm::SmallString<128> folder;
  std::string scriptPath;
  std::string candidatePath;
};
} // namespace

static void BM_TesterRunScript(benchmark::State &state) {
  QuickScript script;
  std::vector<std::string> noArguments;
  Tester tester(script.scriptPath, noArguments, /*expectFailure=*/false,
                /*writeBytecode=*/false);
  int64_t interesting = 0;
  for (auto _ : state)
    interesting += tester.isInteresting(llvm::StringRef(script.candidatePath));
  if (interesting != state.iterations())
    state.SkipWithError("the script did not report interesting");
}

static void BM_PosixSpawnScript(benchmark::State &state) {
  QuickScript script;
  char *argv[] = {script.scriptPath.data(), script.candidatePath.data(),
                  nullptr};
  int64_t interesting = 0;
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("posix_spawn failed");
      break;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
      ;
    interesting += WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  if (interesting != state.iterations())
    state.SkipWithError("the script did not report interesting");
}

BENCHMARK(BM_TesterRunScript)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PosixSpawnScript)->Unit(benchmark::kMicrosecond)->UseRealTime();
