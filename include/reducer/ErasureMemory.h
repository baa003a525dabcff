//===- ErasureMemory.h - Erasures a rejected one rules out ------*- C++ -*-===//
//
// A reduction that only erases top-level symbols (a call and its subtree,
// say) makes candidates that differ in which symbols go. Erasing more of a
// design rarely brings a lost behaviour back, so a candidate that erases
// every symbol that a rejected candidate erased, and more, is taken as
// rejected without a test, in the same search and in later rounds. On a
// hierarchy this spares the tests of each ancestor of a site that turned
// out to be needed.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_ERASUREMEMORY_H
#define KELVO_REDUCER_ERASUREMEMORY_H

#include "mlir/IR/BuiltinOps.h"
#include "llvm/ADT/DenseSet.h"

#include <memory>
#include <vector>

namespace kelvo::reducer {

/// The names of top-level symbols that a candidate erased.
using SymbolNameSet = llvm::DenseSet<mlir::StringAttr>;
using SharedSymbolNames = std::shared_ptr<const SymbolNameSet>;

/// The erasures that the tests of one such reduction rejected, along one
/// path of verdicts. A symbol's name stands for it across keeps and rounds.
struct ErasureMemory {
  /// Per rejected candidate, the top-level symbols it erased from its base.
  std::vector<SharedSymbolNames> rejected;
  /// The top-level symbols that the reduction's own keeps erased.
  SharedSymbolNames kept = std::make_shared<SymbolNameSet>();

  /// Returns the names of the symbols directly in `module`.
  static SymbolNameSet topLevelSymbols(mlir::ModuleOp module);

  /// Returns the top-level symbols of `base` not in `remaining`, those of a
  /// candidate built on it.
  static SharedSymbolNames erasedFrom(mlir::ModuleOp base,
                                      const SymbolNameSet &remaining);

  /// Returns whether a candidate whose top-level symbols are `remaining`
  /// lacks every symbol that a rejected candidate erased.
  bool rulesOut(const SymbolNameSet &remaining) const;

  /// Records that a test rejected the candidate that erased `erased`; the
  /// rejections it implies go.
  void reject(SharedSymbolNames erased);

  /// Records that the reduction kept the candidate that erased `erased`.
  void keep(const SymbolNameSet &erased);

  /// Forgets the rejections that name a symbol that another reduction has
  /// taken from `base` since: without it, what the rejection says is
  /// unknown (the symbol may live on inlined into its caller, say).
  void forgetWhatOthersChanged(mlir::ModuleOp base);
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_ERASUREMEMORY_H
