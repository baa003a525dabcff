//===- FirstCandidates.h - First candidates built ahead ---------*- C++ -*-===//
//
// While a test runs, the first candidate of a reduction whose turn comes
// later may be built on a module its search may start from: the input while
// the input's test runs, or where the running search may end. Such a
// candidate is held here until that search starts: on the same module it
// becomes the search's first candidate, built once; anywhere else it is
// drained, its verdict still going into the cache.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_FIRSTCANDIDATES_H
#define KELVO_REDUCER_FIRSTCANDIDATES_H

#include "reducer/CandidateDrain.h"
#include "reducer/ModuleVersion.h"

#include "llvm/ADT/STLFunctionalExtras.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::reducer {

/// First candidates of reductions, built ahead on the modules their
/// searches may start from.
class FirstCandidates {
public:
  /// Candidates that go are handed to `drain`, which must outlive the store.
  explicit FirstCandidates(CandidateDrain &drain) : drain(drain) {}
  FirstCandidates(const FirstCandidates &) = delete;
  FirstCandidates &operator=(const FirstCandidates &) = delete;
  /// Drains every candidate: their tests refer to their files.
  ~FirstCandidates() { drainAll(); }

  /// Returns the first candidate of the reduction at `index` built on
  /// `base`, or null.
  Candidate *find(size_t index, const VersionRef &base);

  /// Holds `candidate`, the first of the reduction at `index` on `base`;
  /// returns it.
  Candidate *add(size_t index, const VersionRef &base,
                 std::unique_ptr<Candidate> candidate);

  /// Takes the first candidate of the reduction at `index` on `base` out of
  /// the store, or returns null.
  std::unique_ptr<Candidate> take(size_t index, const VersionRef &base);

  /// Drains the candidates of the reduction at `index`, if any, and those
  /// whose base is a module for which `isHeld` no longer holds; the modules
  /// of the candidates held here count as held.
  void drainStale(std::optional<size_t> index,
                  llvm::function_ref<bool(mlir::Operation *)> isHeld);

  /// Records in `cache` the verdicts that came in on candidates here.
  /// Returns the reason of the first test that gave no verdict.
  std::optional<std::string> recordVerdicts(VerdictCache &cache);

  /// Drains every candidate.
  void drainAll();

  /// Returns whether a candidate here holds `module` as its own.
  bool holdsModule(mlir::Operation *module) const;

  /// Returns how many candidates here hold their module.
  unsigned countHeldModules() const;

private:
  struct Entry {
    size_t index;
    /// Compared, never followed: its module may be gone.
    VersionRef base;
    std::unique_ptr<Candidate> candidate;
  };

  Entry *findEntry(size_t index, const VersionRef &base);

  CandidateDrain &drain;
  std::vector<Entry> entries;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_FIRSTCANDIDATES_H
