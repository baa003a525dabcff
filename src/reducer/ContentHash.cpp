//===- ContentHash.cpp - Fingerprints of candidate modules ------*- C++ -*-===//

#include "reducer/ContentHash.h"

#include "reducer/VerdictStore.h"

#include "reduce/Tester.h"
#include "llvm/Support/raw_ostream.h"

using namespace mlir;
using namespace kelvo::reducer;

namespace {
/// A stream that feeds everything written to it into an MD5 digest.
class HashingStream : public llvm::raw_ostream {
public:
  HashingStream() { SetBufferSize(1 << 16); }
  ~HashingStream() override { flush(); }

  llvm::MD5::MD5Result finish() {
    flush();
    return hash.final();
  }

private:
  void write_impl(const char *data, size_t size) override {
    hash.update(llvm::StringRef(data, size));
    written += size;
  }
  uint64_t current_pos() const override { return written; }

  llvm::MD5 hash;
  uint64_t written = 0;
};
} // namespace

ContentKey kelvo::reducer::fingerprint(ModuleOp module,
                                       CandidateFormat format) {
  HashingStream stream;
  // A module that verified always has a bytecode form.
  (void)writeCandidate(module, stream, format == CandidateFormat::Bytecode);
  ContentKey key;
  key.size = stream.tell();
  key.digest = stream.finish();
  return key;
}

ContentKey kelvo::reducer::fingerprintBytes(llvm::StringRef bytes) {
  llvm::MD5 hash;
  hash.update(bytes);
  ContentKey key;
  key.size = bytes.size();
  hash.final(key.digest);
  return key;
}

ContentKey kelvo::reducer::keyUnderPipeline(const ContentKey &module,
                                            llvm::StringRef pipeline) {
  llvm::MD5 hash;
  hash.update(module.digest);
  hash.update(pipeline);
  ContentKey key;
  key.size = module.size;
  hash.final(key.digest);
  return key;
}

void VerdictCache::attachStore(VerdictStore &newStore) {
  store = &newStore;
  store->load([&](const ContentKey &key, bool interesting) {
    verdicts[key] = interesting;
    stored.insert(key);
  });
}

std::optional<bool> VerdictCache::lookup(const ContentKey &key) {
  auto it = verdicts.find(key);
  if (it == verdicts.end())
    return std::nullopt;
  ++hits;
  if (stored.contains(key))
    ++storedHits;
  return it->second;
}

void VerdictCache::record(const ContentKey &key, const Verdict &verdict) {
  assert(!verdict.isNone() && "no verdict to record");
  bool interesting = verdict.isInteresting();
  auto [it, added] = verdicts.try_emplace(key, interesting);
  // A test that ran out of time says nothing of the candidate to a run with
  // another time limit, or on a machine less loaded.
  if (store && !verdict.timedOut && (added || it->second != interesting))
    store->store(key, interesting);
  it->second = interesting;
  pending.erase(key);
}

void VerdictCache::addPending(const ContentKey &key, PendingVerdict verdict) {
  pending[key] = std::move(verdict);
}

std::optional<PendingVerdict>
VerdictCache::lookupPending(const ContentKey &key) const {
  auto it = pending.find(key);
  if (it == pending.end())
    return std::nullopt;
  return it->second;
}
