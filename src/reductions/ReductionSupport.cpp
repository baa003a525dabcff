//===- ReductionSupport.cpp - Helpers shared by the tool's reductions -----===//

#include "reductions/ReductionSupport.h"

#include "common/Terminators.h"
#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/Linalg/IR/Linalg.h"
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
using namespace kelvo::reductions;

/// Returns whether "arith.constant" can hold a zero of `type`: it takes
/// signless integers only.
static bool isScalarWithZero(Type type) {
  return type.isSignlessIntOrIndexOrFloat();
}

bool kelvo::reductions::hasZeroConstant(Type type) {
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

TypedAttr kelvo::reductions::getZeroAttr(Type type) {
  if (!hasZeroConstant(type))
    return nullptr;
  if (auto shaped = dyn_cast<ShapedType>(type))
    return DenseElementsAttr::get(shaped, zeroOf(shaped.getElementType()));
  return zeroOf(type);
}

Value kelvo::reductions::createZeroConstant(OpBuilder &builder, Location loc,
                                            Type type) {
  if (!hasZeroConstant(type))
    return nullptr;
  return arith::ConstantOp::create(builder, loc, type, getZeroAttr(type));
}

Value kelvo::reductions::materializeZero(OpBuilder &builder, Location loc,
                                         Type type, Dialect *dialect) {
  if (!hasZeroConstant(type))
    return nullptr;
  Operation *constant =
      dialect
          ? dialect->materializeConstant(builder, getZeroAttr(type), type, loc)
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
    constant->erase();
  }
  return createZeroConstant(builder, loc, type);
}

/// Returns the constant of `type` with `value` among the constant-like
/// operations that open `block`, or null.
static Value findLeadingConstant(Block *block, Attribute value, Type type) {
  for (Operation &op : *block) {
    if (!isConstantLike(&op))
      return nullptr;
    Attribute folded;
    if (op.getNumResults() == 1 && op.getResult(0).getType() == type &&
        matchPattern(op.getResult(0), m_Constant(&folded)) && folded == value)
      return op.getResult(0);
  }
  return nullptr;
}

Value kelvo::reductions::getOrBuildConstant(
    Operation *op, Attribute value, Type type,
    llvm::function_ref<Value(OpBuilder &)> build) {
  // The start of a region's entry block dominates everything in the region,
  // and values of enclosing regions are visible inside until isolation cuts
  // them off. Another block's start need not dominate, and may have to hold
  // a particular operation first (an unwind destination's landing pad).
  Block *block = &op->getParentRegion()->front();
  while (true) {
    if (Value found = findLeadingConstant(block, value, type))
      return found;
    Operation *parent = block->getParentOp();
    if (!parent || parent->mightHaveTrait<OpTrait::IsIsolatedFromAbove>() ||
        !parent->getParentRegion())
      break;
    block = &parent->getParentRegion()->front();
  }
  OpBuilder builder = OpBuilder::atBlockBegin(block);
  return build(builder);
}

Value kelvo::reductions::createPoison(OpBuilder &builder, Location loc,
                                      Type type) {
  return ub::PoisonOp::create(builder, loc, type);
}

bool kelvo::reductions::isBlockTerminator(Operation *op) {
  return mayTerminateBlock(op);
}

bool kelvo::reductions::isReferencedWithin(
    Operation *op, const reduce::InnerSymbolUses &uses) {
  return op
      ->walk([&](Operation *nested) {
        return uses.hasRef(nested) ? WalkResult::interrupt()
                                   : WalkResult::advance();
      })
      .wasInterrupted();
}

bool kelvo::reductions::isConstantLike(Operation *op) {
  return op->hasTrait<OpTrait::ConstantLike>() || isa<ub::PoisonOp>(op);
}

bool kelvo::reductions::isInFixedBody(Operation *op) {
  // Of the structured linalg operations only these print their bodies;
  // every named one rebuilds its body from its name.
  Operation *parent = op->getParentOp();
  return parent && isa<linalg::LinalgOp>(parent) &&
         !isa<linalg::GenericOp, linalg::MapOp, linalg::ReduceOp>(parent);
}

bool kelvo::reductions::hasReplaceableResults(Operation *op) {
  return !op->hasTrait<OpTrait::IsTerminator>() && !isBlockTerminator(op) &&
         !op->hasAttr(SymbolTable::getSymbolAttrName()) && !op->use_empty() &&
         !isInFixedBody(op);
}

bool kelvo::reductions::usedResultsHaveZero(Operation *op) {
  return llvm::all_of(op->getResults(), [](OpResult result) {
    return result.use_empty() || hasZeroConstant(result.getType());
  });
}

void kelvo::reductions::replaceAndPrune(Operation *op, ValueRange replacements,
                                        Reduction &reduction) {
  op->replaceAllUsesWith(replacements);
  reduce::pruneUnusedOps(op, reduction);
}
