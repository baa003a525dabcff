//===- PipelineSearch.cpp - Which smaller pipelines to try next -*- C++ -*-===//

#include "reducer/PipelineSearch.h"

using namespace kelvo::reducer;

// Plans which smaller pipelines to try: first without chunks of passes, chosen by a delta search,
// then without one option at a time. Cursors are passed and returned by value, so peek can look
// ahead without moving the search; only reject and accept move it. Between calls `cursor` rests on
// a valid candidate or at the end.
llvm::StringRef kelvo::reducer::getStepName(PipelineStep step) {
  switch (step) {
  case PipelineStep::DropPasses:
    return "pipeline-drop-passes";
  case PipelineStep::DropOption:
    return "pipeline-drop-option";
  }
  llvm_unreachable("unknown pipeline step");
}

/// Returns the bits of `chunk` among `size`.
static llvm::BitVector bitsOf(const Chunk &chunk, size_t size) {
  llvm::BitVector bits(size);
  // The end is exclusive: a chunk from 2 to 4 sets bits 2 and 3.
  bits.set(chunk.begin, chunk.end);
  return bits;
}

// `current` must be set before `cursor`, whose initializer reads it. The parameter hides the
// method of the same name, hence `this->`.
PipelineSearch::PipelineSearch(PassPipeline start)
    : current(std::move(start)),
      cursor(skipInvalid(this->start(PipelineStep::DropPasses))) {}

PipelineSearch::Cursor PipelineSearch::start(PipelineStep step) const {
  Cursor at;
  at.step = step;
  switch (step) {
  case PipelineStep::DropPasses:
    at.chunks = DeltaSearch(current.countPasses());
    if (at.chunks.done())
      return start(PipelineStep::DropOption);
    return at;
  case PipelineStep::DropOption:
    at.finished = current.countOptions() == 0;
    return at;
  }
  llvm_unreachable("unknown pipeline step");
}

// Moves on as if the candidate at `at` had been rejected, going over to the options once the
// chunks run out.
PipelineSearch::Cursor PipelineSearch::step(Cursor at) const {
  switch (at.step) {
  case PipelineStep::DropPasses:
    at.chunks.reject();
    if (!at.chunks.done())
      return at;
    return start(PipelineStep::DropOption);
  case PipelineStep::DropOption:
    at.finished = ++at.option >= current.countOptions();
    return at;
  }
  llvm_unreachable("unknown pipeline step");
}

// Ends at the latest when the plan does, where candidateAt returns nothing.
PipelineSearch::Cursor PipelineSearch::skipInvalid(Cursor at) const {
  while (true) {
    std::optional<PipelineCandidate> candidate = candidateAt(at);
    if (!candidate || isValid(candidate->pipeline))
      return at;
    at = step(at);
  }
}

bool PipelineSearch::isValid(const PassPipeline &pipeline) const {
  // The lookahead walks over the same candidates again and again, so each text is checked once and
  // its result kept.
  auto [entry, added] = validity.try_emplace(pipeline.str(), false);
  if (added)
    entry->second = pipeline.isValid();
  return entry->second;
}

PipelineSearch::Cursor PipelineSearch::cursorAhead(size_t ahead) const {
  Cursor at = cursor;
  for (size_t i = 0; i < ahead && !at.finished; ++i)
    at = skipInvalid(step(at));
  return at;
}

std::optional<PipelineCandidate>
PipelineSearch::candidateAt(const Cursor &at) const {
  if (at.finished)
    return std::nullopt;
  switch (at.step) {
  case PipelineStep::DropPasses: {
    // Safe to dereference, because a cursor whose chunks are done has already moved on to the
    // options.
    Chunk chunk = *at.chunks.peek();
    return PipelineCandidate{
        at.step, current.withoutPasses(bitsOf(chunk, current.countPasses()))};
  }
  case PipelineStep::DropOption:
    return PipelineCandidate{at.step, current.withoutOption(at.option)};
  }
  llvm_unreachable("unknown pipeline step");
}

std::optional<PipelineCandidate> PipelineSearch::peek(size_t ahead) const {
  return candidateAt(cursorAhead(ahead));
}

size_t PipelineSearch::getGranularity() const {
  if (cursor.step == PipelineStep::DropPasses && !cursor.finished)
    return cursor.chunks.getGranularity();
  return 1;
}

void PipelineSearch::reject() { cursor = cursorAhead(1); }

void PipelineSearch::accept(size_t ahead) {
  // The cursor and its candidate are worked out before `current` changes, since both depend on the
  // old pipeline.
  Cursor at = cursorAhead(ahead);
  std::optional<PipelineCandidate> kept = candidateAt(at);
  assert(kept && "accepting past the end of the round");
  current = std::move(kept->pipeline);
  switch (at.step) {
  case PipelineStep::DropPasses:
    at.chunks.accept(0, current.countPasses());
    if (at.chunks.done())
      at = start(PipelineStep::DropOption);
    break;
  // `at.option` stays as it is: after dropping option 1 of 0 to 2, index 1 names the former option
  // 2.
  case PipelineStep::DropOption:
    // The options after the dropped one move up into its place.
    at.finished = at.option >= current.countOptions();
    break;
  }
  cursor = skipInvalid(at);
}

PassPipeline kelvo::reducer::reducePipelineRound(
    PassPipeline start,
    llvm::function_ref<bool(const PipelineCandidate &)> isInteresting) {
  // The sequential form of the search: each candidate is decided before the next is planned.
  PipelineSearch search(std::move(start));
  while (std::optional<PipelineCandidate> candidate = search.peek()) {
    if (isInteresting(*candidate))
      search.accept(0);
    else
      search.reject();
  }
  return search.getCurrent();
}
