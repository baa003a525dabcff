//===- ModuleClone.h - Cloning and erasing modules on threads ---*- C++ -*-===//
//
// Every candidate starts as a clone of the module its search works on, and
// ends erased. At a million operations the two are a large part of what the
// building thread does per candidate. A design's top-level operations, its
// functions and hardware modules, mostly stand alone: they take no values
// from the module and give none to it, so they are cloned and erased on the
// context's threads.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_MODULECLONE_H
#define KELVO_REDUCER_MODULECLONE_H

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/OwningOpRef.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/BitVector.h"
#include "llvm/ADT/STLFunctionalExtras.h"

#include <future>
#include <vector>

namespace kelvo::reducer {

/// Returns the top-level operations of `module`, in order, when each can be
/// cloned, compared or erased apart from the others on the context's
/// threads, and there are enough of them to be worth it: the context allows
/// threads and every one is isolated from above and has neither operands,
/// results nor successors. Returns none otherwise.
///
/// The traits are trusted: `module` must verify, or at least hold no use of
/// a value across its top-level operations. The clone and the erasure below
/// would otherwise share that value's uses among threads.
std::vector<mlir::Operation *> getSeparableTopLevelOps(mlir::ModuleOp module);

/// Calls `work(i)` for each index `i` of `ops`, which
/// `getSeparableTopLevelOps` returned, on the context's threads and the
/// calling one, in no particular order; returns once every call has.
void forEachSeparableOp(llvm::ArrayRef<mlir::Operation *> ops,
                        llvm::function_ref<void(size_t index)> work);

/// Returns a clone of `module`, the same as `module->clone()` gives, down to
/// the order of every value's uses. Separable top-level operations are
/// cloned on the context's threads and the calling thread; nothing may
/// touch `module` meanwhile. `module` must verify, as above.
mlir::OwningOpRef<mlir::ModuleOp> cloneModule(mlir::ModuleOp module);

/// Returns a clone of `module` without the top-level operations whose
/// positions `skipped` sets, the others in their order, each the same as
/// `cloneModule` makes it; or null where the top-level operations are not
/// separable, so that the caller clones the whole module. `module` must
/// verify, as above.
mlir::OwningOpRef<mlir::ModuleOp>
cloneModuleWithout(mlir::ModuleOp module, const llvm::BitVector &skipped);

/// Erases the module that `module` owns, if any, on the context's threads
/// as `cloneModule` would clone it, and leaves `module` empty. The module
/// must verify, as above; one that may not is erased with `module =
/// nullptr`.
void eraseModule(mlir::OwningOpRef<mlir::ModuleOp> &module);

/// Erases the module that `module` owns as `eraseModule` does, but on one of
/// the context's threads while the caller goes on: its top-level operations
/// are unlinked here and destroyed there, one after another. Nothing may
/// refer to the module any more; where the context has no threads or the
/// operations are not separable, it is erased here. Returns what tells when
/// the erasure is done, which the context must outlive: ready at once where
/// it was erased here.
std::shared_future<void>
eraseModuleAside(mlir::OwningOpRef<mlir::ModuleOp> &module);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_MODULECLONE_H
