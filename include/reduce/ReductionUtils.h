//===- ReductionUtils.h - Helpers for writing reductions --------*- C++ -*-===//
//
// Utilities that reductions share: transitive pruning of unused operations,
// an index of the symbol and inner-symbol references of a module, and
// placeholder names for symbols.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCE_REDUCTIONUTILS_H
#define KELVO_REDUCE_REDUCTIONUTILS_H

#include "hw/HWAttributes.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/Operation.h"
#include "support/Namespace.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringRef.h"

#include <cstdint>
#include <utility>

namespace kelvo {
class Reduction;
} // namespace kelvo

namespace kelvo::reduce {

//===----------------------------------------------------------------------===//
// Operation pruning
//===----------------------------------------------------------------------===//

/// Erases the operations of `worklist` whose results have no uses and that
/// carry no "inner_sym", then, transitively, the producers of their operands
/// that this leaves without uses. The worklist is processed last in, first
/// out and is empty on return; null entries and duplicates are allowed.
///
/// Immediately before it erases an operation, it calls
/// `reduction.opErasedHook` (when set) once with that operation, still whole
/// and in place. Operations nested in its regions go with it unreported; a
/// hook that needs them walks the operation it is given. Entries destroyed
/// together with an enclosing operation are never read again.
void pruneUnusedOps(llvm::SmallVectorImpl<mlir::Operation *> &worklist,
                    Reduction &reduction);

/// Runs `pruneUnusedOps` on a worklist that holds `op` alone. Erases nothing
/// when `op` has a used result or an "inner_sym".
void pruneUnusedOps(mlir::Operation *op, Reduction &reduction);

//===----------------------------------------------------------------------===//
// InnerSymbolUses
//===----------------------------------------------------------------------===//

/// An index of the references held in one operation tree: flat symbol
/// references by their name, and inner references (`hw::InnerRefAttr`) by
/// (module, inner symbol) and by module alone. References are found in the
/// attribute dictionaries of the operations and in the types of their results
/// and block arguments, at any depth of nesting. A symbol reference with
/// nested parts is recorded under its nested parts only, not its root.
///
/// The index holds attribute handles, never operations, so erasing
/// operations leaves it valid: it keeps describing the IR as it was when it
/// was built. It is never updated; rebuild it and move-assign it over the old
/// one when the IR has changed. Names are compared by identity, so an index
/// answers only for names of the context its IR lives in.
class InnerSymbolUses {
public:
  /// Builds an empty index: every query answers false.
  InnerSymbolUses() = default;

  /// Indexes the tree under `root`, `root` included, in one walk.
  explicit InnerSymbolUses(mlir::Operation *root);

  /// Takes over the sets of `other`, which is left empty.
  InnerSymbolUses &operator=(InnerSymbolUses &&other) = default;

  /// Returns whether an inner reference points at `op`. An operation with a
  /// symbol name counts when some inner reference names it as its module;
  /// otherwise the inner symbol of `op` counts when it is referenced inside
  /// the nearest enclosing operation that has a symbol name, and only there.
  bool hasInnerRef(mlir::Operation *op) const;

  /// Returns whether some inner reference names `moduleName` as its module.
  bool hasInnerRef(mlir::StringAttr moduleName) const;

  /// Returns whether an inner reference names `innerName` inside
  /// `moduleName`.
  bool hasInnerRef(mlir::StringAttr moduleName,
                   mlir::StringAttr innerName) const;

  /// Returns whether the inner reference `ref` occurs in the indexed tree.
  bool hasInnerRef(hw::InnerRefAttr ref) const;

  /// Returns whether `op` has a symbol name ("sym_name", a string) that a
  /// flat symbol reference names. False for an operation without one.
  bool hasSymbolRef(mlir::Operation *op) const;

  /// Returns whether a flat symbol reference names `symbolName`.
  bool hasSymbolRef(mlir::StringAttr symbolName) const;

  /// Returns whether anything refers to `op`, as `hasInnerRef(op)` or
  /// `hasSymbolRef(op)`.
  bool hasRef(mlir::Operation *op) const;

  /// Returns whether `symbolName` is the module of an inner reference or the
  /// name of a flat symbol reference.
  bool hasRef(mlir::StringAttr symbolName) const;

private:
  /// Records every reference that walking `attr` or `type` reaches.
  void walkReferences(mlir::Attribute attr);
  void walkReferences(mlir::Type type);

  /// Records the references that `attr`, one reached by the walk, stands for.
  void addReference(mlir::Attribute attr);

  /// (module, inner symbol) of every inner reference.
  llvm::DenseSet<std::pair<mlir::StringAttr, mlir::StringAttr>>
      referencedInnerSymbols;
  /// The module of every inner reference.
  llvm::DenseSet<mlir::StringAttr> innerRefTargetModules;
  /// The name of every flat symbol reference.
  llvm::DenseSet<mlir::StringAttr> referencedSymbols;
};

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
