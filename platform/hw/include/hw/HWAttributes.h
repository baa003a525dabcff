//===- HWAttributes.h - Hardware dialect attributes -------------*- C++ -*-===//

#ifndef KELVO_HW_HWATTRIBUTES_H
#define KELVO_HW_HWATTRIBUTES_H

#include "mlir/IR/Attributes.h"
#include "mlir/IR/BuiltinAttributes.h"

#define GET_ATTRDEF_CLASSES
#include "hw/HWAttributes.h.inc"

#endif // KELVO_HW_HWATTRIBUTES_H
