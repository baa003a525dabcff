//===- TestDialects.h - Dialects that only tests load -----------*- C++ -*-===//
//
// "firrtl": circuits and modules, to test how passes are nested.
// "ktest": small operations and a type from which tests build the IR shape
// they need.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TEST_TESTDIALECTS_H
#define KELVO_TEST_TESTDIALECTS_H

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/DialectImplementation.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/RegionKindInterface.h"
#include "mlir/IR/SymbolTable.h"

#include "testdialect/FIRRTLTestDialect.h.inc"
#include "testdialect/KTestDialect.h.inc"

#define GET_TYPEDEF_CLASSES
#include "testdialect/KTestTypes.h.inc"

#define GET_OP_CLASSES
#include "testdialect/FIRRTLTestOps.h.inc"
#define GET_OP_CLASSES
#include "testdialect/KTestOps.h.inc"

namespace kelvo::test {
/// Registers the test dialects in `registry`.
void registerTestDialects(mlir::DialectRegistry &registry);
} // namespace kelvo::test

#endif // KELVO_TEST_TESTDIALECTS_H
