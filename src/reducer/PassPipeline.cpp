//===- PassPipeline.cpp - A pass pipeline as a tree to reduce ---*- C++ -*-===//

#include "reducer/PassPipeline.h"

#include "reducer/Plugins.h"

#include "mlir/Pass/PassManager.h"
#include "mlir/Pass/PassRegistry.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/raw_ostream.h"

#include <optional>

using namespace kelvo;
using namespace kelvo::reducer;

/// Characters that end a pass or operation name in a pipeline's text.
static constexpr llvm::StringLiteral nameEnd = " \t\r\n,(){}";

namespace {
/// Follows the braces and quotes of an option text, a character at a time.
struct OptionScanner {
  unsigned depth = 0;
  char quote = 0;

  /// Takes `c`; returns whether it stands outside every quote and brace,
  /// and is itself none.
  bool takeAtTopLevel(char c) {
    if (quote) {
      if (c == quote)
        quote = 0;
      return false;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      return false;
    }
    if (c == '{') {
      ++depth;
      return false;
    }
    if (c == '}' && depth) {
      --depth;
      return false;
    }
    return depth == 0;
  }
};
} // namespace

/// Returns the position of the character that closes the brace at the start
/// of `text`, skipping nested braces and quoted text, or `npos`.
static size_t findClosingBrace(llvm::StringRef text) {
  OptionScanner scanner;
  for (size_t i = 0; i < text.size(); ++i) {
    scanner.takeAtTopLevel(text[i]);
    if (text[i] == '}' && !scanner.quote && scanner.depth == 0)
      return i;
  }
  return llvm::StringRef::npos;
}

std::vector<std::string>
kelvo::reducer::splitPassOptions(llvm::StringRef text) {
  std::vector<std::string> options;
  std::string current;
  OptionScanner scanner;
  for (char c : text) {
    if (!scanner.takeAtTopLevel(c) || !llvm::isSpace(c)) {
      current += c;
      continue;
    }
    if (!current.empty())
      options.push_back(std::move(current));
    current.clear();
  }
  if (!current.empty())
    options.push_back(std::move(current));
  return options;
}

//===----------------------------------------------------------------------===//
// Taking the text apart
//===----------------------------------------------------------------------===//

namespace {
/// Takes a pipeline's text apart into elements. It follows MLIR's grammar
/// only as far as the tree needs: MLIR's parser has accepted the text before.
class PipelineTextParser {
public:
  explicit PipelineTextParser(llvm::StringRef text) : rest(text) {}

  /// Parses the whole text as one nesting.
  std::optional<PipelineElement> parseRoot() {
    PipelineElement root;
    if (!parseElement(root) || !root.isNesting())
      return std::nullopt;
    skipBlanks();
    if (!rest.empty())
      return std::nullopt;
    return root;
  }

private:
  void skipBlanks() { rest = rest.ltrim(); }

  bool parseElement(PipelineElement &element) {
    skipBlanks();
    size_t length = rest.find_first_of(nameEnd);
    element.name = rest.take_front(length).str();
    rest = rest.drop_front(element.name.size());
    if (element.name.empty())
      return false;
    skipBlanks();
    if (rest.consume_front("(")) {
      element.kind = PipelineElement::Kind::Nesting;
      return parseElements(element.elements);
    }
    if (rest.starts_with("{")) {
      size_t close = findClosingBrace(rest);
      if (close == llvm::StringRef::npos)
        return false;
      element.options = splitPassOptions(rest.slice(1, close));
      rest = rest.drop_front(close + 1);
    }
    return true;
  }

  /// Parses the elements of a nesting up to its closing parenthesis.
  bool parseElements(std::vector<PipelineElement> &elements) {
    skipBlanks();
    if (rest.consume_front(")"))
      return true;
    while (true) {
      if (!parseElement(elements.emplace_back()))
        return false;
      skipBlanks();
      if (rest.consume_front(")"))
        return true;
      if (!rest.consume_front(","))
        return false;
    }
  }

