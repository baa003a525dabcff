//===- HWOps.cpp - Hardware dialect operations ------------------*- C++ -*-===//

#include "hw/HWOps.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/Interfaces/FunctionImplementation.h"

using namespace mlir;
using namespace kelvo::hw;

//===----------------------------------------------------------------------===//
// HWModuleOp
//===----------------------------------------------------------------------===//

void HWModuleOp::build(OpBuilder &builder, OperationState &state,
                       StringRef name, FunctionType type) {
  state.addAttribute(SymbolTable::getSymbolAttrName(),
                     builder.getStringAttr(name));
  state.addAttribute(getFunctionTypeAttrName(state.name), TypeAttr::get(type));
  Region *body = state.addRegion();
  // The region owns the block once it is pushed. The block starts without operations, so the
  // caller still has to fill it.
  Block *block = new Block();
  body->push_back(block);
  // One argument per input, in order: for (i1, i8) -> i4 the block gets an i1 and an i8, while the
  // i4 appears only in the function type.
  for (Type input : type.getInputs())
    block->addArgument(input, state.location);
}

ParseResult HWModuleOp::parse(OpAsmParser &parser, OperationState &result) {
  // Variadic signatures are refused below, so the flag and the error string go unused.
  auto buildFuncType =
      [](Builder &builder, ArrayRef<Type> argTypes, ArrayRef<Type> results,
         function_interface_impl::VariadicFlag,
         std::string &) { return builder.getFunctionType(argTypes, results); };
  return function_interface_impl::parseFunctionOp(
      parser, result, /*allowVariadic=*/false,
      getFunctionTypeAttrName(result.name), buildFuncType,
      getArgAttrsAttrName(result.name), getResAttrsAttrName(result.name));
}

void HWModuleOp::print(OpAsmPrinter &printer) {
  function_interface_impl::printFunctionOp(
      printer, *this, /*isVariadic=*/false, getFunctionTypeAttrName(),
      getArgAttrsAttrName(), getResAttrsAttrName());
}

LogicalResult HWModuleOp::verify() {
  // The shared function parser accepts a signature with no body and leaves the region empty, so
  // such declarations are rejected here.
  if (getBody().empty())
    return emitOpError("requires a body");
  return success();
}

// Graph regions drop the dominance requirement within a block, so an operation may use a value
// defined further down and values may form cycles.
RegionKind HWModuleOp::getRegionKind(unsigned) { return RegionKind::Graph; }

//===----------------------------------------------------------------------===//
// OutputOp
//===----------------------------------------------------------------------===//

LogicalResult OutputOp::verify() {
  auto module = (*this)->getParentOfType<HWModuleOp>();
  ArrayRef<Type> expected = module.getResultTypes();
  // Count and order matter too: for results (i1, i8), operands of types (i8, i1) or a lone i1 both
  // fail.
  if (getOutputs().getTypes() != TypeRange(expected))
    return emitOpError("operand types must match the output ports of @")
           << module.getSymName();
  return success();
}

//===----------------------------------------------------------------------===//
// InstanceOp
//===----------------------------------------------------------------------===//

LogicalResult
InstanceOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  // The lookup yields null both for an unknown name and for a symbol of another operation kind, so
  // one check covers both. The collection caches the symbol tables it builds for later lookups.
  auto module = symbolTable.lookupNearestSymbolFrom<HWModuleOp>(
      *this, getModuleNameAttr());
  if (!module)
    return emitOpError("refers to @")
           << getModuleName() << ", which is not a hw.module";
  if (getInputs().getTypes() != TypeRange(module.getArgumentTypes()) ||
      getResultTypes() != TypeRange(module.getResultTypes()))
    return emitOpError("port types do not match @") << getModuleName();
  return success();
}

#define GET_OP_CLASSES
#include "hw/HWOps.cpp.inc"
