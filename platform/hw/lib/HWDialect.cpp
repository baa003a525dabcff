//===- HWDialect.cpp - Hardware dialect stand-in ----------------*- C++ -*-===//

#include "hw/HWDialect.h"
#include "hw/HWAttributes.h"
#include "hw/HWOps.h"
#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace kelvo::hw;

#include "hw/HWDialect.cpp.inc"

void HWDialect::initialize() {
  // Attributes go through a helper defined where their storage classes are complete; the operation
  // classes are already complete here through HWOps.h.
  registerAttributes();
  addOperations<
#define GET_OP_LIST
#include "hw/HWOps.cpp.inc"
      >();
}
