//===- ModulePrinter.h - Printing a module on several threads ---*- C++ -*-===//
//
// Printing a candidate is most of what building it costs on a large module:
// at a million operations about a second, on one thread. A design's
// top-level operations, its functions and hardware modules, print alone as
// they print in the module, so they are printed on the context's threads
// and joined, wherever nothing makes the module's text more than the sum of
// its operations' (an alias or a resource the printer writes once for the
// whole module).
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_MODULEPRINTER_H
#define KELVO_REDUCER_MODULEPRINTER_H

#include "reducer/ContentHash.h"

#include "mlir/IR/BuiltinOps.h"
#include "llvm/ADT/StringRef.h"

#include <string>

namespace kelvo::reducer {

/// Appends to `text` the text that `writeCandidate` prints for `module`,
/// which verified, made of its top-level operations printed apart on the
/// context's threads. Fails, appending nothing, where that might not give
/// the same text: the top-level operations are not separable (see
/// `getSeparableTopLevelOps`), or one holds an attribute or a type that the
/// printer writes as an alias, a distinct attribute or a resource.
mlir::LogicalResult printByTopLevelOp(mlir::ModuleOp module, std::string &text);

/// Returns whether `module`, which verified, printed whole as
/// `writeCandidate` prints it, reads `text`. Compares as it prints, holding
/// no second text.
bool printsWholeAs(mlir::ModuleOp module, llvm::StringRef text);

/// Writes `module`, which verified, into `bytes` in `format`, as
/// `writeCandidate` does; text by top-level operation where `byTopLevelOp`
/// allows and `printByTopLevelOp` can. `sizeHint` guesses the size, as the
/// module's base takes; `bytes` hold no more than a quarter beyond what they
/// take. Fails when the bytecode writer does.
mlir::LogicalResult renderModule(mlir::ModuleOp module, CandidateFormat format,
                                 bool byTopLevelOp, std::string &bytes,
                                 uint64_t sizeHint = 0);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_MODULEPRINTER_H
