//===- HWReductions.h - Reductions of the hardware dialect ------*- C++ -*-===//
//
// The reductions that the hardware dialect contributes to a reducer: they
// erase instances, remove ports that nothing uses and drop inner symbols that
// nothing names. They reach the reducer through a
// `kelvo::ReducePatternProvider` attached to the dialect, so any driver that
// asks the loaded dialects for their reductions finds them.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_HW_HWREDUCTIONS_H
#define KELVO_HW_HWREDUCTIONS_H

#include "mlir/IR/DialectRegistry.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/StringRef.h"

#include <cstdint>

namespace kelvo::hw {

/// Attaches the dialect's `ReducePatternProvider` to the hardware dialect in
/// every context that `registry` is given to, when that context loads the
/// dialect (or at once, for one that has loaded it already). Registering twice
/// attaches the provider once.
void registerReducePatternProvider(mlir::DialectRegistry &registry);

/// What a listing tells about one of the dialect's reductions.
struct ReducePatternDescription {
  /// The reduction's `getName()`.
  llvm::StringLiteral name;
  /// The benefit the provider adds the reduction with.
  uint32_t benefit;
  /// One line on what the reduction removes.
  llvm::StringLiteral description;
};

/// Returns the reductions the provider contributes, in the order it appends
/// them. The table is static and never changes.
llvm::ArrayRef<ReducePatternDescription> getReducePatternDescriptions();

} // namespace kelvo::hw

#endif // KELVO_HW_HWREDUCTIONS_H
