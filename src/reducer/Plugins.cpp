//===- Plugins.cpp - Plugins and pass pipelines as reductions ---*- C++ -*-===//

#include "reducer/Plugins.h"

#include "mlir/InitAllPasses.h"
#include "mlir/Pass/Pass.h"
#include "mlir/Pass/PassManager.h"
#include "mlir/Pass/PassRegistry.h"
#include "mlir/Tools/Plugins/DialectPlugin.h"
#include "mlir/Tools/Plugins/PassPlugin.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/ADT/StringSet.h"
#include "llvm/Support/DynamicLibrary.h"

using namespace mlir;
using namespace kelvo;
namespace cl = llvm::cl;

// Loads MLIR plugins and turns pass pipelines written as text into reductions.
// loadPluginsFromArguments scans the raw arguments and loads each library as it meets it, which
// adds dialects to the given registry and passes to MLIR's global one. The values of
// `--pass-reduction` are parsed into specs, and addPipelineReductions makes a PassReduction of
// each. Pipelines are resolved by pass name, so a plugin has to be loaded before a pipeline that
// uses its passes is parsed. Failures come back as llvm::Error with the option or the plugin named
// in the message.
static constexpr llvm::StringLiteral dialectPluginOption =
    "load-dialect-plugin";
static constexpr llvm::StringLiteral passPluginOption = "load-pass-plugin";
static constexpr llvm::StringLiteral passReductionOption = "pass-reduction";

/// Joins the lines of a message that is shown on one line.
static std::string oneLine(llvm::StringRef message) {
  // Blank lines are dropped and each line is trimmed, so "a", an empty line and "  b" become "a
  // b".
  llvm::SmallVector<llvm::StringRef> lines;
  message.trim().split(lines, '\n', /*MaxSplit=*/-1, /*KeepEmpty=*/false);
  return llvm::join(
      llvm::map_range(lines, [](llvm::StringRef line) { return line.trim(); }),
      " ");
}

static llvm::Error pluginError(llvm::StringRef kind, llvm::StringRef path,
                               const llvm::Twine &problem) {
  return llvm::createStringError("cannot load %s plugin '%s': %s",
                                 kind.str().c_str(), path.str().c_str(),
                                 oneLine(problem.str()).c_str());
}

/// Opens the library at `path` and checks that it exports `entryPoint`, so
/// that these common failures read plainly; MLIR's loader then opens the
/// same library again and checks the rest.
static llvm::Error checkPluginLibrary(llvm::StringRef kind,
                                      llvm::StringRef path,
                                      llvm::StringRef entryPoint) {
  // An empty name would open the program itself.
  if (path.empty())
    return pluginError(kind, path, "no file given");
  std::string message;
  // A permanent library is not unloaded while the program runs, so the code behind what a plugin
  // registers stays in place.
  llvm::sys::DynamicLibrary library =
      llvm::sys::DynamicLibrary::getPermanentLibrary(path.str().c_str(),
                                                     &message);
  if (!library.isValid())
    return pluginError(kind, path, message);
  // A library can open without being a plugin of this kind; the missing entry point tells.
  if (!library.getAddressOfSymbol(entryPoint.str().c_str()))
    return pluginError(kind, path, "it exports no " + entryPoint);
  return llvm::Error::success();
}

llvm::Error kelvo::loadDialectPlugin(llvm::StringRef path,
                                     DialectRegistry &registry) {
  if (llvm::Error error =
          checkPluginLibrary("dialect", path, "mlirGetDialectPluginInfo"))
    return error;
  llvm::Expected<DialectPlugin> plugin = DialectPlugin::load(path.str());
  if (!plugin)
    return pluginError("dialect", path, llvm::toString(plugin.takeError()));
  // The callbacks run against the caller's registry, so the new dialects reach the contexts that
  // are given this registry.
  plugin->registerDialectRegistryCallbacks(registry);
  return llvm::Error::success();
}

llvm::Error kelvo::loadPassPlugin(llvm::StringRef path) {
  if (llvm::Error error =
          checkPluginLibrary("pass", path, "mlirGetPassPluginInfo"))
    return error;
  llvm::Expected<PassPlugin> plugin = PassPlugin::load(path.str());
  if (!plugin)
    return pluginError("pass", path, llvm::toString(plugin.takeError()));
  // MLIR keeps one pass registry for the whole process, which is why this function takes no
  // registry.
  plugin->registerPassRegistryCallbacks();
  return llvm::Error::success();
}

