//===- EraseInstance.cpp - Erase hardware instances -------------*- C++ -*-===//

#include "EraseInstance.h"

#include "hw/HWOps.h"
#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/UB/IR/UBOps.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinTypes.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::hw;

/// Builds a stand-in for a value of `type`: a zero constant where arith has
/// one, poison otherwise.
static Value createStandIn(OpBuilder &builder, Location loc, Type type) {
  // arith's constants are signless; a signed or unsigned port gets poison.
  if (type.isSignlessIntOrIndex())
    return arith::ConstantOp::create(builder, loc, type,
                                     builder.getIntegerAttr(type, 0));
  if (auto floatType = dyn_cast<FloatType>(type))
    return arith::ConstantOp::create(builder, loc, floatType,
                                     builder.getFloatAttr(floatType, 0.0));
  return ub::PoisonOp::create(builder, loc, type);
}

void EraseInstanceReduction::beforeReduction(ModuleOp module) {
  useIndex = reduce::InnerSymbolUses(module.getOperation());
  // Dialects cannot be loaded safely while a rewrite runs, so the ones the
  // stand-in constants need are loaded here.
  MLIRContext *context = module.getContext();
  context->getOrLoadDialect<arith::ArithDialect>();
  context->getOrLoadDialect<ub::UBDialect>();
}

uint64_t EraseInstanceReduction::match(Operation *op) {
  return isa<InstanceOp>(op) && !useIndex.hasInnerRef(op) ? 1 : 0;
}

LogicalResult EraseInstanceReduction::rewrite(Operation *op) {
  auto instance = dyn_cast<InstanceOp>(op);
  if (!instance)
    return success();

  OpBuilder builder(instance);
  for (OpResult result : instance->getResults()) {
    // A use by the instance itself, possible in a graph region, goes with it.
    if (llvm::all_of(result.getUsers(),
                     [&](Operation *user) { return user == op; }))
      continue;
    Value standIn = createStandIn(builder, instance.getLoc(), result.getType());
    result.replaceUsesWithIf(
        standIn, [&](OpOperand &use) { return use.getOwner() != op; });
  }

  SmallVector<Operation *> producers;
  for (Value input : instance.getInputs())
    if (Operation *producer = input.getDefiningOp(); producer != op)
      producers.push_back(producer);
  op->dropAllReferences();
  op->erase();
  reduce::pruneUnusedOps(producers, *this);
  return success();
}
