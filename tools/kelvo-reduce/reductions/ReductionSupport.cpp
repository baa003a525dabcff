//===- ReductionSupport.cpp - Helpers shared by the tool's reductions -*- C++
//-*-===//

#include "ReductionSupport.h"

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/UB/IR/UBOps.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Matchers.h"
#include "reduce/ReductionUtils.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::driver;

static bool isScalarWithZero(Type type) {
  return isa<IntegerType, IndexType, FloatType>(type);
}

bool kelvo::driver::hasZeroConstant(Type type) {
  if (isScalarWithZero(type))
    return true;
  auto shaped = dyn_cast<ShapedType>(type);
  return shaped && isa<VectorType, RankedTensorType>(type) &&
         shaped.hasStaticShape() && isScalarWithZero(shaped.getElementType());
}

/// Returns the zero attribute of a scalar type.
static TypedAttr zeroOf(Type type) {
  if (auto floatType = dyn_cast<FloatType>(type))
    return FloatAttr::get(floatType, 0.0);
  return IntegerAttr::get(type, 0);
}

Value kelvo::driver::createZeroConstant(OpBuilder &builder, Location loc,
                                        Type type) {
  if (!hasZeroConstant(type))
    return nullptr;
  TypedAttr value;
  if (auto shaped = dyn_cast<ShapedType>(type))
    value = DenseElementsAttr::get(shaped, zeroOf(shaped.getElementType()));
  else
    value = zeroOf(type);
  return arith::ConstantOp::create(builder, loc, type, value);
}

Value kelvo::driver::createPoison(OpBuilder &builder, Location loc, Type type) {
  return ub::PoisonOp::create(builder, loc, type);
}

bool kelvo::driver::isConstantLike(Operation *op) {
  return op->hasTrait<OpTrait::ConstantLike>() || isa<ub::PoisonOp>(op);
}

void kelvo::driver::replaceAndPrune(Operation *op, ValueRange replacements,
                                    Reduction &reduction) {
  op->replaceAllUsesWith(replacements);
  reduce::pruneUnusedOps(op, reduction);
}
