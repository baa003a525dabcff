//===- SameIR.h - Whether two operations hold the same IR -------*- C++ -*-===//
//
// A module-wide rewrite, a pass say, often leaves its clone as it was. Its
// candidate is then the module it was built on and can only be rejected;
// finding that by walking both is much cheaper than printing the clone.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_SAMEIR_H
#define KELVO_REDUCER_SAMEIR_H

#include "mlir/IR/Operation.h"

namespace kelvo::reducer {

/// Returns whether `lhs` and `rhs` hold the same IR: operations of the same
/// names, attributes, properties, locations and result types, with
/// corresponding operands and successors, in blocks with the same argument
/// types and locations, in the same order, region by region. Such
/// operations print alike; ones that print alike may still differ here.
bool isSameIR(mlir::Operation *lhs, mlir::Operation *rhs);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_SAMEIR_H
