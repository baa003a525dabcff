//===- kelvo-bench-opt.cpp - mlir-opt with the hw dialect -------*- C++ -*-===//
//
// The upstream dialects, extensions and passes, plus the hardware dialect:
// what a hardware project's own `-opt` tool offers, so that interestingness
// scripts can parse, verify and transform netlists built on `hw`.
//
//===----------------------------------------------------------------------===//

#include "hw/HWDialect.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/InitAllDialects.h"
#include "mlir/InitAllExtensions.h"
#include "mlir/InitAllPasses.h"
#include "mlir/Tools/mlir-opt/MlirOptMain.h"

int main(int argc, char **argv) {
  mlir::registerAllPasses();
  mlir::DialectRegistry registry;
  mlir::registerAllDialects(registry);
  mlir::registerAllExtensions(registry);
  registry.insert<kelvo::hw::HWDialect>();
  return mlir::asMainReturnCode(mlir::MlirOptMain(
      argc, argv, "kelvo-bench-opt: mlir-opt with the hardware dialect\n",
      registry));
}
