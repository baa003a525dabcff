//===- kelvo-reduce.cpp - Reduce an MLIR module to what matters ---*- C++
//-*-===//
//
// kelvo-reduce shrinks an MLIR module while an interestingness script keeps
// reporting the behaviour the user hunts:
//
//   kelvo-reduce design.mlir --test ./still-crashes.sh -o reduced.mlir -j 8
//
// This file parses options and wires the pieces of the driver library
// together; the loop itself lives in driver/Reducer.
//
//===----------------------------------------------------------------------===//

#include "driver/Interrupt.h"
#include "driver/OutputFile.h"
#include "driver/Progress.h"
#include "driver/Reducer.h"
#include "driver/ReductionCatalog.h"
#include "reductions/Reductions.h"

#include "hw/HWDialect.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/InitAllDialects.h"
#include "mlir/InitAllExtensions.h"
#include "mlir/Parser/Parser.h"
#include "mlir/Support/FileUtilities.h"
#include "reduce/Tester.h"
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/Program.h"
#include "llvm/Support/Signals.h"
#include "llvm/Support/SourceMgr.h"
#include "llvm/Support/Threading.h"
#include "llvm/Support/ToolOutputFile.h"
#include "llvm/Support/raw_ostream.h"

#include <unistd.h>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::driver;
namespace cl = llvm::cl;

static cl::OptionCategory category("kelvo-reduce options");

static cl::opt<std::string>
    inputFilename(cl::Positional, cl::desc("<input file>"), cl::cat(category));
static cl::opt<std::string>
    testScript("test", cl::desc("The interestingness test script"),
               cl::value_desc("script"), cl::cat(category));
static cl::list<std::string>
    testArguments("test-arg",
                  cl::desc("An argument for the script, before the candidate "
                           "(repeatable)"),
                  cl::value_desc("arg"), cl::cat(category));
static cl::opt<bool>
    testMustFail("test-must-fail",
                 cl::desc("A candidate is interesting when the script fails"),
                 cl::cat(category));
static cl::opt<std::string> outputFilename("o",
                                           cl::desc("Where the result goes"),
                                           cl::value_desc("file"),
                                           cl::init("reduced.mlir"),
                                           cl::cat(category));
static cl::opt<bool>
    emitBytecode("emit-bytecode",
                 cl::desc("Write candidates and the result as MLIR bytecode"),
                 cl::cat(category));
static cl::opt<unsigned>
    jobs("j", cl::desc("Scripts to run at once (default: number of cores)"),
         cl::value_desc("N"), cl::Prefix, cl::cat(category));
static cl::list<std::string>
    includeReductions("include",
                      cl::desc("Run only this reduction (repeatable)"),
                      cl::value_desc("name"), cl::cat(category));
static cl::list<std::string>
    excludeReductions("exclude", cl::desc("Skip this reduction (repeatable)"),
                      cl::value_desc("name"), cl::cat(category));
static cl::opt<bool>
    listOnly("list-reductions",
             cl::desc("Print the reductions with their benefit and exit"),
             cl::cat(category));
static cl::opt<long> canonicalizeRewriteLimit(
    "canonicalize-rewrite-limit",
    cl::desc("Limit on the canonicalizer's rewrites per run"),
    cl::value_desc("N"), cl::cat(category));
static cl::opt<unsigned>
    maxRounds("max-rounds",
              cl::desc("Rounds over all reductions at most (0: no limit)"),
              cl::value_desc("N"), cl::init(0), cl::cat(category));
static cl::opt<bool> quiet("quiet", cl::desc("Print no progress"),
                           cl::cat(category));
static cl::opt<bool> abortOnInvalid(
    "abort-on-invalid",
    cl::desc("Stop when a reduction produces IR that does not verify"),
    cl::cat(category));
static cl::opt<bool> allowUnregisteredDialects(
    "allow-unregistered-dialect",
    cl::desc("Allow operations of dialects that are not registered"),
    cl::cat(category));

/// Reports `message` as the tool's error and returns the failure status.
static int fail(const llvm::Twine &message) {
  llvm::errs() << "kelvo-reduce: error: " << message << "\n";
  return 1;
}

/// Resolves the script the way a shell would find a command: a name without
/// a slash is looked up in PATH. Fails unless it names an executable file.
static llvm::Expected<std::string> resolveScript(llvm::StringRef script) {
  if (script.empty())
    return llvm::createStringError("no interestingness test given (--test)");
  std::string path = script.str();
  if (!script.contains('/')) {
    llvm::ErrorOr<std::string> found = llvm::sys::findProgramByName(script);
    if (!found)
      return llvm::createStringError(
          "interestingness test '%s' not found in PATH", path.c_str());
    path = *found;
  }
  if (!llvm::sys::fs::exists(path))
    return llvm::createStringError("interestingness test '%s' does not exist",
                                   path.c_str());
  if (llvm::sys::fs::is_directory(path) || !llvm::sys::fs::can_execute(path))
    return llvm::createStringError(
        "interestingness test '%s' is not an executable file", path.c_str());
  return path;
}

