//===- HWDialect.td - Hardware dialect stand-in ------------*- tablegen -*-===//
//
// Stand-in for the project's hardware dialect: modules with ports, instances,
// wires that carry inner symbols, and references to those inner symbols.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_HW_HWDIALECT_TD
#define KELVO_HW_HWDIALECT_TD

include "mlir/IR/OpBase.td"

def HW_Dialect : Dialect {
  let name = "hw";
  let cppNamespace = "::kelvo::hw";
  let summary = "Stand-in for the project's hardware dialect";
  let description = [{
    Hardware modules (`hw.module`) with input ports as block arguments and
    output ports as the operands of `hw.output`, instances of modules
    (`hw.instance`), named wires (`hw.wire`) and inner references
    (`#hw.innerNameRef<@Module::@name>`).

    An inner symbol is a string attribute named "inner_sym" on an operation
    inside a module; it is unique within the nearest enclosing operation that
    has a symbol name.
  }];
  let useDefaultAttributePrinterParser = 1;
  let extraClassDeclaration = [{
    void registerAttributes();
  }];
}

class HW_Op<string mnemonic, list<Trait> traits = []>
    : Op<HW_Dialect, mnemonic, traits>;

#endif // KELVO_HW_HWDIALECT_TD
