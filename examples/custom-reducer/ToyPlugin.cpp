//===- ToyPlugin.cpp - The toy dialect and passes as plugins ----*- C++ -*-===//
//
// The toy dialect and its passes in one plugin library, loaded with
// `kelvo-reduce --load-dialect-plugin=libToyPlugin.so` (the dialect and its
// reductions) and `--load-pass-plugin=libToyPlugin.so` (its passes), or into
// mlir-opt the same way.
//
//===----------------------------------------------------------------------===//

#include "toy/Toy.h"

#include "mlir/Tools/Plugins/DialectPlugin.h"
#include "mlir/Tools/Plugins/PassPlugin.h"

extern "C" LLVM_ATTRIBUTE_WEAK mlir::DialectPluginLibraryInfo
mlirGetDialectPluginInfo() {
  return {MLIR_PLUGIN_API_VERSION, "Toy", "0.1",
          [](mlir::DialectRegistry *registry) {
            toy::registerToyDialect(*registry);
          }};
}

extern "C" LLVM_ATTRIBUTE_WEAK mlir::PassPluginLibraryInfo
mlirGetPassPluginInfo() {
  return {MLIR_PLUGIN_API_VERSION, "ToyPasses", "0.1",
          [] { toy::registerToyPasses(); }};
}
