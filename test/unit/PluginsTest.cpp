//===- PluginsTest.cpp - Plugin options and pipeline reductions -----------===//

#include "reducer/Plugins.h"

#include "mlir/IR/DialectRegistry.h"
#include "llvm/Support/Error.h"

#include "gtest/gtest.h"

#include <string>
#include <vector>

using namespace kelvo;

namespace {

// Each text must split into a name, a benefit and a pipeline. "late:5=cse" gives "late", 5 and
// "cse"; with no colon part, as in "my-cse=cse", the benefit is defaultPipelineReductionBenefit.
// Zero and 4294967295, the ends of the unsigned 32-bit range, are both accepted.
TEST(PluginsTest, ParsesPipelineReductionSpecs) {
  struct Case {
    const char *text;
    const char *name;
    uint32_t benefit;
    const char *pipeline;
  };
  const Case cases[] = {
      {"my-cse=cse", "my-cse", defaultPipelineReductionBenefit, "cse"},
      {"late:5=cse", "late", 5, "cse"},
      {"top:4294967295=cse", "top", 4294967295u, "cse"},
      {"zero:0=cse", "zero", 0, "cse"},
      // The pipeline is everything after the first '=', pass options too.
      {"opt.1_a=canonicalize{max-iterations=1}", "opt.1_a",
       defaultPipelineReductionBenefit, "canonicalize{max-iterations=1}"},
      {"nested=func.func(cse),symbol-dce", "nested",
       defaultPipelineReductionBenefit, "func.func(cse),symbol-dce"},
  };
  for (const Case &c : cases) {
    llvm::Expected<PipelineReductionSpec> spec =
        parsePipelineReductionSpec(c.text);
    // The message operands run only when the assertion fails, so takeError is reached only where
    // there is an error to take. The assertion also leaves the test there, before the spec is
    // dereferenced.
    ASSERT_TRUE(bool(spec))
        << c.text << ": " << llvm::toString(spec.takeError());
    EXPECT_EQ(spec->name, c.name) << c.text;
    EXPECT_EQ(spec->benefit, c.benefit) << c.text;
    EXPECT_EQ(spec->pipeline, c.pipeline) << c.text;
  }
}

// Messages are compared whole, so they also show where the text was cut: "a:1:2=cse" reports the
// benefit '1:2', as the name ends at the first colon. A pipeline of blanks alone counts as empty.
TEST(PluginsTest, RejectsMalformedPipelineReductionSpecs) {
  struct Case {
    const char *text;
    const char *message;
  };
  const Case cases[] = {
      {"cse", "expected NAME=PIPELINE or NAME:BENEFIT=PIPELINE"},
      {"=cse", "the reduction name '' must be letters, digits, '-', '_' or "
               "'.'"},
      {":3=cse", "the reduction name '' must be letters, digits, '-', '_' or "
                 "'.'"},
      {"a b=cse", "the reduction name 'a b' must be letters, digits, '-', "
                  "'_' or '.'"},
      {"a:=cse", "the benefit '' is not an unsigned 32-bit number"},
      {"a:-1=cse", "the benefit '-1' is not an unsigned 32-bit number"},
      {"a:4294967296=cse",
       "the benefit '4294967296' is not an unsigned 32-bit number"},
      {"a:1:2=cse", "the benefit '1:2' is not an unsigned 32-bit number"},
      {"a=", "the pipeline is empty"},
      {"a:3=  ", "the pipeline is empty"},
  };
  for (const Case &c : cases) {
    llvm::Expected<PipelineReductionSpec> spec =
        parsePipelineReductionSpec(c.text);
    ASSERT_FALSE(bool(spec)) << c.text;
    // Taking the error out also handles it, which an llvm::Expected that holds one needs before it
    // is destroyed.
    EXPECT_EQ(llvm::toString(spec.takeError()), c.message) << c.text;
  }
}

/// Returns which plugin a scan of `arguments` tries to load first, told by
/// the start of the error that a missing file gives ("cannot load pass
/// plugin '/no/b.so'"), or "" when it tries none.
std::string firstPluginTried(std::vector<const char *> arguments) {
  mlir::DialectRegistry registry;
  // Index 0 holds the program's name, so the arguments under test start at index 1. The vector is
  // a copy, and the caller's table stays as it was.
  arguments.insert(arguments.begin(), "tool");
  llvm::Error error =
      PluginOptions::loadPluginsFromArguments(arguments, registry);
  if (!error)
    return "";
  std::string message = llvm::toString(std::move(error));
  // The search finds the closing quote of the path, and adding one keeps that quote while dropping
  // the colon and the loader's own reason, which differs between platforms.
  return message.substr(0, message.find("':") + 1);
}

// The paths name plugins that are not there, so an attempt to load one shows up as an error, and
// an empty `tried` means that no option was recognised. An empty value after "=" still counts as a
// value and is tried as '', while the bare option at the end is passed over.
TEST(PluginsTest, FindsPluginOptionsInEveryForm) {
  struct Case {
    std::vector<const char *> arguments;
    const char *tried;
  };
  const Case cases[] = {
      {{"--load-dialect-plugin=/no/a.so"},
       "cannot load dialect plugin '/no/a.so'"},
      {{"-load-dialect-plugin=/no/a.so"},
       "cannot load dialect plugin '/no/a.so'"},
      {{"--load-pass-plugin", "/no/b.so"},
       "cannot load pass plugin '/no/b.so'"},
      {{"-load-pass-plugin", "/no/b.so"}, "cannot load pass plugin '/no/b.so'"},
      {{"--load-pass-plugin="}, "cannot load pass plugin ''"},
      // The first in the order given is loaded first.
      {{"x.mlir", "--load-pass-plugin=/no/b.so",
        "--load-dialect-plugin=/no/a.so"},
       "cannot load pass plugin '/no/b.so'"},
      // Not these options: other names, a missing value, after "--".
      {{"--load-dialect-plugins=/no/a.so"}, ""},
      {{"---load-dialect-plugin=/no/a.so"}, ""},
      {{"load-dialect-plugin=/no/a.so"}, ""},
      {{"--load-pass-plugin"}, ""},
      {{"--", "--load-pass-plugin=/no/b.so"}, ""},
      {{}, ""},
  };
  // The label checks for an empty list first, since the last case has no first argument to print.
  for (const Case &c : cases)
    EXPECT_EQ(firstPluginTried(c.arguments), c.tried)
        << (c.arguments.empty() ? "(none)" : c.arguments[0]);
}

} // namespace
