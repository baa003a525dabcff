//===- SharedWork.h - Work shared out among a context's threads -*- C++ -*-===//
//
// The walks, clones and erasures of a large module, the reducer's and the
// reductions', are split by
// its top-level operations among the threads of its context. The calling
// thread takes a share too: the context's threads may be busy verifying
// another module.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_COMMON_SHAREDWORK_H
#define KELVO_COMMON_SHAREDWORK_H

#include "mlir/IR/MLIRContext.h"
#include "llvm/ADT/STLFunctionalExtras.h"

#include <cstddef>

namespace kelvo {

/// Calls `work(begin, end)` once for each range of `batch` consecutive
/// indices below `size` (the last one may be shorter), on the context's
/// threads and the calling one together, in no particular order, and
/// returns once every call has returned. Where the context does not allow
/// threads, every call is made on the calling thread. `batch` must not be 0.
void shareOut(mlir::MLIRContext *context, size_t size, size_t batch,
              llvm::function_ref<void(size_t begin, size_t end)> work);

} // namespace kelvo

#endif // KELVO_COMMON_SHAREDWORK_H
