//===- DeltaSearch.cpp - Which subsets of matches to try next ---*- C++ -*-===//

#include "reducer/DeltaSearch.h"

#include <algorithm>

using namespace kelvo::reducer;

DeltaSearch::DeltaSearch(size_t numMatches)
    : numMatches(numMatches), state{numMatches, 0} {}

DeltaSearch::State DeltaSearch::advance(State from) const {
  from.position += from.chunkSize;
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
  return Chunk{at.position, std::min(at.position + at.chunkSize, numMatches)};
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
