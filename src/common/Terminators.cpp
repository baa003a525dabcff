//===- Terminators.cpp - Operations that may end their block ----*- C++ -*-===//

#include "common/Terminators.h"

#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/Operation.h"

using namespace mlir;

// Accepts only the last operation of a block: a registered one needs the terminator trait, while
// an unregistered one passes unless its registered parent has the NoTerminator trait.
bool kelvo::mayTerminateBlock(Operation *op) {
  Block *block = op->getBlock();
  if (!block || &block->back() != op)
    return false;
  if (op->hasTrait<OpTrait::IsTerminator>())
    return true;
  if (op->isRegistered())
    return false;
  Operation *parent = op->getParentOp();
  return !parent || !parent->isRegistered() ||
         !parent->hasTrait<OpTrait::NoTerminator>();
}
