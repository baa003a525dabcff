//===- Reductions.h - The reductions kelvo-reduce runs ----------*- C++ -*-===//
//
// Beyond the library's generic reductions, which only delete what is already
// dead or unreferenced, kelvo-reduce registers reductions that cut live IR:
// they forward operands, replace results by constants, turn definitions into
// declarations, inline regions, remove functions with their calls, prune
// arguments and results, simplify values and names. Each lives in a small
// file of its own; Reductions.def lists them all with their benefits.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCTIONS_REDUCTIONS_H
#define KELVO_REDUCTIONS_REDUCTIONS_H

#include "common/ReductionCatalog.h"
#include "common/SymbolErasures.h"
#include "reduce/Reduction.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringRef.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mlir {
class Dialect;
class DialectRegistry;
class MLIRContext;
} // namespace mlir

namespace kelvo::reductions {

/// What the table declares about a reduction to the driver, beyond the
/// flags of the `Reduction` interface.
enum class ReductionFlags : unsigned {
  None = 0,
  /// Not to be run while the module has a use that reaches back to its own
  /// definition or an earlier one (legal in graph regions): MLIR's greedy
  /// rewriter folds an operation that uses its own result in place forever,
  /// so the module-wide canonicalizer would hang on a cycle;
  /// "canonicalize-function" cleans such regions up safely.
  UnsafeOnBackwardUses = 1,
  /// Runs a transformation pass over the module or one function and keeps
  /// its result; `--no-pass-reductions` skips it.
  RunsPass = 2,
  /// Runs a pass whose kept result rewrites what is left the way the pass
  /// does (canonicalization, CSE), so that when it keeps the first change of
  /// a run the summary points at `--no-pass-reductions`. A pass that only
  /// deletes dead symbols is `RunsPass` alone: it keeps the first change of
  /// most runs without hiding anything.
  RewritesAsPass = RunsPass | 4,
  /// Both of the above.
  RewritesAsPassUnsafeOnBackwardUses = RewritesAsPass | UnsafeOnBackwardUses,
  /// A module-wide pass whose rewrite runs again on the same candidate until
  /// it changes nothing, before the candidate is judged: one more run of
  /// common-subexpression elimination may merge what the last one exposed,
  /// and a search that judged each run would pay a test for each.
  RepeatUntilUnchanged = 8,
  /// `RewritesAsPass` and `RepeatUntilUnchanged`.
  RewritesAsPassRepeatUntilUnchanged = RewritesAsPass | RepeatUntilUnchanged,
  /// A reduction of the library that tells terminators by their registered
  /// trait alone: the reducer declines its matches on an operation of an
  /// unknown dialect that ends its block (`mayTerminateBlock`), which MLIR
  /// takes for a possible terminator, so that no candidate loses one.
  SparesUnknownTerminators = 16,
};

/// Returns whether `flags` include every bit of `flag`.
inline bool hasFlag(ReductionFlags flags, ReductionFlags flag) {
  return (unsigned(flags) & unsigned(flag)) == unsigned(flag);
}

/// One row of Reductions.def.
struct ReductionRow {
  /// The reduction's `getName()`.
  llvm::StringLiteral name;
  /// The benefit it is added with.
  uint32_t benefit;
  ReductionFlags flags;
  /// One line on what it removes.
  llvm::StringLiteral description;
  /// Whether the library's `populateGenericReducePatterns` adds it rather
  /// than the tool.
  bool isGeneric;
};

/// Returns the rows of Reductions.def, in its order, which is the order in
/// which a round runs them.
llvm::ArrayRef<ReductionRow> getReductionTable();

/// The benefits of the tool's own reductions, by class, from the table.
namespace benefit {
#define KELVO_REDUCTION(NAME, CLASS, BENEFIT, FLAGS, DESCRIPTION)              \
  inline constexpr uint32_t CLASS = BENEFIT;
#include "reductions/Reductions.def"
} // namespace benefit

// For each of the tool's reductions, `addCLASS` appends it to `patterns`
// with its benefit from the table; the file of the class defines it. Those
// that erase symbols share `shared` with the search, when given, which must
// outlive them.
#define KELVO_REDUCTION(NAME, CLASS, BENEFIT, FLAGS, DESCRIPTION)              \
  void add##CLASS(mlir::MLIRContext *context, ReducePatternSet &patterns);
#define KELVO_SYMBOL_ERASURE(NAME, CLASS, BENEFIT, FLAGS, DESCRIPTION)         \
  void add##CLASS(mlir::MLIRContext *context, ReducePatternSet &patterns,      \
                  SymbolErasures *shared = nullptr);
#include "reductions/Reductions.def"

/// Registers the dialects kelvo-reduce reads (every upstream dialect with its
/// extensions, and the hardware dialect) and the reductions that dialects
/// contribute.
void registerToolDialects(mlir::DialectRegistry &registry);

/// Called with a loaded dialect whose `ReducePatternProvider` added
/// reductions to a pattern set, and the positions [first, last) of the set
/// that hold them, before the set is sorted.
using DialectReductionsFn =
    llvm::function_ref<void(mlir::Dialect &, uint64_t first, uint64_t last)>;

/// Fills `patterns` with every reduction kelvo-reduce runs, sorted by
/// benefit: the library's generic ones, those of the loaded dialects'
/// `ReducePatternProvider`s, of which each dialect's are shown to
/// `onDialectReductions`, and the tool's own. The reductions that erase
/// symbols share `shared` with the search, when given, which must outlive
/// them (see SymbolErasures.h).
void populateAllReductions(mlir::MLIRContext *context,
                           ReducePatternSet &patterns,
                           std::optional<long> canonicalizeRewriteLimit,
                           DialectReductionsFn onDialectReductions = {},
                           SymbolErasures *shared = nullptr);

/// Describes, in `catalog`, every reduction of the table, built in, and
/// those the hardware dialect contributes, with that dialect as their
/// origin. The table's reductions that rewrite as their pass does name the
/// pass.
void describeAllReductions(ReductionCatalog &catalog);

/// Returns the names of the reductions the table marks
/// `UnsafeOnBackwardUses`.
llvm::SmallVector<std::string> getUnsafeOnBackwardUses();

/// Returns the names of the reductions that the table marks
/// `RepeatUntilUnchanged`.
llvm::SmallVector<std::string> getRepeatUntilUnchanged();

/// Returns the names of the reductions that the table marks `RunsPass`.
llvm::SmallVector<std::string> getRunsPass();

/// Returns the names of the reductions that the table marks
/// `SparesUnknownTerminators`.
llvm::SmallVector<std::string> getSparesUnknownTerminators();

} // namespace kelvo::reductions

#endif // KELVO_REDUCTIONS_REDUCTIONS_H
