//===- ClippedDiagnostics.cpp - Diagnostics of a hostile input --*- C++ -*-===//

#include "reducer/ClippedDiagnostics.h"

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/Location.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/WithColor.h"

#include <algorithm>

using namespace mlir;
using namespace kelvo::reducer;

namespace {
/// A stream that passes on the first `limit` bytes written to it and only
/// counts the rest, so that printing a huge message costs no copy of it.
class ClippingStream : public llvm::raw_ostream {
public:
  // With no buffer, each write reaches `write_impl` at once, so the two counters are current as
  // soon as a print returns.
  ClippingStream(llvm::raw_ostream &os, size_t limit) : os(os), limit(limit) {
    SetUnbuffered();
  }

  /// Returns how many bytes were not passed on.
  uint64_t getClipped() {
    flush();
    return clipped;
  }

private:
  void write_impl(const char *data, size_t size) override {
    // The inner `min` keeps the unsigned subtraction from wrapping below zero. With a limit of 10,
    // 8 bytes passed and 5 more arriving, 2 go on to `os` and 3 add to `clipped`.
    size_t taken = std::min(size, limit - std::min(limit, passed));
    os.write(data, taken);
    passed += taken;
    clipped += size - taken;
  }
  // Clipped bytes count too, so `tell()` reports all that was written and not just what `os`
  // received.
  uint64_t current_pos() const override { return passed + clipped; }

  llvm::raw_ostream &os;
  size_t limit;
  size_t passed = 0;
  uint64_t clipped = 0;
};
} // namespace

ClippedDiagnosticHandler::ClippedDiagnosticHandler(llvm::SourceMgr &sourceMgr,
                                                   MLIRContext *context,
                                                   llvm::raw_ostream &os)
    : ScopedDiagnosticHandler(context), sourceMgr(sourceMgr), os(os) {
  // Returning success marks a diagnostic as handled, hidden ones included, so MLIR passes it to no
  // other handler. Notes are printed with their parent and do not count towards `maxDiagnostics`.
  setHandler([this](Diagnostic &diagnostic) {
    if (shown == maxDiagnostics) {
      ++hidden;
      return success();
    }
    ++shown;
    emit(diagnostic, /*isNote=*/false);
    for (Diagnostic &note : diagnostic.getNotes())
      emit(note, /*isNote=*/true);
    return success();
  });
}

// The number of hidden diagnostics is final only here, so `os` must outlive the handler.
ClippedDiagnosticHandler::~ClippedDiagnosticHandler() {
  if (hidden)
    os << "... and " << hidden << " more diagnostic" << (hidden == 1 ? "" : "s")
       << "\n";
  os.flush();
}

/// Returns the label of `severity`, as MLIR prints it.
static llvm::StringRef labelOf(DiagnosticSeverity severity, bool isNote) {
  if (isNote)
    return "note";
  switch (severity) {
  case DiagnosticSeverity::Error:
    return "error";
  case DiagnosticSeverity::Warning:
    return "warning";
  case DiagnosticSeverity::Note:
    return "note";
  case DiagnosticSeverity::Remark:
    return "remark";
  }
  return "error";
}

// The file position may be nested inside another location, such as a fused one. Without one, the
// message starts at its label and no source line follows.
void ClippedDiagnosticHandler::emit(Diagnostic &diagnostic, bool isNote) {
  Location location = diagnostic.getLocation();
  if (auto file = location->findInstanceOf<FileLineColLoc>())
    os << file.getFilename().getValue() << ":" << file.getLine() << ":"
       << file.getColumn() << ": ";
  DiagnosticSeverity severity = diagnostic.getSeverity();
  llvm::HighlightColor colour = severity == DiagnosticSeverity::Error && !isNote
                                    ? llvm::HighlightColor::Error
                                : severity == DiagnosticSeverity::Warning
                                    ? llvm::HighlightColor::Warning
                                    : llvm::HighlightColor::Note;
  // The temporary resets the colour at the end of this statement, which leaves the message itself
  // plain.
  llvm::WithColor(os, colour) << labelOf(severity, isNote) << ": ";
  {
    ClippingStream message(os, maxMessageChars);
    diagnostic.print(message);
    if (uint64_t clipped = message.getClipped())
      os << "... (" << clipped << " more characters)";
  }
  os << "\n";
  printSourceLine(location);
}

void ClippedDiagnosticHandler::printSourceLine(Location location) {
  auto file = location->findInstanceOf<FileLineColLoc>();
  if (!file || file.getLine() == 0)
    return;
  unsigned buffer = 0;
  // Buffer ids start at 1, which leaves 0 to mean that no buffer has the file's name. If several
  // do, the last one wins.
  for (unsigned id = 1; id <= sourceMgr.getNumBuffers(); ++id)
    if (sourceMgr.getMemoryBuffer(id)->getBufferIdentifier() ==
        file.getFilename().getValue())
      buffer = id;
  if (!buffer)
    return;
  llvm::StringRef text = sourceMgr.getMemoryBuffer(buffer)->getBuffer();
  llvm::SMLoc at = sourceMgr.FindLocForLineAndColumn(buffer, file.getLine(),
                                                     file.getColumn());
  if (!at.isValid())
    return;
  size_t column = at.getPointer() - text.data();
  // `rfind` looks only before `column`, so a position on the newline itself still belongs to the
  // line it ends.
  size_t lineStart = text.rfind('\n', column);
  lineStart = lineStart == llvm::StringRef::npos ? 0 : lineStart + 1;
  // On a last line without a newline `find` gives `npos`, and the `min` turns that into the end of
  // the text.
  size_t lineEnd = std::min(text.find('\n', column), text.size());
  // A context of 100 and a column 500 bytes into a long line give a cut starting at byte 400; the
  // caret then follows 103 spaces, 3 of them for the leading dots.
  size_t from =
      std::max(lineStart, column - std::min(column, lineContextChars));
  size_t to = std::min(lineEnd, column + lineContextChars);
  llvm::StringRef before = from > lineStart ? "..." : "";
  llvm::StringRef after = to < lineEnd ? "..." : "";
  os << before << text.slice(from, to) << after << "\n"
     << std::string(before.size() + (column - from), ' ') << "^\n";
}
