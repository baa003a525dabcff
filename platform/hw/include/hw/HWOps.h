//===- HWOps.h - Hardware dialect operations --------------------*- C++ -*-===//

#ifndef KELVO_HW_HWOPS_H
#define KELVO_HW_HWOPS_H

#include "hw/HWAttributes.h"
#include "hw/HWDialect.h"
#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/RegionKindInterface.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/CallInterfaces.h"
#include "mlir/Interfaces/ControlFlowInterfaces.h"
#include "mlir/Interfaces/FunctionInterfaces.h"
#include "mlir/Interfaces/InferTypeOpInterface.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#define GET_OP_CLASSES
#include "hw/HWOps.h.inc"

#endif // KELVO_HW_HWOPS_H
