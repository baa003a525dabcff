//===- FirstCandidates.cpp - First candidates built ahead of a search -----===//

#include "reducer/FirstCandidates.h"

#include "llvm/ADT/STLExtras.h"

using namespace kelvo;
using namespace kelvo::reducer;

FirstCandidates::Entry *FirstCandidates::findEntry(size_t index,
                                                   const VersionRef &base) {
  // The same address may hold another module once the first is gone; the
  // fingerprint tells them apart.
  auto it = llvm::find_if(entries, [&](const Entry &entry) {
    return entry.index == index && entry.base == base;
  });
  return it == entries.end() ? nullptr : &*it;
}

Candidate *FirstCandidates::find(size_t index, const VersionRef &base) {
  Entry *entry = findEntry(index, base);
  return entry ? entry->candidate.get() : nullptr;
}

Candidate *FirstCandidates::add(size_t index, const VersionRef &base,
                                std::unique_ptr<Candidate> candidate) {
  entries.push_back({index, base, std::move(candidate)});
  return entries.back().candidate.get();
}

std::unique_ptr<Candidate> FirstCandidates::take(size_t index,
                                                 const VersionRef &base) {
  Entry *entry = findEntry(index, base);
  if (!entry)
    return nullptr;
  std::unique_ptr<Candidate> candidate = std::move(entry->candidate);
  entries.erase(entries.begin() + (entry - entries.data()));
  return candidate;
}

void FirstCandidates::drainStale(
    std::optional<size_t> index,
    llvm::function_ref<bool(mlir::Operation *)> isHeld) {
  // A candidate built on the module of another one here goes once that one
  // goes, so this is repeated until nothing more goes.
  for (bool drained = true; drained;) {
    drained = false;
    for (size_t i = 0; i < entries.size();) {
      Entry &entry = entries[i];
      mlir::Operation *base = entry.base.module.getOperation();
      if (entry.index != index && (isHeld(base) || holdsModule(base))) {
        ++i;
        continue;
      }
      drain.add(std::move(entry.candidate));
      entries.erase(entries.begin() + i);
      drained = true;
    }
  }
}

std::optional<std::string>
FirstCandidates::recordVerdicts(VerdictCache &cache) {
  std::optional<std::string> failure;
  for (Entry &entry : entries) {
    Candidate &candidate = *entry.candidate;
    if (candidate.stage != Candidate::Stage::Judging ||
        !candidate.poll(cache, std::chrono::milliseconds(0)))
      continue;
    if (candidate.verdict->isNone() && !failure)
      failure = candidate.verdict->reason;
    // Once it is known to be boring, its module is of no use.
    if (!candidate.verdict->isInteresting())
      candidate.version.drop();
  }
  return failure;
}

void FirstCandidates::drainAll() {
  for (Entry &entry : entries)
    drain.add(std::move(entry.candidate));
  entries.clear();
}

bool FirstCandidates::holdsModule(mlir::Operation *module) const {
  return llvm::any_of(entries, [&](const Entry &entry) {
    return entry.candidate->version.holdsModule() &&
           entry.candidate->version.getModule().getOperation() == module;
  });
}

unsigned FirstCandidates::countHeldModules() const {
  return llvm::count_if(entries, [](const Entry &entry) {
    return entry.candidate->version.holdsModule();
  });
}
