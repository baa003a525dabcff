//===- InnerSymbolTable.h - Inner symbols of operations ---------*- C++ -*-===//
//
// Inner symbols name operations inside a module, so that inner references
// (`#hw.innerNameRef<@Module::@name>`) can point at them from anywhere.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_HW_INNERSYMBOLTABLE_H
#define KELVO_HW_INNERSYMBOLTABLE_H

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/Operation.h"

namespace kelvo::hw {

/// Queries about the inner symbols that operations carry.
class InnerSymbolTable {
public:
  /// The attribute name under which an operation keeps its inner symbol.
  static constexpr llvm::StringLiteral kInnerSymAttrName = "inner_sym";

  /// Returns the inner symbol of `op`: its "inner_sym" attribute when that is
  /// a string attribute, or null. An inherent "inner_sym" of an operation
  /// that keeps properties decides on its own; otherwise the attribute
  /// dictionary is consulted.
  static mlir::StringAttr getInnerSymbol(mlir::Operation *op);
};

} // namespace kelvo::hw

#endif // KELVO_HW_INNERSYMBOLTABLE_H
