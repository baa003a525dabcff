//===- kelvo-modgen.cpp - Write a random module, or check one ---*- C++ -*-===//
//
// The command-line face of the module generator, for tests:
//
//   kelvo-modgen --seed 7 --ops 500 > design.mlir
//   kelvo-modgen --generic --seed 7 --ops 500 > design.mlir
//   kelvo-modgen --check reduced.mlir
//
// `--generic` prints every operation in the generic form, which tools that
// do not register the test dialects still parse (as unregistered operations).
// `--check` parses and verifies a module the way kelvo-reduce sees it: with
// every upstream dialect and the hardware dialect, the test dialects
// unregistered. Exit status 0 for a valid module, 1 with a message
// otherwise.
//
//===----------------------------------------------------------------------===//

#include "ModuleGenerator.h"

#include "hw/HWDialect.h"

#include "mlir/IR/Verifier.h"
#include "mlir/InitAllDialects.h"
#include "mlir/Parser/Parser.h"
#include "mlir/Support/FileUtilities.h"
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/SourceMgr.h"
#include "llvm/Support/raw_ostream.h"

using namespace mlir;
namespace cl = llvm::cl;

static cl::OptionCategory category("kelvo-modgen options");
static cl::opt<uint64_t> seed("seed", cl::desc("Seed of the module"),
                              cl::init(1), cl::cat(category));
static cl::opt<uint64_t> ops("ops", cl::desc("Operations to aim for"),
                             cl::init(100), cl::cat(category));
static cl::opt<bool> generic("generic",
                             cl::desc("Print operations in the generic form"),
                             cl::cat(category));
static cl::opt<std::string>
    checkFile("check", cl::desc("Parse and verify this file instead"),
              cl::value_desc("file"), cl::cat(category));

static int fail(const llvm::Twine &message) {
  llvm::errs() << "kelvo-modgen: error: " << message << "\n";
  return 1;
}

/// Parses and verifies `path` with kelvo-reduce's dialects; diagnostics go to
/// standard error.
static int checkModule(llvm::StringRef path) {
  DialectRegistry registry;
  registerAllDialects(registry);
  registry.insert<kelvo::hw::HWDialect>();
  MLIRContext context(registry);
  context.allowUnregisteredDialects();

  std::string errorMessage;
  std::unique_ptr<llvm::MemoryBuffer> buffer =
      openInputFile(path, &errorMessage);
  if (!buffer)
    return fail("cannot read '" + path + "': " + errorMessage);
  llvm::SourceMgr sourceMgr;
  sourceMgr.AddNewSourceBuffer(std::move(buffer), llvm::SMLoc());
  SourceMgrDiagnosticHandler diagnostics(sourceMgr, &context);
  // Parsing verifies too; a module that does not verify fails here.
  OwningOpRef<ModuleOp> module = parseSourceFile<ModuleOp>(sourceMgr, &context);
  if (!module)
    return fail("'" + path + "' is not a valid module");
  return 0;
}

int main(int argc, char **argv) {
  llvm::InitLLVM initLLVM(argc, argv);
  cl::HideUnrelatedOptions(category);
  cl::ParseCommandLineOptions(argc, argv,
                              "kelvo-modgen: writes a random module\n");
  if (!checkFile.empty())
    return checkModule(checkFile);
  if (ops == 0)
    return fail("--ops must be at least 1");

  MLIRContext context;
  kelvo::modgen::loadGeneratorDialects(context);
  kelvo::modgen::GeneratorOptions options;
  options.seed = seed;
  options.targetOps = ops;
  OwningOpRef<ModuleOp> module =
      kelvo::modgen::generateModule(context, options);
  OpPrintingFlags flags;
  if (generic)
    flags.printGenericOpForm();
  module->print(llvm::outs(), flags);
  llvm::outs() << "\n";
  return 0;
}
