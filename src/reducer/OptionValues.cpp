//===- OptionValues.cpp - Parsing and checking option values ----*- C++ -*-===//

#include "reducer/OptionValues.h"

#include "llvm/ADT/StringExtras.h"

#include <cmath>

using namespace kelvo::reducer;
using std::chrono::milliseconds;

/// The longest duration accepted: a year, far beyond any reduction, and far
/// from overflowing a clock.
static constexpr double maxSeconds = 366.0 * 24 * 3600;

/// Converts `seconds` to milliseconds, rounding a positive fraction up so
/// that no positive value becomes zero.
static milliseconds toMilliseconds(double seconds) {
  return milliseconds(static_cast<long long>(std::ceil(seconds * 1000)));
}

static llvm::Error invalid(llvm::StringRef option, llvm::StringRef text,
                           llvm::StringRef expected) {
  return llvm::createStringError("--%s='%s': %s", option.str().c_str(),
                                 text.str().c_str(), expected.str().c_str());
}

/// Parses a number of seconds, positive and finite, or returns nothing.
static std::optional<double> parsePositive(llvm::StringRef text) {
  double value;
  // getAsDouble takes "inf" and "nan"; a duration is written in digits.
  if (text.empty() || (!llvm::isDigit(text.front()) && text.front() != '.') ||
      text.getAsDouble(value) || !(value > 0) || value > maxSeconds)
    return std::nullopt;
  return value;
}

llvm::Expected<milliseconds>
kelvo::reducer::parseSeconds(llvm::StringRef text, llvm::StringRef option) {
  std::optional<double> seconds = parsePositive(text.trim());
  if (!seconds)
    return invalid(option, text, "expected a positive number of seconds");
  return toMilliseconds(*seconds);
}

llvm::Expected<milliseconds>
kelvo::reducer::parseDuration(llvm::StringRef text, llvm::StringRef option) {
  llvm::StringRef number = text.trim();
  double unit = 1;
  if (number.consume_back("h"))
    unit = 3600;
  else if (number.consume_back("m"))
    unit = 60;
  else
    number.consume_back("s");
  std::optional<double> value = parsePositive(number);
  if (!value || *value * unit > maxSeconds)
    return invalid(option, text,
                   "expected a positive duration such as 90s, 30m or 2h");
  return toMilliseconds(*value * unit);
}

llvm::Error kelvo::reducer::checkQuotes(llvm::StringRef commandLine,
                                        llvm::StringRef option) {
  char quote = 0;
  for (size_t i = 0; i < commandLine.size(); ++i) {
    char c = commandLine[i];
    if (quote == '\'') {
      if (c == '\'')
        quote = 0;
    } else if (c == '\\') {
      if (++i == commandLine.size())
        return invalid(option, commandLine, "ends in a lone backslash");
    } else if (quote == '"') {
      if (c == '"')
        quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    }
  }
  if (quote)
    return invalid(option, commandLine,
                   std::string("a ") + (quote == '"' ? "double" : "single") +
                       " quote is not closed");
  return llvm::Error::success();
}
