//===- TestSupport.cpp - Shared helpers of the unit tests -------*- C++ -*-===//

#include "TestSupport.h"

#include "hw/HWDialect.h"
#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/Dialect/SCF/IR/SCF.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Parser/Parser.h"
#include "testdialect/TestDialects.h"
#include "llvm/Support/raw_ostream.h"

using namespace mlir;

DialectRegistry kelvo::test::getTestRegistry() {
  DialectRegistry registry;
  registry.insert<arith::ArithDialect, func::FuncDialect, scf::SCFDialect,
                  hw::HWDialect>();
  registerTestDialects(registry);
  return registry;
}

OwningOpRef<ModuleOp> kelvo::test::parseModule(MLIRContext &context,
                                               StringRef source) {
  OwningOpRef<ModuleOp> module = parseSourceString<ModuleOp>(source, &context);
  EXPECT_TRUE(module) << "cannot parse:\n" << source.str();
  return module;
}

std::string kelvo::test::print(Operation *op) {
  std::string text;
  llvm::raw_string_ostream os(text);
  op->print(os);
  return text;
}

Operation *kelvo::test::findOp(Operation *root, StringRef name) {
  Operation *found = nullptr;
  root->walk([&](Operation *op) {
    if (op->getName().getStringRef() != name)
      return WalkResult::advance();
    found = op;
    return WalkResult::interrupt();
  });
  return found;
}

Operation *kelvo::test::findLabeled(Operation *root, StringRef label) {
  Operation *found = nullptr;
  root->walk([&](Operation *op) {
    auto matches = [&](StringRef attrName) {
      auto value = dyn_cast_or_null<StringAttr>(op->getAttr(attrName));
      return value && value.getValue() == label;
    };
    if (!matches(SymbolTable::getSymbolAttrName()) && !matches("inner_sym") &&
        !op->hasAttr(label))
      return WalkResult::advance();
    found = op;
    return WalkResult::interrupt();
  });
  return found;
}

kelvo::test::IRTest::IRTest() : context(getTestRegistry()) {
  context.allowUnregisteredDialects();
  context.loadAllAvailableDialects();
}
