//===- KeptChanges.h - Each kept change, for stepping through ---*- C++ -*-===//
//
// Two ways to follow a reduction change by change: `--save-temps=DIR` keeps
// every kept module as a numbered file (0001-unused-symbol-pruner.mlir, ...),
// beside it the pass pipeline of that step when the run reduces one
// (0001-unused-symbol-pruner.pipeline), and `--print-diff` prints every kept
// change as a unified diff of the module as printed.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_KEPTCHANGES_H
#define KELVO_REDUCER_KEPTCHANGES_H

#include "mlir/IR/BuiltinOps.h"
#include "reducer/ContentHash.h"
#include "reducer/Progress.h"
#include "llvm/Support/Error.h"
#include "llvm/Support/raw_ostream.h"

#include <string>

namespace kelvo::reducer {

/// Writes every kept module into a folder, numbered in order.
class SavedModules {
public:
  /// Creates `directory` as needed; fails when it cannot.
  static llvm::Expected<SavedModules> open(llvm::StringRef directory,
                                           CandidateFormat format);

  /// Writes `module`, the best module after `change`, as the next file,
  /// and the change's pipeline, if any, beside it.
  llvm::Error save(const KeptChange &change, mlir::ModuleOp module);

private:
  SavedModules(std::string directory, CandidateFormat format)
      : directory(std::move(directory)), format(format) {}

  std::string directory;
  CandidateFormat format;
  unsigned saved = 0;
};

/// Returns the name of the `number`th saved module (from 1), kept by
/// `reduction`.
std::string savedModuleName(unsigned number, llvm::StringRef reduction,
                            CandidateFormat format);

/// Returns the name of the pipeline saved beside that module.
std::string savedPipelineName(unsigned number, llvm::StringRef reduction);

/// Prints every kept change as a diff against the module before it.
class DiffPrinter {
public:
  /// Starts from `initial`, the input as the reducer prints it.
  DiffPrinter(llvm::raw_ostream &os, mlir::ModuleOp initial);

  /// Prints the diff from the previous best module to `module`, the best
  /// module after `change`.
  void print(const KeptChange &change, mlir::ModuleOp module);

private:
  llvm::raw_ostream &os;
  std::string previous;
  unsigned printed = 0;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_KEPTCHANGES_H
