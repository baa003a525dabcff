//===- CrashGuard.h - Running work that may crash ---------------*- C++ -*-===//
//
// Reductions run passes and rewrites that the reducer does not control, and
// the parser reads what already breaks tools: any of them may crash, abort
// or recurse past the end of the stack. A guarded call returns instead, so
// that the run can write its best result and say what happened, rather
// than lose both with the process.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_CRASHGUARD_H
#define KELVO_REDUCER_CRASHGUARD_H

#include "llvm/ADT/STLFunctionalExtras.h"

#include <cstddef>
#include <optional>
#include <string>

namespace kelvo::reducer {

/// The stack that the input is read and reduced on: MLIR's parser,
/// verifier, printer and walks recurse once per level of nesting, and deep
/// nests are what a reducer is fed.
inline constexpr unsigned largeStackBytes = 512u << 20;
/// The stack of every other thread of a run, which verify, print and
/// rewrite such nests too, a few dozen of them.
inline constexpr unsigned pooledStackBytes = 64u << 20;

/// Runs `work` on the calling thread, but on a stack of `bytes` of its own,
/// with a guard page below it; falls back to the thread's own stack when
/// that cannot be had. The thread stays the same, so that signals and
/// thread-local state see no difference.
void runOnLargeStack(size_t bytes, llvm::function_ref<void()> work);

/// Runs `work` on the calling thread so that a crash in it (a segmentation
/// fault, including one of a stack overflow, an abort, an illegal
/// instruction, ...) returns here. Returns what ended it, such as
/// "Segmentation fault", or nothing when `work` returned.
///
/// After a crash, what `work` was using is in an unknown state: its
/// destructors did not run, and locks it held stay held. The caller must
/// touch none of it, and should end the process soon.
std::optional<std::string> runGuarded(llvm::function_ref<void()> work);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_CRASHGUARD_H
