//===- Namespace.h - Names unique within a set ------------------*- C++ -*-===//
//
// A set of names that hands out names unique within it: the requested name
// when it is free, otherwise the name followed by "_" and a number.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_SUPPORT_NAMESPACE_H
#define KELVO_SUPPORT_NAMESPACE_H

#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/ADT/Twine.h"
#include "llvm/Support/raw_ostream.h"

#include <cstddef>

namespace kelvo {

/// A growing set of names. Names compare as exact byte strings. Not safe for
/// concurrent use.
class Namespace {
public:
  /// Returns a name that this namespace did not hold before the call, and
  /// adds it: `name` itself when free, else `name` + "_" + the lowest number
  /// not yet tried for that base. Each base keeps its own counter, so asking
  /// for "X" repeatedly yields "X", "X_0", "X_1", ... in constant time per
  /// request, and numbers found taken are used up. The result points at the
  /// namespace's own copy of the text and stays valid, at the same address,
  /// for the lifetime of the namespace.
  llvm::StringRef newName(const llvm::Twine &name) {
    // Holds the base, then each candidate; a name that arrives in one piece
    // is looked up in place, without being copied here first.
    llvm::SmallString<64> scratch;
    llvm::StringRef requested = name.toStringRef(scratch);
    auto [entry, inserted] = suffixCounters.try_emplace(requested, 0);
    if (inserted)
      return entry->getKey();

    if (scratch.empty())
      name.toVector(scratch);
    // StringMap entries never move, so the base's counter can be updated in
    // place while candidates are inserted.
    size_t &counter = entry->getValue();
    scratch.push_back('_');
    size_t baseLength = scratch.size();
    while (true) {
      scratch.resize(baseLength);
      llvm::raw_svector_ostream(scratch) << counter++;
      auto [candidate, isFree] = suffixCounters.try_emplace(scratch, 0);
      if (isFree)
        return candidate->getKey();
    }
  }

private:
  /// Every name held, each with the next suffix to try for it as a base.
  llvm::StringMap<size_t> suffixCounters;
};

} // namespace kelvo

#endif // KELVO_SUPPORT_NAMESPACE_H
