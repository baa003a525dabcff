//===- ReduceMain.h - The kelvo-reduce command line -------------*- C++ -*-===//
//
// The whole kelvo-reduce command line as one call, for hardware compilers
// that build a reducer knowing their own dialects:
//
//   int main(int argc, char **argv) {
//     mlir::DialectRegistry registry;
//     registry.insert<my::MyDialect>();
//     return kelvo::reduceMain(argc, argv, registry);
//   }
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_REDUCEMAIN_H
#define KELVO_REDUCER_REDUCEMAIN_H

#include "reduce/Reduction.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/STLFunctionalExtras.h"

#include <string>

namespace mlir {
class DialectRegistry;
class MLIRContext;
} // namespace mlir

namespace kelvo {

/// Adds a caller's own reductions to the set, in the context the reducer
/// works in; the reducer sorts the set by benefit afterwards.
using ExtraReductionsFn =
    llvm::function_ref<void(mlir::MLIRContext *, ReducePatternSet &)>;

/// What `--list-reductions` says of a reduction that the caller's hook adds,
/// named as its `getName()` returns: one line on what it removes.
struct ExtraReductionDescription {
  std::string name;
  std::string description;
};

/// Runs kelvo-reduce with the command line `argc`/`argv`: parses the
/// options, reads the input, reduces it with every reduction kelvo-reduce
/// has and writes the result. Adds the dialects kelvo-reduce reads (the
/// upstream ones and `hw`) to `registry`, loads every dialect of it, and
/// collects the reductions of each loaded dialect's `ReducePatternProvider`
/// together with those `populateExtraReductions` adds, which
/// `--list-reductions` shows as the program's, with their benefits and the
/// `descriptions` given for them (a description that names none of them is
/// an error). Returns the process exit status: 0 when reduced or listed, or
/// when the time budget ended the run; 1 on an error. After a signal that
/// asks the process to end, the process ends at once with 128 plus the
/// signal's number.
int reduceMain(int argc, char **argv, mlir::DialectRegistry &registry,
               ExtraReductionsFn populateExtraReductions = {},
               llvm::ArrayRef<ExtraReductionDescription> descriptions = {});

} // namespace kelvo

#endif // KELVO_REDUCER_REDUCEMAIN_H
