//===- OutputFile.h - Writing the best module atomically --------*- C++ -*-===//

#ifndef KELVO_REDUCER_OUTPUTFILE_H
#define KELVO_REDUCER_OUTPUTFILE_H

#include "mlir/IR/BuiltinOps.h"
#include "reducer/ContentHash.h"
#include "llvm/Support/Error.h"

namespace kelvo::reducer {

/// Writes `module` to `path` in `format` so that `path` always holds either
/// its previous content or the complete new module: the module goes to a
/// temporary file in the same folder, which is then renamed over `path`.
/// The temporary file is removed on failure and on interrupting signals. A
/// file that `path` held already is replaced by one with its permission
/// bits, and its owner and group where this process may give them.
llvm::Error writeModuleAtomically(mlir::ModuleOp module, llvm::StringRef path,
                                  CandidateFormat format);

/// Writes the rendered module `bytes` to `path` the same way.
llvm::Error writeBytesAtomically(llvm::StringRef bytes, llvm::StringRef path);

/// Checks, before any work, that `path` can be written atomically: its folder
/// exists and a file can be created there, and with `keepOwner`, that a
/// file that replaces the one at `path` gets its owner and group. Leaves
/// nothing behind.
llvm::Error checkOutputWritable(llvm::StringRef path, bool keepOwner = false);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_OUTPUTFILE_H
