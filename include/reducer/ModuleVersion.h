//===- ModuleVersion.h - A module and its written bytes ---------*- C++ -*-===//
//
// The search works on versions of one module: the input, the candidates
// built from it, the best one so far. A version is its IR, the bytes it is
// written as (its candidate file, the output) and their fingerprint, which
// names it: the IR and the bytes may be dropped to bound memory while the
// fingerprint stays, and a candidate whose IR was dropped is built again
// where it is kept.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_MODULEVERSION_H
#define KELVO_REDUCER_MODULEVERSION_H

#include "reducer/ContentHash.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/OwningOpRef.h"

#include <optional>
#include <string>

namespace kelvo::reducer {

/// A version seen from elsewhere: its IR, not owned and possibly gone, and
/// its fingerprint, which tells it from another module allocated at the same
/// address.
struct VersionRef {
  /// The IR, which may be gone.
  mlir::ModuleOp module;
  ContentKey key;

  /// Returns whether both are the IR at the same address of one fingerprint.
  bool operator==(const VersionRef &other) const {
    return module == other.module && key == other.key;
  }
};

/// A version of the module under reduction, which owns its IR and bytes.
class ModuleVersion {
public:
  ModuleVersion() = default;
  /// Takes `module`; `verified` tells whether it verified, which lets it be
  /// erased on the context's threads.
  ModuleVersion(mlir::OwningOpRef<mlir::ModuleOp> module, bool verified)
      : module(std::move(module)), verified(verified) {}
  /// Stands for the version of fingerprint `key` whose IR and bytes are held
  /// elsewhere, as one whose IR and bytes were dropped.
  explicit ModuleVersion(const ContentKey &key) : key(key) {}
  /// Takes what `other` holds, leaving it empty.
  ModuleVersion(ModuleVersion &&other) { *this = std::move(other); }
  /// Drops what this holds, then takes what `other` holds, leaving it empty.
  ModuleVersion &operator=(ModuleVersion &&other);
  /// Frees what it holds, as `drop` does.
  ~ModuleVersion() { drop(); }

  /// Returns the IR, or null once it was dropped.
  mlir::ModuleOp getModule() const { return module ? *module : nullptr; }
  /// Returns whether it holds the IR.
  bool holdsModule() const { return bool(module); }
  /// Whether the IR verified; the caller that verified it sets it.
  bool isVerified() const { return verified; }
  void setVerified(bool value) { verified = value; }

  /// Returns the fingerprint, which stays when the IR and the bytes go.
  const ContentKey &getKey() const { return key; }
  /// Returns whether it holds the bytes that the IR is written as.
  bool hasBytes() const { return bytes.has_value(); }
  /// Returns the bytes; `hasBytes` must hold.
  const std::string &getBytes() const { return *bytes; }
  /// Replaces the IR by `rebuilt`, the same version built again, which
  /// `verified` or not; the bytes and the fingerprint stay.
  void setModule(mlir::OwningOpRef<mlir::ModuleOp> rebuilt, bool verified);
  /// Gives the IR away, keeping the bytes and the fingerprint, which name
  /// the version still; whether it verified stays too.
  mlir::OwningOpRef<mlir::ModuleOp> takeModule() { return std::move(module); }
  /// Sets the bytes that the IR is written as, and their fingerprint.
  void setBytes(std::string written, const ContentKey &writtenKey);

  /// Returns the version as seen from elsewhere.
  VersionRef getRef() const { return {getModule(), key}; }

  /// Writes the IR, which must have verified, into the bytes in `format`
  /// and fingerprints them, text by top-level operation where
  /// `byTopLevelOp` allows (see `renderModule`); fails, changing nothing,
  /// when the bytecode writer does.
  mlir::LogicalResult render(CandidateFormat format, bool byTopLevelOp = false);

  /// Frees the IR, on the context's threads where it verified, and the
  /// bytes; the fingerprint stays.
  void drop();

private:
  mlir::OwningOpRef<mlir::ModuleOp> module;
  std::optional<std::string> bytes;
  ContentKey key;
  bool verified = false;
};

/// Returns the number of operations in `module`, the module included.
uint64_t countOperations(mlir::ModuleOp module);

/// Returns whether some operation under `root` uses a value defined by
/// itself or by an operation after it in the same block, as graph regions
/// allow. Every cycle of uses has such a use.
bool hasBackwardUse(mlir::Operation *root);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_MODULEVERSION_H