/// Parses the input, MLIR text or bytecode, into a module.
static OwningOpRef<ModuleOp> parseInput(MLIRContext &context,
                                        llvm::StringRef filename) {
  std::string errorMessage;
  std::unique_ptr<llvm::MemoryBuffer> buffer =
      mlir::openInputFile(filename, &errorMessage);
  if (!buffer) {
    fail("cannot read '" + filename + "': " + errorMessage);
    return nullptr;
  }
  llvm::SourceMgr sourceMgr;
  sourceMgr.AddNewSourceBuffer(std::move(buffer), llvm::SMLoc());
  SourceMgrDiagnosticHandler diagnostics(sourceMgr, &context);
  OwningOpRef<ModuleOp> module = parseSourceFile<ModuleOp>(sourceMgr, &context);
  if (!module)
    fail("cannot parse '" + filename + "' as an MLIR module");
  return module;
}

static DialectRegistry makeRegistry() {
  DialectRegistry registry;
  registerAllDialects(registry);
  registerAllExtensions(registry);
  registry.insert<hw::HWDialect>();
  return registry;
}

int main(int argc, char **argv) {
  llvm::InitLLVM initLLVM(argc, argv);
  cl::HideUnrelatedOptions(category);
  cl::ParseCommandLineOptions(
      argc, argv,
      "kelvo-reduce: shrinks an MLIR module while a script finds it "
      "interesting\n");

  MLIRContext context(makeRegistry());
  context.allowUnregisteredDialects(allowUnregisteredDialects);
  context.loadDialect<hw::HWDialect>();

  if (listOnly) {
    context.loadAllAvailableDialects();
    ReducePatternSet patterns;
    ReductionCatalog catalog;
    populateAllReductions(&context, patterns, catalog, std::nullopt);
    listReductions(patterns, catalog, llvm::outs());
    return 0;
  }

  if (inputFilename.empty())
    return fail("no input file given");
  if (jobs.getNumOccurrences() && jobs == 0)
    return fail("-j must be at least 1");
  llvm::Expected<std::string> script = resolveScript(testScript);
  if (!script)
    return fail(llvm::toString(script.takeError()));
  if (llvm::Error error = checkOutputWritable(outputFilename))
    return fail(llvm::toString(std::move(error)));

  OwningOpRef<ModuleOp> module = parseInput(context, inputFilename);
  if (!module)
    return 1;

  ReducePatternSet patterns;
  ReductionCatalog catalog;
  std::optional<long> rewriteLimit;
  if (canonicalizeRewriteLimit.getNumOccurrences())
    rewriteLimit = canonicalizeRewriteLimit;
  populateAllReductions(&context, patterns, catalog, rewriteLimit);
  if (llvm::Error error =
          selectReductions(patterns, includeReductions, excludeReductions))
    return fail(llvm::toString(std::move(error)));

  installInterruptHandler();
  installFatalErrorHandler();

  // The tester refers to these strings; they live until the end of main.
  std::vector<std::string> arguments(testArguments.begin(),
                                     testArguments.end());
  Tester tester(*script, arguments, testMustFail, emitBytecode);

  ReducerOptions options;
  options.jobs = jobs.getNumOccurrences()
                     ? unsigned(jobs)
                     : llvm::hardware_concurrency().compute_thread_count();
  options.maxRounds = maxRounds;
  options.outputPath = outputFilename;
  options.format =
      emitBytecode ? CandidateFormat::Bytecode : CandidateFormat::Text;
  options.abortOnInvalid = abortOnInvalid;

  Progress progress(llvm::errs(), quiet);
  Reducer reducer(patterns, tester, options, progress);
  if (llvm::Error error = reducer.setInput(std::move(module)))
    return fail(llvm::toString(std::move(error)));

  llvm::Expected<ReduceOutcome> outcome = reducer.run();
  if (!outcome)
    return fail(llvm::toString(outcome.takeError()));
  progress.summary(reducer.getSummary(), reducer.getStats());
  if (*outcome == ReduceOutcome::Done)
    return 0;

  // Interrupted: remove the candidates still on disk and leave without
  // waiting for workers whose scripts were cancelled.
  llvm::errs().flush();
  llvm::outs().flush();
  llvm::sys::RunInterruptHandlers();
  _exit(130);
}
