//===- DeltaSearch.cpp - Which subsets of matches to try next ---*- C++ -*-===//

#include "reducer/DeltaSearch.h"

#include <algorithm>

using namespace kelvo::reducer;

DeltaSearch::DeltaSearch(size_t numMatches)
    : numMatches(numMatches), state{numMatches, 0} {}

size_t DeltaSearch::chunkEnd(State at) const {
  size_t end = std::min(at.position + at.chunkSize, numMatches);
  // After a keep the matches left are often one chunk and a sliver: the
  // sliver would cost a test for a few matches, and a keep of it another
  // pass of the level, so it joins the chunk, which is then all of them.
  if (at.position == 0 && numMatches - end < at.chunkSize / 2)
    return numMatches;
  return end;
}

DeltaSearch::State DeltaSearch::advance(State from) const {
  from.position = chunkEnd(from);
  if (from.position < numMatches)
    return from;
  return {from.chunkSize / 2, 0};
}

DeltaSearch::State DeltaSearch::stateAhead(size_t ahead) const {
  State at = state;
  for (size_t i = 0; i < ahead && at.chunkSize != 0; ++i)
    at = advance(at);
  return at;
}

std::optional<Chunk> DeltaSearch::peek(size_t ahead) const {
  State at = stateAhead(ahead);
  if (at.chunkSize == 0 || at.position >= numMatches)
    return std::nullopt;
  return Chunk{at.position, chunkEnd(at)};
}

void DeltaSearch::reject() { state = stateAhead(1); }

void DeltaSearch::accept(size_t ahead, size_t newNumMatches) {
  state = stateAhead(ahead);
  numMatches = newNumMatches;
  // With fewer matches than the granularity, a chunk of that size would
  // repeat the all-at-once attempt; start from all of them instead.
  state.chunkSize = std::min(state.chunkSize, numMatches);
  if (state.position >= numMatches)
    state = {state.chunkSize / 2, 0};
}
