//===- ReductionSupport.cpp - Helpers shared by the tool's reductions -*- C++
//-*-===//

#include "ReductionSupport.h"

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/UB/IR/UBOps.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/Matchers.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/IR/Verifier.h"
#include "reduce/ReductionUtils.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::driver;

// Builds zero and poison constants and answers the questions to ask before an operation's results
// are replaced by them. `hasZeroConstant` decides which types have a zero, and both zero builders
// return null for the rest, so callers either ask first or check the result. Once replacements
// exist, `replaceAndPrune` puts them in place and prunes.
static bool isScalarWithZero(Type type) {
  return isa<IntegerType, IndexType, FloatType>(type);
}

bool kelvo::driver::hasZeroConstant(Type type) {
  if (isScalarWithZero(type))
    return true;
  // A dense zero needs a known element count: `vector<4xi32>` and `tensor<2xf32>` pass, while
  // `tensor<?xf32>` and a memref do not.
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

/// Returns the zero attribute of a type for which `hasZeroConstant` holds.
static TypedAttr zeroAttrOf(Type type) {
  // Shaped types get a splat, so `vector<4xi32>` becomes four zeros from one `i32` zero.
  if (auto shaped = dyn_cast<ShapedType>(type))
    return DenseElementsAttr::get(shaped, zeroOf(shaped.getElementType()));
  return zeroOf(type);
}

Value kelvo::driver::createZeroConstant(OpBuilder &builder, Location loc,
                                        Type type) {
  if (!hasZeroConstant(type))
    return nullptr;
  return arith::ConstantOp::create(builder, loc, type, zeroAttrOf(type));
}

Value kelvo::driver::materializeZero(OpBuilder &builder, Location loc,
                                     Type type, Dialect *dialect) {
  if (!hasZeroConstant(type))
    return nullptr;
  // A null `dialect`, or one that declines to build the constant, leads to the arith constant at
  // the end.
  Operation *constant =
      dialect
          ? dialect->materializeConstant(builder, zeroAttrOf(type), type, loc)
          : nullptr;
  if (constant) {
    // A materializer may accept the attribute yet build something that is
    // no plain constant of the type, or that does not verify.
    ScopedDiagnosticHandler silence(type.getContext(),
                                    [](Diagnostic &) { return success(); });
    if (constant->getNumResults() == 1 &&
        constant->getResult(0).getType() == type && isConstantLike(constant) &&
        succeeded(verify(constant, /*verifyRecursively=*/false)))
      return constant->getResult(0);
    // The builder has already inserted the rejected operation, so it has to go before the fallback
    // adds its own.
    constant->erase();
  }
  return createZeroConstant(builder, loc, type);
}

Value kelvo::driver::createPoison(OpBuilder &builder, Location loc, Type type) {
  return ub::PoisonOp::create(builder, loc, type);
}

bool kelvo::driver::isConstantLike(Operation *op) {
  return op->hasTrait<OpTrait::ConstantLike>() || isa<ub::PoisonOp>(op);
}

// An operation without results has no uses either, so it is turned down here.
bool kelvo::driver::hasReplaceableResults(Operation *op) {
  return !op->hasTrait<OpTrait::IsTerminator>() &&
         !op->hasAttr(SymbolTable::getSymbolAttrName()) && !op->use_empty();
}

// Unused results pass whatever their type: a used `i32` beside an unused memref gives true, and so
// does an operation without results.
bool kelvo::driver::usedResultsHaveZero(Operation *op) {
  return llvm::all_of(op->getResults(), [](OpResult result) {
    return result.use_empty() || hasZeroConstant(result.getType());
  });
}

void kelvo::driver::replaceAndPrune(Operation *op, ValueRange replacements,
                                    Reduction &reduction) {
  // Uses move first, so `op` is already unused when pruning starts from it; `replacements` needs
  // one value per result.
  op->replaceAllUsesWith(replacements);
  reduce::pruneUnusedOps(op, reduction);
}
