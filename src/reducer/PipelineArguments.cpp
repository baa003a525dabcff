//===- PipelineArguments.cpp - Giving a test its pass pipeline --*- C++ -*-===//

#include "reducer/PipelineArguments.h"

#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/Twine.h"

using namespace kelvo::reducer;

// Hands a pass pipeline to a test, either in place of a placeholder in its arguments or as a
// NAME=value environment entry.
bool kelvo::reducer::mentionsPipeline(llvm::ArrayRef<std::string> arguments) {
  return llvm::any_of(arguments, [](llvm::StringRef argument) {
    return argument.contains(pipelinePlaceholder);
  });
}

std::vector<std::string>
kelvo::reducer::substitutePipeline(llvm::ArrayRef<std::string> arguments,
                                   std::optional<llvm::StringRef> pipeline) {
  std::vector<std::string> result(arguments.begin(), arguments.end());
  // Without a pipeline the arguments are returned as they came, placeholders included.
  if (!pipeline)
    return result;
  for (std::string &argument : result) {
    // The search goes on after the inserted text, so a pipeline that itself holds the placeholder
    // is not expanded again and the loop ends.
    for (size_t at = argument.find(pipelinePlaceholder.data());
         at != std::string::npos;
         at = argument.find(pipelinePlaceholder.data(), at + pipeline->size()))
      argument.replace(at, pipelinePlaceholder.size(), pipeline->str());
  }
  return result;
}

std::string kelvo::reducer::pipelineEnvironmentEntry(llvm::StringRef pipeline) {
  return (llvm::Twine(pipelineVariable) + "=" + pipeline).str();
}
