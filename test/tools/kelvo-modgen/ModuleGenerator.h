//===- ModuleGenerator.h - Random modules for robustness tests --*- C++ -*-===//
//
// Builds seeded random modules that verify, for tests that feed reductions
// the kind of IR a reducer meets: functions in the func, arith, scf and
// memref dialects, hardware modules of the hw stand-in (graph regions with
// forward references, wires and instances with inner symbols), circuits of
// the test firrtl dialect, operations of unregistered dialects, and
// references to symbols and inner symbols hidden in attributes, arrays,
// dictionaries and types (`!ktest.ref<@sym>`). Regions nest, use-def chains
// run deep and some operations take many operands.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TEST_TOOLS_MODULEGENERATOR_H
#define KELVO_TEST_TOOLS_MODULEGENERATOR_H

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OwningOpRef.h"

#include <cstdint>

namespace kelvo::modgen {

/// What to generate.
struct GeneratorOptions {
  /// The same seed and options give the same module.
  uint64_t seed = 1;
  /// Operations to aim for, the module included. The module holds at least
  /// this many and rarely more than a few dozen beyond.
  uint64_t targetOps = 100;
};

/// Adds the dialects of generated modules to `registry`.
void registerGeneratorDialects(mlir::DialectRegistry &registry);

/// Loads the dialects of generated modules into `context` and allows
/// unregistered ones. `generateModule` needs this first.
void loadGeneratorDialects(mlir::MLIRContext &context);

/// Returns a new module for `options`, built in `context`. The module
/// verifies; the caller owns it.
mlir::OwningOpRef<mlir::ModuleOp>
generateModule(mlir::MLIRContext &context, const GeneratorOptions &options);

} // namespace kelvo::modgen

#endif // KELVO_TEST_TOOLS_MODULEGENERATOR_H
