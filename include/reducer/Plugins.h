//===- Plugins.h - Plugins and pass pipelines as reductions -----*- C++ -*-===//
//
// What a reducer's command line can bring in from outside, as mlir-opt's
// does: dialect plugins (`--load-dialect-plugin=FILE`), whose dialects the
// input may then use and whose `ReducePatternProvider`s add reductions; pass
// plugins (`--load-pass-plugin=FILE`), whose passes pipelines may then name;
// and pass pipelines run as reductions (`--pass-reduction=NAME=PIPELINE`).
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_PLUGINS_H
#define KELVO_REDUCER_PLUGINS_H

#include "mlir/IR/DialectRegistry.h"
#include "mlir/IR/MLIRContext.h"
#include "reduce/Reduction.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/Error.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kelvo {

/// Loads the dialect plugin in the shared library `path` and lets it register
/// its dialects (and the extensions that attach their interfaces) into
/// `registry`. The library stays loaded until the process ends. Fails with a
/// one-line message naming `path`.
llvm::Error loadDialectPlugin(llvm::StringRef path,
                              mlir::DialectRegistry &registry);

/// Loads the pass plugin in the shared library `path` and lets it register
/// its passes and pipelines with MLIR's pass registry. The library stays
/// loaded until the process ends. Fails with a one-line message naming
/// `path`.
llvm::Error loadPassPlugin(llvm::StringRef path);

/// The benefit of a pipeline reduction whose option gives none: after the
/// reductions that cut whole functions and the clean-up passes run on one
/// function at a time, before those that prune ports, arguments and results.
inline constexpr uint32_t defaultPipelineReductionBenefit = 80;

/// A pass pipeline to run as a reduction, as `--pass-reduction` gives it.
struct PipelineReductionSpec {
  /// The reduction's `getName()`.
  std::string name;
  /// Its benefit in the pattern set.
  uint32_t benefit = defaultPipelineReductionBenefit;
  /// The pipeline's text: the passes of the top-level module, such as
  /// "cse,func.func(canonicalize)", or the same within "builtin.module(...)".
  std::string pipeline;
};

/// Parses `NAME=PIPELINE` or `NAME:BENEFIT=PIPELINE`. NAME holds letters,
/// digits, '-', '_' and '.'; BENEFIT is a decimal unsigned 32-bit number;
/// PIPELINE is everything after the first '=' and must not be empty. The
/// pipeline itself is not parsed here.
llvm::Expected<PipelineReductionSpec>
parsePipelineReductionSpec(llvm::StringRef text);

/// Returns the one line that a listing of reductions shows for `spec`.
std::string describePipelineReduction(const PipelineReductionSpec &spec);

/// Builds a `PassReduction` named `spec.name` whose one pass runs the pipeline
/// of `spec` on the top-level module. The passes are looked up in MLIR's pass
/// registry as it is, so pass plugins must be loaded first. Fails with the
/// pipeline parser's message when the text does not parse.
llvm::Expected<std::unique_ptr<Reduction>>
createPipelineReduction(mlir::MLIRContext *context,
                        const PipelineReductionSpec &spec);

/// Registers every upstream MLIR pass and pass pipeline with MLIR's pass
/// registry, as mlir-opt does; the first call does, later ones do nothing.
void registerUpstreamPasses();

/// Returns the first complaint that MLIR's pass pipeline parser wrote into
/// `message`, without its location prefix.
std::string pipelineParserComplaint(llvm::StringRef message);

/// The plugin and pipeline options of a reducer's command line. They are
/// registered with LLVM's command-line parser while the object lives.
///
/// Plugins are loaded before the command line is parsed, from the arguments
/// themselves (`loadPluginsFromArguments`), so that the options of a
/// plugin's passes are known to the parser, every dialect of a dialect
/// plugin is in the registry before a context is made from it, and every
/// pass of a pass plugin is registered before a pipeline names it.
class PluginOptions {
public:
  /// Registers the options in `category`.
  explicit PluginOptions(llvm::cl::OptionCategory &category);

  /// Loads, in the order given, the plugins that `arguments` (a whole
  /// command line, program name first) name with `--load-dialect-plugin` and
  /// `--load-pass-plugin`, written `--option=FILE` or `--option FILE` with one
  /// or two dashes; arguments after a lone "--" are not options. Dialect
  /// plugins register into `registry`; `pluginOfDialect`, when given, maps
  /// each dialect that a plugin adds to the registry to that plugin's file.
  /// Stops at the first plugin that fails to load.
  static llvm::Error
  loadPluginsFromArguments(llvm::ArrayRef<const char *> arguments,
                           mlir::DialectRegistry &registry,
                           llvm::StringMap<std::string> *pluginOfDialect = {});

  /// Parses every `--pass-reduction` given, in order. Fails with a one-line
  /// message naming the option that does not parse.
  llvm::Expected<llvm::SmallVector<PipelineReductionSpec>>
  getPipelineReductionSpecs() const;

private:
  llvm::cl::list<std::string> dialectPlugins;
  llvm::cl::list<std::string> passPlugins;
  llvm::cl::list<std::string> passReductions;
};

/// Adds a pipeline reduction per spec to `patterns`, in order, after its
/// existing entries; does not sort. Pipelines may name every upstream MLIR
/// pass, which the first call with specs registers, and every pass of a
/// loaded pass plugin. Fails, adding nothing, when a pipeline
/// does not parse or a name is taken by a reduction in `patterns` or by an
/// earlier spec; the message names the `--pass-reduction` option.
llvm::Error addPipelineReductions(mlir::MLIRContext *context,
                                  llvm::ArrayRef<PipelineReductionSpec> specs,
                                  ReducePatternSet &patterns);

} // namespace kelvo

#endif // KELVO_REDUCER_PLUGINS_H
