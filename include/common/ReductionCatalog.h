//===- ReductionCatalog.h - The reductions kelvo-reduce runs ----*- C++ -*-===//
//
// Remembers, for listing the reductions of a pattern set, the benefit and a
// one-line description of each, and narrows the set to the reductions the
// user chose.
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

/// What the tool tells about a reduction when listing it.
struct ReductionInfo {
  uint32_t benefit;
  std::string description;
  /// Whether the reducer skips it while a use reaches backwards.
  bool unsafeOnBackwardUses = false;
  /// Whether it runs a transformation pass (skipped by
  /// `--no-pass-reductions`).
  bool runsPass = false;
  /// Whether a change it keeps rewrites the module the way its pass does,
  /// which hides that pass's faults from a script that checks its output.
  bool rewritesAsPass = false;
};

/// Benefits and descriptions of reductions, by name.
class ReductionCatalog {
public:
  /// Records what is known about the reduction named `name`.
  void describe(llvm::StringRef name, uint32_t benefit,
                llvm::StringRef description, bool unsafeOnBackwardUses = false,
                bool runsPass = false, bool rewritesAsPass = false);

  /// Returns what is known about `name`, or null.
  const ReductionInfo *lookup(llvm::StringRef name) const;

private:
  llvm::StringMap<ReductionInfo> infos;
};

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

/// Prints one line per reduction: benefit, name, flags and description.
void listReductions(const ReducePatternSet &patterns,
                    const ReductionCatalog &catalog, llvm::raw_ostream &os);

} // namespace kelvo

#endif // KELVO_COMMON_REDUCTIONCATALOG_H
