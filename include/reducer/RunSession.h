//===- RunSession.h - What a run holds while it lasts -----------*- C++ -*-===//
//
// Everything a run of kelvo-reduce holds from the moment the input is read
// to its summary, and the setup that makes it: the reductions, the input,
// the interrupt state, the tester and the judge that run the candidates'
// tests, and the reducer's options with the stores of verdicts and kept
// modules that the command line asks for.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_RUNSESSION_H
#define KELVO_REDUCER_RUNSESSION_H

#include "common/ReductionCatalog.h"
#include "common/SymbolErasures.h"
#include "reduce/Reduction.h"
#include "reduce/Tester.h"
#include "reducer/CommandLine.h"
#include "reducer/Interrupt.h"
#include "reducer/Judge.h"
#include "reducer/KeptChanges.h"
#include "reducer/Progress.h"
#include "reducer/Reducer.h"
#include "reducer/ReductionSources.h"
#include "reducer/RunPlan.h"
#include "reducer/VerdictStore.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/OwningOpRef.h"
#include "llvm/Support/Error.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::reducer {

/// Everything a run holds while it lasts, made by `setUpRun` in the order
/// the members are declared; later members refer to earlier ones, so it is
/// never moved.
struct RunSession {
  /// Writes the run's progress to standard error; silent when `quiet`.
  explicit RunSession(bool quiet) : progress(llvm::errs(), quiet) {}

  /// Whether and why the run was asked to stop; installed by `setUpRun`.
  InterruptState interrupts;
  RunPlan plan;
  /// The input, until the reducer takes it.
  mlir::OwningOpRef<mlir::ModuleOp> module;
  /// What the searches and the reductions that erase symbols share.
  SymbolErasures symbolErasures;
  ReducePatternSet patterns;
  ReductionCatalog catalog;
  /// The script's arguments, which the tester refers to.
  std::vector<std::string> arguments;
  std::optional<Tester> tester;
  std::unique_ptr<Judge> judge;
  ReducerOptions reducerOptions;
  Progress progress;
  std::optional<VerdictStore> verdictStore;
  std::optional<SavedModules> savedModules;
  std::optional<DiffPrinter> diffPrinter;
};

/// Reads the input and makes everything the run of `session.plan` needs;
/// from here on signals interrupt the run and fatal errors end it cleanly.
/// `argv0` finds this executable, which relays a launcher's jobs. Fails when
/// no reduction is left to run, the input cannot be read or parsed, or a
/// store that the options ask for cannot be opened.
llvm::Error setUpRun(const ReduceMainOptions &options,
                     const ReductionSources &sources, const char *argv0,
                     RunSession &session);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_RUNSESSION_H