//===----------------------------------------------------------------------===//
// Pipeline reductions
//===----------------------------------------------------------------------===//

static bool isReductionNameChar(char c) {
  return llvm::isAlnum(c) || c == '-' || c == '_' || c == '.';
}

llvm::Expected<PipelineReductionSpec>
kelvo::parsePipelineReductionSpec(llvm::StringRef text) {
  // Splits at the first '=', so those inside the pipeline survive:
  // "fold:3=canonicalize{max-iterations=2}" gives the head "fold:3" and the pipeline
  // "canonicalize{max-iterations=2}".
  auto [head, pipeline] = text.split('=');
  // Without a '=' the split returns the whole text as the head. "NAME=" has a shorter head and is
  // reported below as an empty pipeline.
  if (head.size() == text.size())
    return llvm::createStringError(
        "expected NAME=PIPELINE or NAME:BENEFIT=PIPELINE");
  auto [name, benefitText] = head.split(':');
  if (name.empty() || !llvm::all_of(name, isReductionNameChar))
    return llvm::createStringError(
        "the reduction name '%s' must be letters, digits, '-', '_' or '.'",
        name.str().c_str());
  PipelineReductionSpec spec;
  spec.name = name.str();
  // The sizes differ only if there was a ':'. A plain "fold" keeps the default benefit, while
  // "fold:" fails because getAsInteger returns true for an empty number, as it does for "-1" or a
  // value over 32 bits.
  if (name.size() != head.size() &&
      benefitText.getAsInteger(/*Radix=*/10, spec.benefit))
    return llvm::createStringError(
        "the benefit '%s' is not an unsigned 32-bit number",
        benefitText.str().c_str());
  if (pipeline.trim().empty())
    return llvm::createStringError("the pipeline is empty");
  spec.pipeline = pipeline.str();
  return spec;
}

std::string
kelvo::describePipelineReduction(const PipelineReductionSpec &spec) {
  return "runs the pass pipeline '" + spec.pipeline + "' over the module";
}

namespace {
/// Runs a pass pipeline on the top-level module. Its argument is the name
/// of the reduction, which `PassReduction` takes as its own.
class PipelinePass : public PassWrapper<PipelinePass, OperationPass<ModuleOp>> {
public:
  // MLIR identifies passes by type ID, and a class in an anonymous namespace has to define its own
  // explicitly.
  MLIR_DEFINE_EXPLICIT_INTERNAL_INLINE_TYPE_ID(PipelinePass)

  PipelinePass(std::string name, OpPassManager pipeline)
      : name(std::move(name)), pipeline(std::move(pipeline)) {}

  // The result points into `name`, so it is valid only as long as the pass lives.
  llvm::StringRef getArgument() const override { return name; }
  llvm::StringRef getDescription() const override {
    return "Runs a pass pipeline given as a reduction";
  }

  // Dialects cannot be loaded while passes run, so those the inner passes need are declared up
  // front on behalf of the whole pipeline.
  void getDependentDialects(DialectRegistry &registry) const override {
    pipeline.getDependentDialects(registry);
  }

  void runOnOperation() override {
    // The inner pipeline runs on the module this pass was given, and its failure becomes the
    // failure of this pass.
    if (failed(runPipeline(pipeline, getOperation())))
      signalPassFailure();
  }

private:
  std::string name;
  OpPassManager pipeline;
};
} // namespace

