//===- KeptChanges.cpp - Each kept change, for stepping through -*- C++ -*-===//

#include "reducer/KeptChanges.h"

#include "reducer/LineDiff.h"
#include "reducer/OutputFile.h"

#include "mlir/IR/OperationSupport.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/FormatVariadic.h"
#include "llvm/Support/Path.h"

using namespace kelvo::reducer;

// Creates the directory with any missing parents before the first save, so a bad path is reported
// here as an error. The format given here applies to every module saved through the result.
llvm::Expected<SavedModules> SavedModules::open(llvm::StringRef directory,
                                                CandidateFormat format) {
  if (std::error_code error = llvm::sys::fs::create_directories(directory))
    return llvm::createStringError(error, "cannot create '%s': %s",
                                   directory.str().c_str(),
                                   error.message().c_str());
  // An existing file counts as created.
  if (!llvm::sys::fs::is_directory(directory))
    return llvm::createStringError("'%s' is not a directory",
                                   directory.str().c_str());
  return SavedModules(directory.str(), format);
}

/// Returns the name of the `number`th saved step, kept by `reduction`,
/// without its extension.
static std::string savedStem(unsigned number, llvm::StringRef reduction) {
  // A reduction's name is a command-line word; anything but a name's
  // characters would make a path of it.
  std::string name;
  // Each byte outside the ASCII set becomes one underscore, so "a/b c" gives "a_b_c". Two names
  // may turn out equal this way; the number in front keeps their files apart.
  for (char c : reduction)
    name += llvm::isAlnum(c) || c == '-' || c == '_' || c == '.' ? c : '_';
  // Padding to four digits keeps a listing by name in step order: 7 with "dce" gives "0007-dce".
  // From 10000 on the number grows wider and that order no longer holds.
  return (llvm::formatv("{0:d4}", number) + "-" + name).str();
}

std::string kelvo::reducer::savedModuleName(unsigned number,
                                            llvm::StringRef reduction,
                                            CandidateFormat format) {
  return savedStem(number, reduction) +
         (format == CandidateFormat::Bytecode ? ".mlirbc" : ".mlir");
}

std::string kelvo::reducer::savedPipelineName(unsigned number,
                                              llvm::StringRef reduction) {
  return savedStem(number, reduction) + ".pipeline";
}

// The number goes up before anything is written, so a failed save still uses it up. The module and
// its pipeline share one number and stem, and the pipeline is written only once the module is on
// disk.
llvm::Error SavedModules::save(const KeptChange &change,
                               mlir::ModuleOp module) {
  ++saved;
  llvm::SmallString<128> path(directory);
  llvm::sys::path::append(path,
                          savedModuleName(saved, change.reduction, format));
  if (llvm::Error error = writeModuleAtomically(module, path, format))
    return error;
  if (!change.pipeline)
    return llvm::Error::success();
  // The append above left the module's file name in the path, so it starts again from the
  // directory.
  path = directory;
  llvm::sys::path::append(path, savedPipelineName(saved, change.reduction));
  return writeBytesAtomically(*change.pipeline + "\n", path);
}

/// Returns `module` printed as the reducer writes text candidates.
static std::string printModule(mlir::ModuleOp module) {
  std::string text;
  llvm::raw_string_ostream os(text);
  module->print(os, mlir::OpPrintingFlags());
  return text;
}

// Keeps the printed text, not the module, which may therefore change between calls.
DiffPrinter::DiffPrinter(llvm::raw_ostream &os, mlir::ModuleOp initial)
    : os(os), previous(printModule(initial)) {}

// Compares with the module of the call before, so a change left out would show up in the next
// diff.
void DiffPrinter::print(const KeptChange &change, mlir::ModuleOp module) {
  std::string current = printModule(module);
  // Counts even where both texts are equal and no diff is printed.
  ++printed;
  std::string header = llvm::formatv("change {0}, round {1}: {2}", printed,
                                     change.round, change.reduction);
  printUnifiedDiff(
      previous, current,
      llvm::formatv("before ({0} bytes)", change.bytesBefore).str(),
      llvm::formatv("after {0} ({1} bytes)", header, change.bytesAfter).str(),
      os);
  // An interrupted run may leave through _exit, which flushes no streams.
  os.flush();
  previous = std::move(current);
}
