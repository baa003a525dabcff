//===- FIRRTLTestDialect.td - Circuits and modules for tests -*- tablegen -*-===//
//
// Test-only: just enough of a circuit/module structure to check that passes
// anchored on "firrtl.circuit" and "firrtl.module" are nested correctly.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TEST_FIRRTLTESTDIALECT_TD
#define KELVO_TEST_FIRRTLTESTDIALECT_TD

include "mlir/IR/OpBase.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"

def FIRRTLTest_Dialect : Dialect {
  let name = "firrtl";
  let cppNamespace = "::kelvo::test::firrtl";
  let summary = "Test-only circuits and modules";
}

class FIRRTLTest_Op<string mnemonic, list<Trait> traits = []>
    : Op<FIRRTLTest_Dialect, mnemonic, traits>;

def CircuitOp : FIRRTLTest_Op<"circuit", [
    IsolatedFromAbove, Symbol, SymbolTable, SingleBlock, NoTerminator,
    NoRegionArguments]> {
  let arguments = (ins SymbolNameAttr:$sym_name,
                       OptionalAttr<StrAttr>:$sym_visibility);
  let regions = (region SizedRegion<1>:$body);
  let assemblyFormat = "$sym_name attr-dict-with-keyword $body";
}

def ModuleOp : FIRRTLTest_Op<"module", [
    IsolatedFromAbove, Symbol, SingleBlock, NoTerminator, NoRegionArguments,
    HasParent<"CircuitOp">]> {
  let arguments = (ins SymbolNameAttr:$sym_name,
                       OptionalAttr<StrAttr>:$sym_visibility);
  let regions = (region SizedRegion<1>:$body);
  let assemblyFormat = "$sym_name attr-dict-with-keyword $body";
}

#endif // KELVO_TEST_FIRRTLTESTDIALECT_TD
