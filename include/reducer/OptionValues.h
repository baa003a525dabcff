//===- OptionValues.h - Parsing and checking option values ------*- C++ -*-===//
//
// Values that the command-line library takes as plain strings or numbers
// but that kelvo-reduce must check itself: durations, and a command line to
// be split into words. Errors are one line that names the option.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_OPTIONVALUES_H
#define KELVO_REDUCER_OPTIONVALUES_H

#include "llvm/ADT/StringRef.h"
#include "llvm/Support/Error.h"

#include <chrono>

namespace kelvo::reducer {

/// Parses `text`, a positive number of seconds ("2", "0.5"), given to
/// `option`.
llvm::Expected<std::chrono::milliseconds> parseSeconds(llvm::StringRef text,
                                                       llvm::StringRef option);

/// Parses `text`, a positive duration given to `option`: a number followed
/// by "s", "m" or "h", or a bare number of seconds ("90s", "30m", "2h",
/// "1.5h", "600").
llvm::Expected<std::chrono::milliseconds> parseDuration(llvm::StringRef text,
                                                        llvm::StringRef option);

/// Fails when `commandLine`, given to `option`, has a quote that is not
/// closed or ends in a lone backslash, where splitting it into words as a
/// shell does would guess.
llvm::Error checkQuotes(llvm::StringRef commandLine, llvm::StringRef option);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_OPTIONVALUES_H
