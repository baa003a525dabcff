//===- KTestDialect.td - Small operations for tests --------*- tablegen -*-===//
//
// Test-only: operations and a type that let tests build exactly the IR shape
// they need (properties with optional inherent symbol attributes, symbols,
// terminators, regions, references inside types).
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TEST_KTESTDIALECT_TD
#define KELVO_TEST_KTESTDIALECT_TD

include "mlir/IR/AttrTypeBase.td"
include "mlir/IR/OpBase.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"

def KTest_Dialect : Dialect {
  let name = "ktest";
  let cppNamespace = "::kelvo::test::ktest";
  let summary = "Test-only operations";
  let useDefaultTypePrinterParser = 1;
}

class KTest_Op<string mnemonic, list<Trait> traits = []>
    : Op<KTest_Dialect, mnemonic, traits>;

def KTest_RefType : TypeDef<KTest_Dialect, "Ref"> {
  let mnemonic = "ref";
  let summary = "A type that holds an attribute, e.g. a symbol reference";
  let parameters = (ins "mlir::Attribute":$target);
  let assemblyFormat = "`<` $target `>`";
}

def KTest_GenericOp : KTest_Op<"op"> {
  let summary = "Any operands, any results, no properties";
  let arguments = (ins Variadic<AnyType>:$inputs);
  let results = (outs Variadic<AnyType>:$outputs);
  let assemblyFormat = [{
    (`(` $inputs^ `)`)? attr-dict `:` functional-type($inputs, results)
  }];
}

def KTest_PropOp : KTest_Op<"prop"> {
  let summary = "Keeps optional inherent \"sym_name\" and \"inner_sym\"";
  let arguments = (ins Variadic<AnyType>:$inputs,
                       OptionalAttr<StrAttr>:$sym_name,
                       OptionalAttr<StrAttr>:$inner_sym,
                       UnitAttr:$marker);
  let results = (outs Variadic<AnyType>:$outputs);
  let assemblyFormat = [{
    (`(` $inputs^ `)`)? attr-dict `:` functional-type($inputs, results)
  }];
}

def KTest_SymbolOp : KTest_Op<"symbol", [Symbol, NoTerminator,
                                         NoRegionArguments]> {
  let summary = "A symbol with an optional body";
  let arguments = (ins SymbolNameAttr:$sym_name,
                       OptionalAttr<StrAttr>:$sym_visibility);
  let regions = (region AnyRegion:$body);
  let assemblyFormat = [{
    custom<SymVisibility>($sym_visibility) $sym_name attr-dict-with-keyword
    $body
  }];
}

def KTest_ContainerOp : KTest_Op<"container", [NoTerminator,
                                               NoRegionArguments]> {
  let summary = "Holds one region; may have operands and results";
  let arguments = (ins Variadic<AnyType>:$inputs);
  let results = (outs Variadic<AnyType>:$outputs);
  let regions = (region AnyRegion:$body);
  let assemblyFormat = [{
    (`(` $inputs^ `)`)? attr-dict-with-keyword `:`
    functional-type($inputs, results) $body
  }];
}

def KTest_TerminatorOp : KTest_Op<"terminator", [Terminator]> {
  let summary = "Ends a block; takes any operands";
  let arguments = (ins Variadic<AnyType>:$inputs);
  let assemblyFormat = "attr-dict ($inputs^ `:` type($inputs))?";
}

#endif // KELVO_TEST_KTESTDIALECT_TD