/// Parses `text` into the passes of a top-level module. A pipeline written
/// as "builtin.module(...)" is taken as that module's passes, not as a
/// module nested in it. Passes anchored on other operations nest implicitly.
static FailureOr<OpPassManager> parseModulePipeline(llvm::StringRef text,
                                                    std::string &message) {
  llvm::raw_string_ostream errors(message);
  llvm::StringRef trimmed = text.trim();
  llvm::StringRef anchor = ModuleOp::getOperationName();
  // The parenthesis must follow, with spaces allowed between, so a pass whose name merely begins
  // with "builtin.module" is not mistaken for the anchor.
  if (trimmed.starts_with(anchor) &&
      trimmed.drop_front(anchor.size()).ltrim().starts_with("(")) {
    FailureOr<OpPassManager> parsed = parsePassPipeline(trimmed, errors);
    // The parser returned its own manager here, so implicit nesting has to be switched on
    // afterwards; the manager made below has it from the start.
    if (succeeded(parsed))
      parsed->setNesting(OpPassManager::Nesting::Implicit);
    return parsed;
  }
  // Text without the module anchor, such as "canonicalize,cse", is added to a manager already
  // anchored on the module.
  OpPassManager pipeline(anchor, OpPassManager::Nesting::Implicit);
  if (failed(parsePassPipeline(trimmed, pipeline, errors)))
    return failure();
  return pipeline;
}

// Cuts the parser's output down to the first line after its "error: " mark: "x:1:5: error: bad
// name" becomes "bad name". A line without the mark is kept whole.
std::string kelvo::pipelineParserComplaint(llvm::StringRef message) {
  llvm::StringRef first = message.trim().split('\n').first;
  size_t error = first.find("error: ");
  if (error != llvm::StringRef::npos)
    first = first.drop_front(error + llvm::StringRef("error: ").size());
  return first.trim().str();
}

// The passes named in the pipeline must be registered by now. The spec's name becomes the argument
// of the pass, and through it the name of the reduction.
llvm::Expected<std::unique_ptr<Reduction>>
kelvo::createPipelineReduction(MLIRContext *context,
                               const PipelineReductionSpec &spec) {
  std::string message;
  FailureOr<OpPassManager> pipeline =
      parseModulePipeline(spec.pipeline, message);
  if (failed(pipeline))
    return llvm::createStringError("%s",
                                   pipelineParserComplaint(message).c_str());
  return std::make_unique<PassReduction>(
      context, std::make_unique<PipelinePass>(spec.name, std::move(*pipeline)));
}

void kelvo::registerUpstreamPasses() {
  // The initializer of a static local runs once, even with several threads, so repeated calls
  // register nothing twice.
  static const bool registered = [] {
    registerAllPasses();
    return true;
  }();
  (void)registered;
}

llvm::Error
kelvo::addPipelineReductions(MLIRContext *context,
                             llvm::ArrayRef<PipelineReductionSpec> specs,
                             ReducePatternSet &patterns) {
  // With no specs the upstream passes are not registered at all.
  if (specs.empty())
    return llvm::Error::success();
  registerUpstreamPasses();
  // Starts with the names of the patterns already present; each spec then adds its own, so a clash
  // with a pattern and one between two specs are both found.
  llvm::StringSet<> taken;
  for (uint64_t i = 0; i < patterns.size(); ++i)
    taken.insert(patterns[i].getName());
  // The reductions are collected first and added after the loop, so an error in a later spec
  // leaves `patterns` unchanged.
  llvm::SmallVector<std::pair<std::unique_ptr<Reduction>, uint32_t>> made;
  for (const PipelineReductionSpec &spec : specs) {
    auto optionError = [&](llvm::StringRef problem) {
      return llvm::createStringError(
          "--%s '%s=%s': %s", passReductionOption.data(), spec.name.c_str(),
          spec.pipeline.c_str(), problem.str().c_str());
    };
    if (!taken.insert(spec.name).second)
      return optionError("a reduction of that name exists already");
    llvm::Expected<std::unique_ptr<Reduction>> reduction =
        createPipelineReduction(context, spec);
    if (!reduction)
      return optionError(llvm::toString(reduction.takeError()));
    made.emplace_back(std::move(*reduction), spec.benefit);
  }
  for (auto &[reduction, benefit] : made)
    patterns.add(std::move(reduction), benefit);
  return llvm::Error::success();
}

//===----------------------------------------------------------------------===//
// PluginOptions
//===----------------------------------------------------------------------===//

/// The help text of `--pass-reduction`, which the option only refers to.
static llvm::StringRef passReductionHelp() {
  static const std::string help =
      "Run a pass pipeline as a reduction: NAME=PIPELINE, or "
      "NAME:BENEFIT=PIPELINE (default benefit " +
      std::to_string(defaultPipelineReductionBenefit) + "; repeatable)";
  return help;
}