  llvm::StringRef rest;
};
} // namespace

/// Returns MLIR's complaint about `text` as a pipeline, or nothing when it
/// parses.
static std::optional<std::string> complaintAbout(llvm::StringRef text) {
  registerUpstreamPasses();
  std::string message;
  llvm::raw_string_ostream errors(message);
  if (succeeded(mlir::parsePassPipeline(text, errors)))
    return std::nullopt;
  std::string complaint = pipelineParserComplaint(message);
  return complaint.empty() ? "it does not parse" : complaint;
}

llvm::Expected<PassPipeline> PassPipeline::parse(llvm::StringRef text) {
  if (std::optional<std::string> complaint = complaintAbout(text))
    return llvm::createStringError("%s", complaint->c_str());
  std::optional<PipelineElement> root = PipelineTextParser(text).parseRoot();
  if (!root)
    return llvm::createStringError(
        "it is not one anchored pipeline such as 'builtin.module(cse)'");
  return PassPipeline(std::move(*root));
}

bool PassPipeline::isValid() const { return !complaintAbout(str()); }

//===----------------------------------------------------------------------===//
// Printing and counting
//===----------------------------------------------------------------------===//

static void print(const PipelineElement &element, llvm::raw_ostream &os) {
  os << element.name;
  if (element.isNesting()) {
    os << '(';
    llvm::interleave(
        element.elements, os,
        [&](const PipelineElement &nested) { print(nested, os); }, ",");
    os << ')';
  } else if (!element.options.empty()) {
    os << '{';
    llvm::interleave(element.options, os, " ");
    os << '}';
  }
}

std::string PassPipeline::str() const {
  std::string text;
  llvm::raw_string_ostream os(text);
  print(root, os);
  return text;
}

/// Calls `visit` on every element below `nesting`, in pre-order.
static void
forEachBelow(const PipelineElement &nesting,
             llvm::function_ref<void(const PipelineElement &)> visit) {
  for (const PipelineElement &element : nesting.elements) {
    visit(element);
    if (element.isNesting())
      forEachBelow(element, visit);
  }
}

size_t PassPipeline::countPasses() const {
  size_t count = 0;
  forEachBelow(root, [&](const PipelineElement &element) {
    count += !element.isNesting();
  });
  return count;
}

size_t PassPipeline::countOptions() const {
  size_t count = 0;
  forEachBelow(root, [&](const PipelineElement &element) {
    count += element.options.size();
  });
  return count;
}

//===----------------------------------------------------------------------===//
// Edits
//===----------------------------------------------------------------------===//

/// Drops the passes of `nesting` whose numbers, counted from `next` on, are
/// set in `drop`, and the nestings left empty by it.
static void dropPasses(PipelineElement &nesting, const llvm::BitVector &drop,
                       size_t &next) {
  llvm::erase_if(nesting.elements, [&](PipelineElement &element) {
    if (!element.isNesting())
      return drop.test(next++);
    dropPasses(element, drop, next);
    return element.elements.empty();
  });
}

PassPipeline PassPipeline::withoutPasses(const llvm::BitVector &drop) const {
  assert(drop.size() == countPasses() && "one bit per pass");
  PassPipeline result = *this;
  size_t next = 0;
  dropPasses(result.root, drop, next);
  return result;
}

/// Drops option `option`, counted over the passes below `nesting` from
/// `next` on; returns whether it was found.
static bool dropOption(PipelineElement &nesting, size_t option, size_t &next) {
  for (PipelineElement &element : nesting.elements) {
    if (element.isNesting()) {
      if (dropOption(element, option, next))
        return true;
      continue;
    }
    if (option < next + element.options.size()) {
      element.options.erase(element.options.begin() + (option - next));
      return true;
    }
    next += element.options.size();
  }
  return false;
}

PassPipeline PassPipeline::withoutOption(size_t option) const {
  assert(option < countOptions() && "no such option");
  PassPipeline result = *this;
  size_t next = 0;
  dropOption(result.root, option, next);
  return result;
}
