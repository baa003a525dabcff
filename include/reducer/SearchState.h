//===- SearchState.h - Where one search over a reduction stands -*- C++ -*-===//
//
// A search runs one reduction on one module: it collects the reduction's
// matches there and plans chunks of them with a delta search. The state is
// a value, so that the speculation can hold the states that each verdict
// may lead to beside the one the search is in.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_SEARCHSTATE_H
#define KELVO_REDUCER_SEARCHSTATE_H

#include "reducer/DeltaSearch.h"
#include "reducer/ErasureMemory.h"
#include "reducer/Matches.h"
#include "reducer/ModuleVersion.h"

#include <vector>

namespace kelvo::reducer {

/// Where the search of one reduction stands: the module it works on (the
/// best module, or a candidate expected to become it), the reduction's
/// matches there and the delta search over them.
struct SearchState {
  VersionRef base;
  std::vector<Match> matches;
  DeltaSearch search{0};
  /// A reduction that may grow the module keeps at most one change per match
  /// it had, so that it cannot go on forever.
  size_t growthBudget = 0;
  /// For a reduction of monotone erasures, what the tests on the way here
  /// rejected, in this search and in the reduction's earlier ones.
  ErasureMemory erasures;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_SEARCHSTATE_H
