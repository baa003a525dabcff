//===- ToyOps.td - The toy dialect's operations ------------*- tablegen -*-===//
//
// `toy` has constants, additions, a print and `toy.group`, a region that
// computes values for the code around it. No generic reduction can take a
// group apart; the dialect brings the reduction that does.
//
//===----------------------------------------------------------------------===//

#ifndef TOY_TOYOPS_TD
#define TOY_TOYOPS_TD

include "mlir/IR/OpBase.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

def Toy_Dialect : Dialect {
  let name = "toy";
  let cppNamespace = "::toy";
  let summary = "A tiny dialect of integer arithmetic in groups";
}

class Toy_Op<string mnemonic, list<Trait> traits = []>
    : Op<Toy_Dialect, mnemonic, traits>;

def Toy_ConstantOp : Toy_Op<"constant", [Pure]> {
  let summary = "An i64 constant";
  let arguments = (ins I64Attr:$value);
  let results = (outs I64:$result);
  let assemblyFormat = "$value attr-dict";
}

def Toy_AddOp : Toy_Op<"add", [Pure]> {
  let summary = "The sum of two i64 values";
  let arguments = (ins I64:$lhs, I64:$rhs);
  let results = (outs I64:$result);
  let assemblyFormat = "$lhs `,` $rhs attr-dict";
}

def Toy_PrintOp : Toy_Op<"print", [MemoryEffects<[MemWrite]>]> {
  let summary = "Prints an i64 value";
  let arguments = (ins I64:$input);
  let assemblyFormat = "$input attr-dict";
}

def Toy_GroupOp : Toy_Op<"group", [SingleBlock]> {
  let summary = "Computes values in a region of its own";
  let description = [{
    The body runs once, in place; the operands of the `toy.yield` that ends
    it are the group's results, as many as it yields. The body may use
    values defined outside.

    ```mlir
    %sum = toy.group {
      %one = toy.constant 1
      %two = toy.add %one, %one
      toy.yield %two
    }
    ```
  }];
  let arguments = (ins);
  let results = (outs Variadic<I64>:$results);
  let regions = (region SizedRegion<1>:$body);
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def Toy_YieldOp : Toy_Op<"yield",
                         [Pure, Terminator, HasParent<"GroupOp">]> {
  let summary = "Ends a group with its results";
  let arguments = (ins Variadic<I64>:$values);
  let assemblyFormat = "($values^)? attr-dict";
}

#endif // TOY_TOYOPS_TD
