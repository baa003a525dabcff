//===- ContentHash.h - Fingerprints of candidate modules --------*- C++ -*-===//
//
// A candidate is identified by the bytes it would be written as. Printing the
// module into a hashing stream gives both its fingerprint and its size
// without keeping the text, so candidates can be rejected as too large or
// answered from the verdict cache before any file is written.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_CONTENTHASH_H
#define KELVO_REDUCER_CONTENTHASH_H

#include "mlir/IR/BuiltinOps.h"
#include "reducer/Judge.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/Hashing.h"
#include "llvm/Support/MD5.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace kelvo::reducer {

class VerdictStore;

/// The fingerprint and byte size of a module as it would be written.
struct ContentKey {
  llvm::MD5::MD5Result digest;
  uint64_t size = 0;

  bool operator==(const ContentKey &other) const {
    return size == other.size && digest == other.digest;
  }
};

/// Hashes content keys for dense maps and sets.
struct ContentKeyInfo {
  static ContentKey getEmptyKey() { return {{}, ~uint64_t(0)}; }
  static ContentKey getTombstoneKey() { return {{}, ~uint64_t(0) - 1}; }
  static unsigned getHashValue(const ContentKey &key) {
    return static_cast<unsigned>(key.digest.low());
  }
  static bool isEqual(const ContentKey &a, const ContentKey &b) {
    return a == b;
  }
};

/// How candidates are written: MLIR text or MLIR bytecode.
enum class CandidateFormat { Text, Bytecode };

/// Returns the fingerprint of `module` written in `format`, computed by
/// streaming the output through a hash, the way a test case would write it.
ContentKey fingerprint(mlir::ModuleOp module, CandidateFormat format);

/// Returns the fingerprint of a candidate rendered as `bytes`; equal to the
/// module's own when `bytes` is what writing it gives.
ContentKey fingerprintBytes(llvm::StringRef bytes);

/// Returns the key of a verdict on the candidate of key `module` tested
/// under the pass pipeline `pipeline`: the module's size, with a digest of
/// the module's digest and the pipeline's text together. Verdicts on the
/// same bytes under two pipelines never meet, and a run that reduces no
/// pipeline keys verdicts by the module alone.
ContentKey keyUnderPipeline(const ContentKey &module, llvm::StringRef pipeline);

/// A judgement still running, and when its test started.
struct PendingVerdict {
  std::shared_future<Verdict> verdict;
  std::chrono::steady_clock::time_point started;
};

/// Remembers the verdict of every candidate whose script has run, and the
/// judgements still running, so that the same bytes are never judged twice.
class VerdictCache {
public:
  /// Takes every verdict kept in `store`, and writes each new verdict
  /// there as it is recorded. `store` must outlive the cache.
  void attachStore(VerdictStore &store);

  /// Returns the recorded verdict for `key`, counting a hit, or nothing.
  std::optional<bool> lookup(const ContentKey &key);

  /// Records `verdict`, which must be one, for `key`; it is no longer
  /// pending. A test that ran out of time counts for this run only: the
  /// store never gets it.
  void record(const ContentKey &key, const Verdict &verdict);

  /// Remembers that `verdict`, not ready yet, will judge `key`.
  void addPending(const ContentKey &key, PendingVerdict verdict);

  /// Returns the judgement still running for `key`, or nothing.
  std::optional<PendingVerdict> lookupPending(const ContentKey &key) const;

  /// Returns how many lookups found a verdict.
  uint64_t getHits() const { return hits; }

  /// Returns how many of those verdicts came from the store, that is from
  /// an earlier run.
  uint64_t getStoredHits() const { return storedHits; }

private:
  VerdictStore *store = nullptr;
  /// The verdicts taken from the store.
  llvm::DenseSet<ContentKey, ContentKeyInfo> stored;
  uint64_t storedHits = 0;
  llvm::DenseMap<ContentKey, bool, ContentKeyInfo> verdicts;
  llvm::DenseMap<ContentKey, PendingVerdict, ContentKeyInfo> pending;
  uint64_t hits = 0;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_CONTENTHASH_H
