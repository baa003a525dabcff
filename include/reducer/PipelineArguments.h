//===- PipelineArguments.h - Giving a test its pass pipeline ----*- C++ -*-===//
//
// When the reducer shrinks the pass pipeline beside the module, each test
// gets the pipeline it is to apply in two ways: a "{pipeline}" in any of the
// script's arguments is replaced by the pipeline's text, so that
// `--test-arg=--pass-pipeline={pipeline}` reaches mlir-opt as it is, and the
// environment variable KELVO_PIPELINE holds it.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_PIPELINEARGUMENTS_H
#define KELVO_REDUCER_PIPELINEARGUMENTS_H

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/StringRef.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::reducer {

/// What a script argument holds in place of the pipeline's text.
inline constexpr llvm::StringLiteral pipelinePlaceholder = "{pipeline}";

/// The environment variable that holds the pipeline's text for a test.
inline constexpr llvm::StringLiteral pipelineVariable = "KELVO_PIPELINE";

/// Returns whether any of `arguments` holds the placeholder.
bool mentionsPipeline(llvm::ArrayRef<std::string> arguments);

/// Returns `arguments` with every placeholder replaced by `pipeline`, or
/// as they are when there is no pipeline.
std::vector<std::string>
substitutePipeline(llvm::ArrayRef<std::string> arguments,
                   std::optional<llvm::StringRef> pipeline);

/// Returns the environment entry that gives a test `pipeline`:
/// "KELVO_PIPELINE=" and its text.
std::string pipelineEnvironmentEntry(llvm::StringRef pipeline);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_PIPELINEARGUMENTS_H
