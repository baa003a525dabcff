//===- ScriptOutput.h - What the test printed on the input ------*- C++ -*-===//
//
// Scripts run with their output discarded, except on the input: a user who
// debugs a script needs its messages when it rejects the input. The input's
// test writes into a private temporary file, shown when the input is found
// not interesting and removed either way.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_SCRIPTOUTPUT_H
#define KELVO_REDUCER_SCRIPTOUTPUT_H

#include "reduce/Tester.h"
#include "llvm/ADT/StringRef.h"

#include <string>

namespace kelvo::reducer {

/// How much of a captured output is shown: its end, where a script's
/// messages about its verdict usually are.
inline constexpr size_t shownOutputBytes = 16 * 1024;

/// A temporary file that receives the output of the scripts of a tester.
class CapturedOutput {
public:
  /// Creates the file in `directory` (the system's temporary folder when
  /// empty). On failure the capture is unavailable and `isOpen` is false.
  explicit CapturedOutput(llvm::StringRef directory);
  /// Removes the file.
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput &) = delete;
  CapturedOutput &operator=(const CapturedOutput &) = delete;

  bool isOpen() const { return !path.empty(); }

  /// Returns a copy of `tester` whose scripts write into this file.
  Tester redirect(const Tester &tester) const;

  /// Returns what was written so far as a quote below an error message,
  /// with a heading; only its last `shownOutputBytes` bytes, from the start
  /// of a line, when it is longer. Empty when nothing was written.
  std::string quote() const;

private:
  std::string path;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_SCRIPTOUTPUT_H
