//===- Toy.cpp - The toy dialect and its operations -------------*- C++ -*-===//

#include "toy/Toy.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace toy;

#include "toy/ToyOpsDialect.cpp.inc"

void ToyDialect::initialize() {
  addOperations<
#define GET_OP_LIST
#include "toy/ToyOps.cpp.inc"
      >();
}

/// Returns the `toy.yield` that ends the body of `group`, or null.
static YieldOp getYield(GroupOp group) {
  Block &body = group.getBody().front();
  return body.empty() ? YieldOp() : dyn_cast<YieldOp>(body.back());
}

// %a, %b = toy.group { ... toy.yield %x, %y }: the group has one i64 result
// per value its yield names.
ParseResult GroupOp::parse(OpAsmParser &parser, OperationState &result) {
  Region *body = result.addRegion();
  if (parser.parseRegion(*body, /*arguments=*/{}) ||
      parser.parseOptionalAttrDictWithKeyword(result.attributes))
    return failure();
  if (body->empty())
    body->emplaceBlock();
  Block &block = body->front();
  if (auto yield = block.empty() ? YieldOp() : dyn_cast<YieldOp>(block.back()))
    result.addTypes(SmallVector<Type>(yield.getValues().size(),
                                      parser.getBuilder().getI64Type()));
  return success();
}

void GroupOp::print(OpAsmPrinter &printer) {
  printer << ' ';
  printer.printRegion(getBody(), /*printEntryBlockArgs=*/false);
  printer.printOptionalAttrDictWithKeyword((*this)->getAttrs());
}

LogicalResult GroupOp::verify() {
  YieldOp yield = getYield(*this);
  if (!yield)
    return emitOpError("body must end with 'toy.yield'");
  if (yield.getValues().size() != getNumResults())
    return emitOpError("yields ") << yield.getValues().size() << " values for "
                                  << getNumResults() << " results";
  return success();
}

#define GET_OP_CLASSES
#include "toy/ToyOps.cpp.inc"
