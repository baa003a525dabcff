//===- DeltaSearch.h - Which subsets of matches to try next -----*- C++ -*-===//
//
// The search over one reduction's matches, delta-debugging style: try all of
// them at once, then halves, quarters, ... down to single matches, keeping
// every chunk after which the module is still interesting. Where a level's
// first chunk leaves less than half a chunk behind it, as after a keep it
// often does, it takes the rest along. The search only
// plans chunks; building and judging candidates is the reducer's business, so
// the same plan serves one test at a time and many tests at once.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_DELTASEARCH_H
#define KELVO_REDUCER_DELTASEARCH_H

#include <cstddef>
#include <optional>

namespace kelvo::reducer {

/// A half-open range [begin, end) of match positions.
struct Chunk {
  size_t begin = 0;
  size_t end = 0;

  size_t size() const { return end - begin; }
  bool operator==(const Chunk &other) const {
    return begin == other.begin && end == other.end;
  }
};

/// Plans the chunks of a reduction's matches to try, in a fixed order. When a
/// chunk is kept, the caller collects the matches again on the new module and
/// the search goes on at the same granularity from the same position: the
/// kept matches are gone, so their successors move into that position.
class DeltaSearch {
public:
  explicit DeltaSearch(size_t numMatches);

  /// Returns the chunk tried `ahead` steps from now if every chunk before it
  /// is rejected, or nothing when the search would end first. `peek(0)` is
  /// the next chunk.
  std::optional<Chunk> peek(size_t ahead = 0) const;

  /// Records that the next chunk was not kept.
  void reject();

  /// Records that the chunk `ahead` steps from now was kept, every chunk
  /// before it rejected, and that the reduction now has `numMatches` matches.
  void accept(size_t ahead, size_t numMatches);

  /// Returns whether every chunk has been tried.
  bool done() const { return !peek(); }

  /// Returns the current chunk size.
  size_t getGranularity() const { return state.chunkSize; }

private:
  struct State {
    size_t chunkSize;
    size_t position;
  };

  /// Returns where the chunk at `at` ends.
  size_t chunkEnd(State at) const;
  /// Returns the state after the chunk at `from` was rejected.
  State advance(State from) const;
  /// Returns the state `ahead` rejections after the current one.
  State stateAhead(size_t ahead) const;

  size_t numMatches;
  State state;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_DELTASEARCH_H
