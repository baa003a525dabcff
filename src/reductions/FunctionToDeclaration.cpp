//===- FunctionToDeclaration.cpp - Drop function bodies ---------*- C++ -*-===//
//
// Turns the definition of a function-like operation into a declaration by
// dropping its body: a public "func.func" becomes a private external
// declaration, since a public one does not verify, and any other
// `FunctionOpInterface` operation loses its body when its bodiless form
// verifies, as it is or made private. Which form verifies is decided when
// matching, on a copy without regions, so that rewrites produce only valid IR;
// "hw.module" always needs its body and is never matched.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "hw/HWOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Interfaces/FunctionInterfaces.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Match ids: how the declaration gets a visibility that verifies. Keeping
/// the visibility is tried first, as it adds nothing to print.
enum DeclarationForm : uint64_t { KeepVisibility = 0, MakePrivate = 1 };

/// Returns whether `function` without its regions verifies, made private
/// first when `form` says so. Works on a detached copy, so an operation that
/// needs a particular parent never matches.
static bool verifiesAsDeclaration(Operation *function, DeclarationForm form) {
  // Failing forms are expected; their diagnostics would only be noise.
  ScopedDiagnosticHandler quiet(function->getContext(),
                                [](Diagnostic &) { return success(); });
  Operation *declaration = function->cloneWithoutRegions();
  if (form == MakePrivate)
    SymbolTable::setSymbolVisibility(declaration,
                                     SymbolTable::Visibility::Private);
  bool valid = succeeded(verify(declaration));
  declaration->erase();
  return valid;
}

namespace {

class FunctionToDeclaration : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    index = SymbolUserIndex(module);
  }

  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    auto function = dyn_cast<FunctionOpInterface>(op);
    if (!function || function.isExternal() || isa<hw::HWModuleOp>(op))
      return;
    // The body of a symbol table may hold symbols referenced from afar, and
    // inner references may point at operations in the body.
    StringAttr name = getSymbolName(op);
    if (!name || op->hasTrait<OpTrait::SymbolTable>() ||
        index.hasReferenceInside(name))
      return;
    for (DeclarationForm form : {KeepVisibility, MakePrivate}) {
      if (verifiesAsDeclaration(op, form)) {
        addMatch(1, form);
        return;
      }
    }
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override {
    auto function = dyn_cast<FunctionOpInterface>(op);
    if (!function || function.isExternal() || ids.empty())
      return success();
    if (llvm::is_contained(ids, MakePrivate))
      SymbolTable::setSymbolVisibility(op, SymbolTable::Visibility::Private);
    // Nothing outside a region can use the values defined in it, so the
    // body can go as a whole.
    for (Region &region : op->getRegions()) {
      region.dropAllReferences();
      region.getBlocks().clear();
    }
    return success();
  }

  std::string getName() const override { return "function-to-declaration"; }

private:
  SymbolUserIndex index;
};

} // namespace

void kelvo::reductions::addFunctionToDeclaration(MLIRContext *context,
                                                 ReducePatternSet &patterns) {
  patterns.add<FunctionToDeclaration, benefit::FunctionToDeclaration>();
}
