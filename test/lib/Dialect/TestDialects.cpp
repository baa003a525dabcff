//===- TestDialects.cpp - Dialects that only tests load ---------*- C++ -*-===//

#include "testdialect/TestDialects.h"
#include "mlir/IR/OpImplementation.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;

/// Parses an optional visibility keyword before a symbol name.
static ParseResult parseSymVisibility(OpAsmParser &parser,
                                      StringAttr &visibility) {
  std::string keyword;
  // The optional parse fails without an error when neither a keyword nor a string comes next, so
  // `visibility` stays null and parsing goes on.
  if (succeeded(parser.parseOptionalKeywordOrString(&keyword)))
    visibility = parser.getBuilder().getStringAttr(keyword);
  return success();
}

static void printSymVisibility(OpAsmPrinter &printer, Operation *,
                               StringAttr visibility) {
  // A null attribute prints nothing, which the parser above reads back as null.
  if (visibility)
    printer << visibility.getValue();
}

#include "testdialect/FIRRTLTestDialect.cpp.inc"
#include "testdialect/KTestDialect.cpp.inc"

#define GET_TYPEDEF_CLASSES
#include "testdialect/KTestTypes.cpp.inc"

#define GET_OP_CLASSES
#include "testdialect/FIRRTLTestOps.cpp.inc"
#define GET_OP_CLASSES
#include "testdialect/KTestOps.cpp.inc"

void kelvo::test::firrtl::FIRRTLTestDialect::initialize() {
  // The included list expands to the operation classes, separated by commas, so it has to sit
  // inside the template argument list.
  addOperations<
#define GET_OP_LIST
#include "testdialect/FIRRTLTestOps.cpp.inc"
      >();
}

void kelvo::test::ktest::KTestDialect::initialize() {
  addTypes<
#define GET_TYPEDEF_LIST
#include "testdialect/KTestTypes.cpp.inc"
      >();
  addOperations<
#define GET_OP_LIST
#include "testdialect/KTestOps.cpp.inc"
      >();
}

void kelvo::test::registerTestDialects(DialectRegistry &registry) {
  // Inserting only records how to build each dialect; a context constructs it when the dialect is
  // loaded.
  registry.insert<firrtl::FIRRTLTestDialect, ktest::KTestDialect>();
}
