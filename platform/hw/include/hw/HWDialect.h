//===- HWDialect.h - Hardware dialect stand-in ------------------*- C++ -*-===//
//
// Stand-in for the project's hardware dialect.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_HW_HWDIALECT_H
#define KELVO_HW_HWDIALECT_H

#include "mlir/IR/Dialect.h"

#include "hw/HWDialect.h.inc"

#endif // KELVO_HW_HWDIALECT_H
