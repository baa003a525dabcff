//===- ToyPlugin.cpp - The toy dialect as a dialect plugin ------*- C++ -*-===//
//
// Loaded with `kelvo-reduce --load-dialect-plugin=libToyPlugin.so`, or into
// mlir-opt the same way.
//
//===----------------------------------------------------------------------===//

#include "toy/Toy.h"

#include "mlir/Tools/Plugins/DialectPlugin.h"

extern "C" LLVM_ATTRIBUTE_WEAK mlir::DialectPluginLibraryInfo
mlirGetDialectPluginInfo() {
  return {MLIR_PLUGIN_API_VERSION, "Toy", "0.1",
          [](mlir::DialectRegistry *registry) {
            toy::registerToyDialect(*registry);
          }};
}
