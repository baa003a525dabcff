//===- CommandLine.cpp - The options of kelvo-reduce ------------*- C++ -*-===//

#include "reducer/CommandLine.h"

#include "llvm/Config/llvm-config.h"
#include "llvm/Support/raw_ostream.h"

#include <vector>

using namespace kelvo::reducer;
namespace cl = llvm::cl;

/// LLVM's own --color (true, false, or unset for a terminal) colours the
/// messages of WithColor. It is shown among the tool's options, and takes
/// the words of other tools too: auto, always and never.
static void adoptColourOption(cl::OptionCategory &category) {
  cl::Option *colour = cl::getRegisteredOptions().lookup("color");
  if (!colour)
    return;
  colour->Categories.assign(1, &category);
  colour->setDescription("Colour warnings and errors: auto (on a terminal, "
                         "the default), always or never");
}

void kelvo::reducer::withdrawLLVMStatsOption() {
  if (cl::Option *llvmStats = cl::getRegisteredOptions().lookup("stats"))
    llvmStats->removeArgument();
}

/// Returns `argv` with --color=auto|always|never spelled as LLVM's
/// --color takes them.
static std::vector<const char *> translateColourWords(int argc, char **argv) {
  std::vector<const char *> words;
  for (int i = 0; i < argc; ++i) {
    llvm::StringRef word = argv[i];
    if (word == "--color=auto" || word == "-color=auto")
      continue;
    if (word == "--color=always" || word == "-color=always")
      words.push_back("--color=true");
    else if (word == "--color=never" || word == "-color=never")
      words.push_back("--color=false");
    else
      words.push_back(argv[i]);
  }
  return words;
}

/// Prints the answer to --version: the reducer's release and the LLVM it was
/// built against.
static void printVersion(llvm::raw_ostream &os) {
  os << "kelvo-reduce " << KELVO_REDUCE_VERSION << "\n"
     << "  LLVM version " << LLVM_VERSION_STRING << "\n";
}

llvm::Expected<PluginContributions>
kelvo::reducer::parseCommandLine(int argc, char **argv,
                                 mlir::DialectRegistry &registry,
                                 ReduceMainOptions &options) {
  PluginContributions plugins;
  if (llvm::Error error = PluginOptions::loadPluginsFromArguments(
          llvm::ArrayRef(argv, argv + argc), registry,
          &plugins.pluginOfDialect))
    return error;
  adoptColourOption(options.category);
  cl::HideUnrelatedOptions(options.category);
  cl::SetVersionPrinter(printVersion);
  std::vector<const char *> words = translateColourWords(argc, argv);
  cl::ParseCommandLineOptions(
      int(words.size()), words.data(),
      "kelvo-reduce: shrinks an MLIR module while a script finds it "
      "interesting\n");
  llvm::Expected<llvm::SmallVector<PipelineReductionSpec>> pipelines =
      options.plugins.getPipelineReductionSpecs();
  if (!pipelines)
    return pipelines.takeError();
  plugins.pipelines = std::move(*pipelines);
  return plugins;
}
