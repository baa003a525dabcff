//===- HWOps.td - Hardware dialect operations --------------*- tablegen -*-===//

#ifndef KELVO_HW_HWOPS_TD
#define KELVO_HW_HWOPS_TD

include "hw/HWDialect.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"
include "mlir/Interfaces/CallInterfaces.td"
include "mlir/Interfaces/FunctionInterfaces.td"
include "mlir/Interfaces/InferTypeOpInterface.td"
include "mlir/Interfaces/ControlFlowInterfaces.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

def HWModuleOp : HW_Op<"module", [
    IsolatedFromAbove, FunctionOpInterface, SingleBlock,
    DeclareOpInterfaceMethods<RegionKindInterface>]> {
  let summary = "A hardware module";
  let description = [{
    A module whose input ports are the arguments of its body block and whose
    output ports are the operands of the `hw.output` that ends it. The body is
    a graph region: operations may use values defined after them.

    ```mlir
    hw.module @Adder(%a: i8, %b: i8) -> (i8) {
      %sum = arith.addi %a, %b : i8
      hw.output %sum : i8
    }
    ```
  }];
  let arguments = (ins SymbolNameAttr:$sym_name,
                       TypeAttrOf<FunctionType>:$function_type,
                       OptionalAttr<StrAttr>:$sym_visibility,
                       OptionalAttr<DictArrayAttr>:$arg_attrs,
                       OptionalAttr<DictArrayAttr>:$res_attrs);
  let regions = (region SizedRegion<1>:$body);
  let builders = [
    OpBuilder<(ins "llvm::StringRef":$name, "mlir::FunctionType":$type)>
  ];
  let extraClassDeclaration = [{
    /// Returns the types of the input ports.
    llvm::ArrayRef<mlir::Type> getArgumentTypes() {
      return getFunctionType().getInputs();
    }
    /// Returns the types of the output ports.
    llvm::ArrayRef<mlir::Type> getResultTypes() {
      return getFunctionType().getResults();
    }
    /// A module always has a body.
    bool isDeclaration() { return false; }
    /// Returns the body region, for the callable interface.
    mlir::Region *getCallableRegion() { return &getBody(); }
    /// Returns the body block.
    mlir::Block *getBodyBlock() { return &getBody().front(); }
  }];
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def OutputOp : HW_Op<"output", [Terminator, HasParent<"HWModuleOp">, Pure,
                                ReturnLike]> {
  let summary = "Drives the output ports of a hardware module";
  let arguments = (ins Variadic<AnyType>:$outputs);
  let builders = [OpBuilder<(ins), [{
    build($_builder, $_state, mlir::ValueRange());
  }]>];
  let assemblyFormat = "attr-dict ($outputs^ `:` type($outputs))?";
  let hasVerifier = 1;
}

def InstanceOp : HW_Op<"instance", [
    CallOpInterface, DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "An instance of a hardware module";
  let description = [{
    Instantiates `moduleName`, connecting its input ports to the operands and
    its output ports to the results. An optional "inner_sym" makes the
    instance the target of inner references.

    ```mlir
    %s = hw.instance "add0" @Adder(%x, %y) {inner_sym = "add0"} : (i8, i8) -> i8
    ```
  }];
  let arguments = (ins StrAttr:$instanceName,
                       FlatSymbolRefAttr:$moduleName,
                       Variadic<AnyType>:$inputs,
                       OptionalAttr<StrAttr>:$inner_sym,
                       OptionalAttr<DictArrayAttr>:$arg_attrs,
                       OptionalAttr<DictArrayAttr>:$res_attrs);
  let results = (outs Variadic<AnyType>:$outputs);
  let assemblyFormat = [{
    $instanceName $moduleName `(` $inputs `)` attr-dict `:`
    functional-type($inputs, results)
  }];
  let extraClassDeclaration = [{
    /// Returns the instantiated module for the call interface.
    mlir::CallInterfaceCallable getCallableForCallee() {
      return getModuleNameAttr();
    }
    /// Sets the instantiated module from the call interface.
    void setCalleeFromCallable(mlir::CallInterfaceCallable callee) {
      setModuleNameAttr(llvm::cast<mlir::FlatSymbolRefAttr>(
          llvm::cast<mlir::SymbolRefAttr>(callee)));
    }
    /// Returns the values connected to the input ports.
    mlir::Operation::operand_range getArgOperands() { return getInputs(); }
    /// Returns the mutable range of values connected to the input ports.
    mlir::MutableOperandRange getArgOperandsMutable() {
      return getInputsMutable();
    }
  }];
}

def WireOp : HW_Op<"wire", [SameOperandsAndResultType]> {
  let summary = "A named wire";
  let description = [{
    Passes its input through unchanged; its "inner_sym" makes the value
    nameable by inner references. A wire is never dead by itself: like a
    named signal, it stays until something removes it on purpose.

    ```mlir
    %w = hw.wire %x {inner_sym = "w"} : i8
    ```
  }];
  let arguments = (ins AnyType:$input, OptionalAttr<StrAttr>:$inner_sym);
  let results = (outs AnyType:$result);
  let assemblyFormat = "$input attr-dict `:` type($input)";
}

#endif // KELVO_HW_HWOPS_TD
