//===- ReductionUtils.h - Helpers for writing reductions --------*- C++ -*-===//
//
// Utilities that reductions share: placeholder names for symbols.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCE_REDUCTIONUTILS_H
#define KELVO_REDUCE_REDUCTIONUTILS_H

#include "support/Namespace.h"
#include "llvm/ADT/StringRef.h"

#include <cstdint>

namespace kelvo::reduce {

//===----------------------------------------------------------------------===//
// MetasyntacticNameGenerator
//===----------------------------------------------------------------------===//

/// Proposes short placeholder names ("Foo", "Bar", "Baz", ...) from a fixed
/// cycle of 48 words, and recognises names it could have produced. One
/// generator is not for concurrent use; `isMetasyntacticName` is.
class MetasyntacticNameGenerator {
public:
  /// The 48 words, in the order they are handed out.
  static const char *const names[48];

  /// Starts the cycle at `firstIndex`; any index of 48 or more starts it at
  /// "Foo".
  explicit MetasyntacticNameGenerator(uint64_t firstIndex = 0)
      : nextNameIndex(firstIndex) {}

  /// Returns the next word of the cycle, a static string, and advances. After
  /// the last word the cycle starts again at "Foo". Allocates nothing.
  const char *getNextName();

  /// Returns the next word of the cycle made unique in `ns` (see
  /// `Namespace::newName`), and advances like `getNextName()`. The text is
  /// owned by `ns`.
  llvm::StringRef getNextName(Namespace &ns);

  /// Returns whether the part of `name` before its first "_" is one of the
  /// words, compared exactly. Safe to call from any number of threads.
  static bool isMetasyntacticName(llvm::StringRef name);

  /// Returns the index of the word that `getNextName()` considers next.
  uint64_t getNextNameIndex() const { return nextNameIndex; }

private:
  uint64_t nextNameIndex;
};

} // namespace kelvo::reduce

#endif // KELVO_REDUCE_REDUCTIONUTILS_H
