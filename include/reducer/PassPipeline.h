//===- PassPipeline.h - A pass pipeline as a tree to reduce -----*- C++ -*-===//
//
// The pass pipeline that an interestingness script applies, as
// `mlir-opt --pass-pipeline` takes it: an anchor operation with its passes,
// each with the options written for it, and nested pipelines anchored on
// other operations, such as
//
//   builtin.module(inline, func.func(cse, canonicalize{max-iterations=4}))
//
// The text is checked by MLIR's own parser with the passes registered in
// this process (upstream passes and those of loaded pass plugins); the tree
// keeps the options as the user wrote them, not as MLIR would print them
// with every default spelled out, so that dropping one drops only what was
// written.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_PASSPIPELINE_H
#define KELVO_REDUCER_PASSPIPELINE_H

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/BitVector.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/Error.h"

#include <string>
#include <vector>

namespace kelvo::reducer {

/// One element of a pass pipeline: a pass (or a registered pipeline) with its
/// options, or a nested pipeline anchored on an operation.
struct PipelineElement {
  /// Whether it is a pass or a nested pipeline.
  enum class Kind { Pass, Nesting };

  Kind kind = Kind::Pass;
  /// The pass's argument, or the name of the nesting's anchor operation.
  std::string name;
  /// A pass's options, one entry per option as written ("tile-size=4").
  std::vector<std::string> options;
  /// A nesting's elements, in order.
  std::vector<PipelineElement> elements;

  /// Returns whether it is a nested pipeline.
  bool isNesting() const { return kind == Kind::Nesting; }
  /// Returns whether both print as the same text.
  bool operator==(const PipelineElement &other) const {
    return kind == other.kind && name == other.name &&
           options == other.options && elements == other.elements;
  }
};

/// A whole pass pipeline: one nesting at the root, as in
/// "builtin.module(...)". Passes are numbered in pre-order over the tree
/// (the order in which the text names them), and so are the options of all
/// passes.
class PassPipeline {
public:
  /// Parses `text`, which must be an anchored pipeline such as
  /// "builtin.module(cse)". The text is first given to MLIR's parser, with
  /// every upstream pass registered and whatever pass plugins registered
  /// besides; fails with the parser's complaint, in one line, when it does
  /// not parse.
  static llvm::Expected<PassPipeline> parse(llvm::StringRef text);

  /// Returns whether MLIR's parser accepts the pipeline, as `parse` checks.
  bool isValid() const;

  /// Returns the pipeline as text, in the form `parse` takes: elements joined
  /// by ",", options in braces joined by blanks, no other blanks.
  std::string str() const;

  /// Returns the root nesting.
  const PipelineElement &getRoot() const { return root; }

  /// Returns how many passes the pipeline holds, at every depth.
  size_t countPasses() const;

  /// Returns how many options the passes hold together.
  size_t countOptions() const;

  /// Returns the pipeline without the passes whose numbers are set in
  /// `drop` (sized `countPasses()`). A nesting left with nothing goes too,
  /// since MLIR's parser takes no empty nesting; the root stays.
  PassPipeline withoutPasses(const llvm::BitVector &drop) const;

  /// Returns the pipeline without option number `option`.
  PassPipeline withoutOption(size_t option) const;

  /// Returns whether both print as the same text.
  bool operator==(const PassPipeline &other) const {
    return root == other.root;
  }

private:
  explicit PassPipeline(PipelineElement root) : root(std::move(root)) {}

  PipelineElement root;
};

/// Splits the text between a pass's braces into its options, at blanks
/// outside braces and quotes: "a=1 b={x y} c='p q'" gives three.
std::vector<std::string> splitPassOptions(llvm::StringRef text);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_PASSPIPELINE_H
