//===- NeededSymbols.h - Symbols a test showed needed -----------*- C++ -*-===//
//
// The reductions that erase top-level symbols ("erase-call-subtree",
// "erase-dead-symbols") work on the same symbols one after the other. When
// a test rejects a candidate of one of them that erased a single symbol, the
// behaviour needs that symbol; the search records it here, and the other
// reduction leaves it out of its matches, so that what else may go is tried
// at once instead of in chunks around it.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_COMMON_NEEDEDSYMBOLS_H
#define KELVO_COMMON_NEEDEDSYMBOLS_H

#include "mlir/IR/BuiltinAttributes.h"
#include "llvm/ADT/DenseSet.h"

namespace kelvo {

/// Top-level symbols, by name, that a test found the behaviour needs: a
/// candidate that erased one of them and nothing else was rejected. A name
/// stands for its symbol across clones and kept changes. The search forgets
/// them when a round starts, since other reductions may have changed what a
/// symbol holds since.
class NeededSymbols {
public:
  /// Records that the behaviour needs the symbol named `name`.
  void insert(mlir::StringAttr name) { names.insert(name); }

  /// Returns whether the behaviour was found to need the symbol `name`.
  bool contains(mlir::StringAttr name) const { return names.contains(name); }

  bool empty() const { return names.empty(); }

  /// Forgets every symbol.
  void clear() { names.clear(); }

private:
  llvm::DenseSet<mlir::StringAttr> names;
};

} // namespace kelvo

#endif // KELVO_COMMON_NEEDEDSYMBOLS_H
