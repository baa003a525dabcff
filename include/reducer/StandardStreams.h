//===- StandardStreams.h - Errors and standard output -----------*- C++ -*-===//
//
// What kelvo-reduce says on its standard streams outside the progress
// display: its errors, and the check that what it wrote to standard output
// (the result, diffs, the list of reductions) arrived whole.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_STANDARDSTREAMS_H
#define KELVO_REDUCER_STANDARDSTREAMS_H

#include "llvm/ADT/StringRef.h"
#include "llvm/ADT/Twine.h"
#include "llvm/Support/Error.h"

namespace kelvo::reducer {

/// Reports `message` as kelvo-reduce's error on standard error and returns
/// the exit status of a run that failed, 1.
int reportFailure(const llvm::Twine &message);

/// Flushes standard output and fails with the reason when what went there,
/// `what`, did not arrive whole: a full disk, a closed stream or pipe. The
/// stream's error is cleared, so that it is reported once, by the caller,
/// and not again as a fatal error at exit.
llvm::Error flushStandardOutput(llvm::StringRef what);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_STANDARDSTREAMS_H
