//===- ClippedDiagnostics.h - Diagnostics of a hostile input ----*- C++ -*-===//
//
// The input may be anything a tool choked on: a line of 300 MB, a million
// operations that fail to verify. Its diagnostics are shown as MLIR's
// source manager shows them (the location, the message, the line and a
// caret under the column), but clipped: a message or a line is cut around
// what it points at, and past a number of them only their count is told.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_CLIPPEDDIAGNOSTICS_H
#define KELVO_REDUCER_CLIPPEDDIAGNOSTICS_H

#include "mlir/IR/Diagnostics.h"
#include "llvm/Support/SourceMgr.h"
#include "llvm/Support/raw_ostream.h"

#include <cstddef>

namespace kelvo::reducer {

/// Prints the diagnostics of `context` about the buffers of `sourceMgr` to
/// `os` while it lives, clipped.
class ClippedDiagnosticHandler : public mlir::ScopedDiagnosticHandler {
public:
  /// How many characters of a message are shown, and of a line on each side
  /// of its column.
  static constexpr size_t maxMessageChars = 400;
  static constexpr size_t lineContextChars = 60;
  /// How many diagnostics are shown, notes not counted.
  static constexpr unsigned maxDiagnostics = 10;

  /// Takes the diagnostics of `context` until it is destroyed; `sourceMgr`
  /// and `os` must outlive it.
  ClippedDiagnosticHandler(llvm::SourceMgr &sourceMgr,
                           mlir::MLIRContext *context, llvm::raw_ostream &os);
  /// Tells how many diagnostics were not shown.
  ~ClippedDiagnosticHandler();

private:
  void emit(mlir::Diagnostic &diagnostic, bool isNote);
  /// Prints the line that `location` points into, clipped around its
  /// column, and a caret under the column.
  void printSourceLine(mlir::Location location);

  llvm::SourceMgr &sourceMgr;
  llvm::raw_ostream &os;
  unsigned shown = 0;
  unsigned hidden = 0;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_CLIPPEDDIAGNOSTICS_H
