//===- HWAttributes.cpp - Hardware dialect attributes -----------*- C++ -*-===//

#include "hw/HWAttributes.h"
#include "hw/HWAttributes.h"
#include "hw/HWDialect.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace kelvo::hw;

#define GET_ATTRDEF_CLASSES
#include "hw/HWAttributes.cpp.inc"

// Registration sits in this file because addAttributes needs the complete storage classes, which
// the generated definitions included above provide.
void HWDialect::registerAttributes() {
  addAttributes<
#define GET_ATTRDEF_LIST
#include "hw/HWAttributes.cpp.inc"
      >();
}

/// Parses `<@Module::@name>`.
Attribute InnerRefAttr::parse(AsmParser &parser, Type) {
  SymbolRefAttr ref;
  llvm::SMLoc loc = parser.getCurrentLocation();
  if (parser.parseLess() || parser.parseAttribute(ref) || parser.parseGreater())
    return {};
  // Exactly one nested part is accepted: @M alone has none and @A::@B::@C has two, so both are
  // reported at the opening bracket.
  if (ref.getNestedReferences().size() != 1) {
    parser.emitError(loc, "expected a reference of the form @Module::@name");
    return {};
  }
  return InnerRefAttr::get(ref.getRootReference(), ref.getLeafReference());
}

void InnerRefAttr::print(AsmPrinter &printer) const {
  // Rebuilding the nested symbol reference leaves the quoting of unusual names to the symbol
  // printer, so parse can read the text back.
  printer << '<'
          << SymbolRefAttr::get(getModule(),
                                {FlatSymbolRefAttr::get(getName())})
          << '>';
}
