//===- HWAttributes.td - Hardware dialect attributes -------*- tablegen -*-===//

#ifndef KELVO_HW_HWATTRIBUTES_TD
#define KELVO_HW_HWATTRIBUTES_TD

include "hw/HWDialect.td"
include "mlir/IR/AttrTypeBase.td"
include "mlir/IR/BuiltinAttributeInterfaces.td"

def InnerRefAttr : AttrDef<HW_Dialect, "InnerRef"> {
  let mnemonic = "innerNameRef";
  let summary = "A reference to an inner symbol of a module";
  let description = [{
    Names the inner symbol `name` inside the module `moduleRef`, written
    `#hw.innerNameRef<@Module::@name>`.
  }];
  let parameters = (ins "mlir::FlatSymbolRefAttr":$moduleRef,
                        "mlir::StringAttr":$name);
  let builders = [
    AttrBuilderWithInferredContext<(ins "mlir::StringAttr":$module,
                                        "mlir::StringAttr":$name), [{
      return $_get(module.getContext(),
                   mlir::FlatSymbolRefAttr::get(module), name);
    }]>
  ];
  let extraClassDeclaration = [{
    /// Returns the name of the referenced module.
    mlir::StringAttr getModule() const { return getModuleRef().getAttr(); }
  }];
  let hasCustomAssemblyFormat = 1;
}

#endif // KELVO_HW_HWATTRIBUTES_TD
