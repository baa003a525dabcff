//===- TestSupport.h - Shared helpers of the unit tests ---------*- C++ -*-===//
//
// A fixture whose context has the hardware stand-in, the test dialects and a
// few upstream dialects loaded, and helpers that parse and print IR snippets.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TEST_UNIT_TESTSUPPORT_H
#define KELVO_TEST_UNIT_TESTSUPPORT_H

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OwningOpRef.h"
#include "llvm/ADT/StringRef.h"

#include "gtest/gtest.h"

#include <string>

namespace kelvo::test {

/// Returns a registry with the dialects that unit tests parse.
mlir::DialectRegistry getTestRegistry();

/// Parses `source` as a module in `context`; fails the test on error.
mlir::OwningOpRef<mlir::ModuleOp> parseModule(mlir::MLIRContext &context,
                                              llvm::StringRef source);

/// Prints `op` with the default printing flags.
std::string print(mlir::Operation *op);

/// Returns the first operation named `name` under `root`, or null.
mlir::Operation *findOp(mlir::Operation *root, llvm::StringRef name);

/// Returns the operation under `root` whose "sym_name" or "inner_sym" equals
/// `label`, or that carries a unit attribute `label`; null when none does.
mlir::Operation *findLabeled(mlir::Operation *root, llvm::StringRef label);

/// A fixture holding a context with the test dialects loaded; unregistered
/// dialects are allowed so that tests can use generic operations.
class IRTest : public ::testing::Test {
protected:
  IRTest();

  mlir::OwningOpRef<mlir::ModuleOp> parse(llvm::StringRef source) {
    return parseModule(context, source);
  }

  mlir::MLIRContext context;
};

} // namespace kelvo::test

#endif // KELVO_TEST_UNIT_TESTSUPPORT_H
