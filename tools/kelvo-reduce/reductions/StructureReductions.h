//===- StructureReductions.h - Structure reductions -------------*- C++ -*-===//
//
// The structure family: reductions that remove whole functions with their
// calls, turn definitions into declarations, inline calls, regions and loop
// bodies, prune the arguments and results of functions and give
// symbols short placeholder names. Each lives in a file of its own and
// registers itself, with its benefit and description, through one of these
// functions.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TOOLS_STRUCTUREREDUCTIONS_H
#define KELVO_TOOLS_STRUCTUREREDUCTIONS_H

#include "ReductionCatalog.h"
#include "reduce/Reduction.h"

namespace mlir {
class MLIRContext;
} // namespace mlir

namespace kelvo::driver {

/// Adds "erase-call-subtree": erases a call or instance whose callee has no
/// other use, together with the callee and every function or module that only
/// the callee reaches. Loads the arith and ub dialects into `context`.
void addEraseCallSubtree(mlir::MLIRContext *context, ReducePatternSet &patterns,
                         ReductionCatalog &catalog);

/// Adds "erase-symbol-with-uses": erases a callable symbol of the top-level
/// module together with every call of it, the calls' used results replaced
/// by zero constants or poison. Loads the arith and ub dialects into
/// `context`.
void addEraseSymbolWithUses(mlir::MLIRContext *context,
                            ReducePatternSet &patterns,
                            ReductionCatalog &catalog);

/// Adds "function-to-declaration": drops the body of a function-like
/// operation where a bodiless one verifies, making it private when needed.
void addFunctionToDeclaration(mlir::MLIRContext *context,
                              ReducePatternSet &patterns,
                              ReductionCatalog &catalog);

/// Adds "inline-call": inlines the one call of a function that nothing else
/// refers to and erases the function, through the inliner interfaces of the
/// dialects loaded in the context.
void addInlineCall(mlir::MLIRContext *context, ReducePatternSet &patterns,
                   ReductionCatalog &catalog);

/// Adds "inline-region": replaces an "scf.if", "scf.execute_region",
/// "scf.index_switch" or "affine.if" by the contents of one of its regions.
void addInlineRegion(mlir::MLIRContext *context, ReducePatternSet &patterns,
                     ReductionCatalog &catalog);

/// Adds "inline-loop-body": replaces an "scf.for" or "affine.for" by one copy
/// of its body, run with the lower bound and the initial values. Loads the
/// arith dialect into `context`.
void addInlineLoopBody(mlir::MLIRContext *context, ReducePatternSet &patterns,
                       ReductionCatalog &catalog);

/// Adds "prune-function-arguments": erases an unused argument of a function
/// together with the matching operand of every call.
void addPruneFunctionArguments(mlir::MLIRContext *context,
                               ReducePatternSet &patterns,
                               ReductionCatalog &catalog);

/// Adds "prune-function-results": erases a result of a function that no call
/// uses, from the function, its returns and its calls.
void addPruneFunctionResults(mlir::MLIRContext *context,
                             ReducePatternSet &patterns,
                             ReductionCatalog &catalog);

/// Adds "rename-symbols", a one-shot reduction: gives symbols short
/// placeholder names ("Foo", "Bar", ...) and updates every reference.
void addRenameSymbols(mlir::MLIRContext *context, ReducePatternSet &patterns,
                      ReductionCatalog &catalog);

} // namespace kelvo::driver

#endif // KELVO_TOOLS_STRUCTUREREDUCTIONS_H
