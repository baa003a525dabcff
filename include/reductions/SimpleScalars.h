//===- SimpleScalars.h - Simplest scalar values -----------------*- C++ -*-===//
//
// The values that the simplifying reductions try in place of an integer or a
// float: 0, 1 and the smallest value of the type's range.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCTIONS_SIMPLESCALARS_H
#define KELVO_REDUCTIONS_SIMPLESCALARS_H

#include "mlir/IR/BuiltinAttributeInterfaces.h"
#include "mlir/IR/Types.h"

#include <cstdint>

namespace kelvo::reductions {

/// The simple values, in the order they are tried; the number doubles as a
/// match id.
enum class SimpleScalar : uint64_t { Zero = 0, One = 1, Minimum = 2 };

/// All simple values, in order.
inline constexpr SimpleScalar simpleScalars[] = {
    SimpleScalar::Zero, SimpleScalar::One, SimpleScalar::Minimum};

/// Returns whether `type` is an integer other than i1, an index or a float.
bool isSimplifiableScalar(mlir::Type type);

/// Returns `kind` of the scalar `type`, or null when `type` is not
/// simplifiable or `kind` repeats a smaller kind there (the minimum of an
/// unsigned integer is its zero). The minimum of a float is its lowest
/// finite value.
mlir::TypedAttr getSimpleScalar(mlir::Type type, SimpleScalar kind);

/// Returns the length of `attr` in the textual IR.
size_t printedSize(mlir::Attribute attr);

} // namespace kelvo::reductions

#endif // KELVO_REDUCTIONS_SIMPLESCALARS_H
