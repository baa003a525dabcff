//===- ReductionCatalog.h - The reductions kelvo-reduce runs ----*- C++ -*-===//
//
// Remembers, for listing the reductions of a pattern set, the benefit, the
// origin and a one-line description of each, and narrows the set to the
// reductions the user chose.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_COMMON_REDUCTIONCATALOG_H
#define KELVO_COMMON_REDUCTIONCATALOG_H

#include "reduce/Reduction.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/Support/Error.h"
#include "llvm/Support/raw_ostream.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvo {

/// Where a reduction comes from.
struct ReductionOrigin {
  /// What brought the reduction.
  enum Kind {
    /// The library's generic reductions and the tool's own.
    BuiltIn,
    /// The `ReducePatternProvider` of a dialect that the program registers.
    Dialect,
    /// The provider of a dialect that a `--load-dialect-plugin` registers.
    Plugin,
    /// A `--pass-reduction`.
    Pipeline,
    /// The hook of the program that calls `reduceMain`.
    Program,
  };
  Kind kind = BuiltIn;
  /// The dialect's namespace, or the plugin's file name; empty otherwise.
  std::string source;

  /// Returns the origin as the listing shows it: "built in", "dialect hw",
  /// "plugin libToyPlugin.so", "pipeline", "program".
  std::string str() const;
};

/// What the tool tells about a reduction when listing it.
struct ReductionInfo {
  /// The benefit it was added with; the higher runs first.
  uint32_t benefit = 0;
  /// One line on what it removes.
  std::string description;
  ReductionOrigin origin;
  /// Whether the reducer skips it while a use reaches backwards.
  bool unsafeOnBackwardUses = false;
  /// Whether it runs a transformation pass (skipped by
  /// `--no-pass-reductions`).
  bool runsPass = false;
  /// Whether a change it keeps rewrites the module the way its pass does,
  /// which hides that pass's faults from a script that checks its output.
  bool rewritesAsPass = false;
  /// With `rewritesAsPass`, the pass it runs, by its argument in a pipeline
  /// ("canonicalize").
  std::string pass;
};

/// Benefits and descriptions of reductions, by name.
class ReductionCatalog {
public:
  /// Records what is known about the reduction named `name`, replacing what
  /// was.
  void describe(llvm::StringRef name, ReductionInfo info);

  /// Records what is known about the built-in reduction named `name`.
  void describe(llvm::StringRef name, uint32_t benefit,
                llvm::StringRef description, bool unsafeOnBackwardUses = false,
                bool runsPass = false, bool rewritesAsPass = false);

  /// Returns what is known about `name`, or null.
  const ReductionInfo *lookup(llvm::StringRef name) const;

private:
  llvm::StringMap<ReductionInfo> infos;
};

/// Returns the benefit that `reduction`, which is in `patterns`, was added
/// with. A pattern set does not tell its benefits, but its stable sort does:
/// against a probe of known benefit added after every reduction, a
/// reduction sorts first exactly when its benefit is at least the probe's.
/// Leaves `patterns` sorted by benefit.
uint32_t findBenefit(ReducePatternSet &patterns, const Reduction &reduction);

/// Returns the first reduction of `patterns` named `name`, or null.
Reduction *findReduction(ReducePatternSet &patterns, llvm::StringRef name);

/// Narrows `patterns` to the names in `include` (all when empty), then drops
/// the names in `exclude`. Fails, changing nothing, on a name that no
/// reduction has.
llvm::Error selectReductions(ReducePatternSet &patterns,
                             llvm::ArrayRef<std::string> include,
                             llvm::ArrayRef<std::string> exclude);

/// Drops from `patterns` every reduction that `catalog` says runs a
/// transformation pass.
void removePassReductions(ReducePatternSet &patterns,
                          const ReductionCatalog &catalog);

/// Prints one line per reduction: benefit, name, flags, origin and
/// description; a reduction that `catalog` does not know is listed with "?".
void listReductions(const ReducePatternSet &patterns,
                    const ReductionCatalog &catalog, llvm::raw_ostream &os);

} // namespace kelvo

#endif // KELVO_COMMON_REDUCTIONCATALOG_H