// These options make the command line accept the plugin arguments and list them in the help; the
// loading itself is done by loadPluginsFromArguments.
PluginOptions::PluginOptions(cl::OptionCategory &category)
    : dialectPlugins(
          llvm::StringRef(dialectPluginOption),
          cl::desc("Load the dialects of this plugin library (repeatable)"),
          cl::value_desc("file"), cl::cat(category)),
      passPlugins(llvm::StringRef(passPluginOption),
                  cl::desc("Load the passes of this plugin library, for "
                           "--pass-reduction (repeatable)"),
                  cl::value_desc("file"), cl::cat(category)),
      passReductions(llvm::StringRef(passReductionOption),
                     cl::desc(passReductionHelp()), cl::value_desc("spec"),
                     cl::cat(category)) {}

/// Returns the value of `argument` when it is `option`, else an empty
/// optional. `next` is the following argument, which `--option FILE` takes;
/// `usedNext` tells whether it did.
static std::optional<llvm::StringRef> matchOption(llvm::StringRef argument,
                                                  const char *next,
                                                  llvm::StringRef option,
                                                  bool &usedNext) {
  usedNext = false;
  // One or two dashes are accepted, as LLVM's own option parser does.
  if (!argument.consume_front("-"))
    return std::nullopt;
  argument.consume_front("-");
  if (!argument.consume_front(option))
    return std::nullopt;
  // "--load-pass-plugin=a.so" leaves "=a.so" here and yields "a.so".
  if (argument.consume_front("="))
    return argument;
  // Leftover text means a longer option name that only begins with `option`. An option that ends
  // the list without a value does not match either.
  if (!argument.empty() || !next)
    return std::nullopt;
  usedNext = true;
  return llvm::StringRef(next);
}

llvm::Error PluginOptions::loadPluginsFromArguments(
    llvm::ArrayRef<const char *> arguments, DialectRegistry &registry,
    llvm::StringMap<std::string> *pluginOfDialect) {
  // Index 0 is the program's name. An error ends the scan, but plugins loaded before it stay
  // loaded.
  for (size_t i = 1; i < arguments.size(); ++i) {
    llvm::StringRef argument = arguments[i];
    // Everything after "--" is positional, even if it looks like an option.
    if (argument == "--")
      break;
    const char *next = i + 1 < arguments.size() ? arguments[i + 1] : nullptr;
    bool usedNext;
    if (std::optional<llvm::StringRef> path =
            matchOption(argument, next, dialectPluginOption, usedNext)) {
      // The names are noted before loading, so that the dialects this plugin adds can be told from
      // those already registered.
      llvm::StringSet<> before;
      for (llvm::StringRef name : registry.getDialectNames())
        before.insert(name);
      if (llvm::Error error = loadDialectPlugin(*path, registry))
        return error;
      if (pluginOfDialect)
        for (llvm::StringRef name : registry.getDialectNames())
          if (!before.contains(name))
            pluginOfDialect->try_emplace(name, path->str());
    } else if (std::optional<llvm::StringRef> path =
                   matchOption(argument, next, passPluginOption, usedNext)) {
      if (llvm::Error error = loadPassPlugin(*path))
        return error;
    }
    // Skips a value taken from the next argument, so that a file name is not read as an option.
    // matchOption resets the flag on every call, so it is false when neither option matched.
    if (usedNext)
      ++i;
  }
  return llvm::Error::success();
}

llvm::Expected<llvm::SmallVector<PipelineReductionSpec>>
PluginOptions::getPipelineReductionSpecs() const {
  llvm::SmallVector<PipelineReductionSpec> specs;
  for (const std::string &text : passReductions) {
    llvm::Expected<PipelineReductionSpec> spec =
        parsePipelineReductionSpec(text);
    // The first bad spec ends the parsing, and its text is quoted as the user gave it.
    if (!spec)
      return llvm::createStringError("--%s '%s': %s",
                                     passReductionOption.data(), text.c_str(),
                                     llvm::toString(spec.takeError()).c_str());
    specs.push_back(std::move(*spec));
  }
  return specs;
}
