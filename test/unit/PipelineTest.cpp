//===- PipelineTest.cpp - Pass pipelines as trees, and their search -------===//

#include "reducer/ContentHash.h"
#include "reducer/PassPipeline.h"
#include "reducer/PipelineArguments.h"
#include "reducer/PipelineSearch.h"
#include "reducer/ScriptPool.h"

#include "reduce/Tester.h"

#include "mlir/Pass/Pass.h"
#include "mlir/Pass/PassRegistry.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/FileUtilities.h"

#include "gtest/gtest.h"

#include <cmath>
#include <cstdlib>

using namespace kelvo::reducer;

namespace {

/// Returns the pipeline that `text` parses into; fails the test otherwise.
PassPipeline parse(llvm::StringRef text) {
  llvm::Expected<PassPipeline> pipeline = PassPipeline::parse(text);
  if (!pipeline) {
    // `toString` consumes the error, which an `Expected` requires before it is destroyed. The
    // failure is recorded without stopping, because this function has to return a pipeline.
    ADD_FAILURE() << text.str() << ": " << llvm::toString(pipeline.takeError());
    return *PassPipeline::parse("builtin.module()");
  }
  return std::move(*pipeline);
}

/// Returns the bits of `size` that `positions` sets.
llvm::BitVector bits(size_t size, std::initializer_list<size_t> positions) {
  // Starts with every bit clear, and each position must be below `size`. `bits(4, {0, 3})` marks
  // the first and last of four passes.
  llvm::BitVector result(size);
  for (size_t position : positions)
    result.set(position);
  return result;
}

/// A pass registered by the process itself, as a pass plugin's would be.
struct LateRegisteredPass
    : public mlir::PassWrapper<LateRegisteredPass, mlir::OperationPass<>> {
  MLIR_DEFINE_EXPLICIT_INTERNAL_INLINE_TYPE_ID(LateRegisteredPass)
  llvm::StringRef getArgument() const override { return "late-registered"; }
  // Does nothing, since the tests only parse a pipeline that names the pass and never run it.
  void runOnOperation() override {}
};

TEST(PassPipelineTest, PrintsWhatItParsesWithoutBlanks) {
  struct Case {
    const char *text;
    const char *printed;
    size_t passes;
    size_t options;
  };
  // Nestings such as `func.func` do not count as passes, and an option value is opaque. In the
  // `default-pipeline={canonicalize{max-iterations=2}}` case the inner `canonicalize` and its
  // option are not counted: the passes are `canonicalize` and `inline`, and the options are
  // `disable-patterns`, `default-pipeline` and the outer `max-iterations`, giving 2 and 3.
  const Case cases[] = {
      {"builtin.module()", "builtin.module()", 0, 0},
      {"builtin.module(cse)", "builtin.module(cse)", 1, 0},
      {" builtin.module( cse , func.func( canonicalize{ max-iterations=4  "
       "top-down=false } ) ) ",
       "builtin.module(cse,func.func(canonicalize{max-iterations=4 "
       "top-down=false}))",
       2, 2},
      {"builtin.module(canonicalize{})", "builtin.module(canonicalize)", 1, 0},
      // Option values with lists, braces and quotes stay whole.
      {"builtin.module(canonicalize{disable-patterns=a,b},inline{default-"
       "pipeline={canonicalize{max-iterations=2}} max-iterations=2})",
       "builtin.module(canonicalize{disable-patterns=a,b},inline{default-"
       "pipeline={canonicalize{max-iterations=2}} max-iterations=2})",
       2, 3},
      {"builtin.module(inline{default-pipeline='canonicalize' "
       "max-iterations=2})",
       "builtin.module(inline{default-pipeline='canonicalize' "
       "max-iterations=2})",
       1, 2},
      {"any(func.func(cse),gpu.module(func.func(cse,sccp)))",
       "any(func.func(cse),gpu.module(func.func(cse,sccp)))", 3, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    PassPipeline pipeline = parse(c.text);
    EXPECT_EQ(pipeline.str(), c.printed);
    EXPECT_EQ(pipeline.countPasses(), c.passes);
    EXPECT_EQ(pipeline.countOptions(), c.options);
    EXPECT_TRUE(pipeline.isValid());
    // The printed form must parse back into an equal pipeline, so the text can stand for the tree.
    EXPECT_EQ(parse(pipeline.str()), pipeline);
  }
}

TEST(PassPipelineTest, SplitsOptionsAtBlanksOutsideBracesAndQuotes) {
  // The input separates options by two spaces and by a tab, and neither may yield an empty entry.
  // In `d="r } s"` the brace is inside quotes and closes nothing.
  std::vector<std::string> expected = {"a=1", "b={x y}", "c='p q'",
                                       "d=\"r } s\"", "flag"};
  EXPECT_EQ(splitPassOptions(" a=1  b={x y}\tc='p q' d=\"r } s\" flag "),
            expected);
  EXPECT_TRUE(splitPassOptions("  ").empty());
}

TEST(PassPipelineTest, RejectsWhatMLIRRejectsInOneLine) {
  struct Case {
    const char *text;
    const char *complaint;
  };
  const Case cases[] = {
      {"builtin.module(no-such-pass)",
       "'no-such-pass' does not refer to a registered pass or pass pipeline"},
      {"cse", "expected pass pipeline to be wrapped with the anchor operation "
              "type"},
      {"builtin.module(cse))", "extra closing ')'"},
      {"builtin.module(canonicalize{no-such-option=1})", "no-such-option"},
      // MLIR takes no empty nesting below the root.
      {"builtin.module(func.func())", "does not refer to a registered pass"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    llvm::Expected<PassPipeline> pipeline = PassPipeline::parse(c.text);
    ASSERT_FALSE(pipeline);
    std::string message = llvm::toString(pipeline.takeError());
    // Only a part of the message is compared, as the wording around it comes from MLIR's parser.
    EXPECT_NE(message.find(c.complaint), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST(PassPipelineTest, KnowsPassesRegisteredAfterTheUpstreamOnes) {
  EXPECT_FALSE(PassPipeline::parse("builtin.module(late-registered)"));
  // Registration holds for the whole process, so the parse that must fail comes first. The parse
  // after it shows that the known passes are not fixed by that earlier parse.
  mlir::PassRegistration<LateRegisteredPass>();
  EXPECT_EQ(parse("builtin.module(late-registered)").countPasses(), 1u);
}

TEST(PassPipelineTest, DropsPassesOptionsAndTheNestingsLeftEmpty) {
  PassPipeline pipeline =
      parse("builtin.module(cse,func.func(canonicalize{max-iterations=4 "
            "top-down=false},gpu.module(sccp)),inline{max-iterations=2})");
  ASSERT_EQ(pipeline.countPasses(), 4u);
  struct Case {
    // Bit i stands for the i-th pass in the order of the text, across nestings: 0 is `cse`, 1
    // `canonicalize`, 2 `sccp` and 3 `inline`.
    llvm::BitVector drop;
    const char *expected;
  };
  const Case cases[] = {
      {bits(4, {}),
       "builtin.module(cse,func.func(canonicalize{max-iterations=4 "
       "top-down=false},gpu.module(sccp)),inline{max-iterations=2})"},
      {bits(4, {0, 3}),
       "builtin.module(func.func(canonicalize{max-iterations=4 "
       "top-down=false},gpu.module(sccp)))"},
      // The inner nesting goes with its one pass, the outer one stays.
      {bits(4, {2}), "builtin.module(cse,func.func(canonicalize{max-"
                     "iterations=4 top-down=false}),inline{max-iterations=2})"},
      // Both go once neither holds a pass.
      {bits(4, {1, 2}), "builtin.module(cse,inline{max-iterations=2})"},
      {bits(4, {0, 1, 2, 3}), "builtin.module()"},
  };
  for (const Case &c : cases) {
    // Returns a new pipeline and leaves `pipeline` as it was, which the later cases rely on. The
    // result must stay valid, and this is why emptied nestings go too: MLIR rejects them below the
    // root.
    PassPipeline dropped = pipeline.withoutPasses(c.drop);
    EXPECT_EQ(dropped.str(), c.expected);
    EXPECT_TRUE(dropped.isValid()) << c.expected;
  }
  // Options are numbered through the whole pipeline, not per pass: 0 and 1 belong to
  // `canonicalize`, 2 to `inline`.
  EXPECT_EQ(pipeline.withoutOption(0).str(),
            "builtin.module(cse,func.func(canonicalize{top-down=false},"
            "gpu.module(sccp)),inline{max-iterations=2})");
  // Removing a pass's last option removes its braces as well.
  EXPECT_EQ(pipeline.withoutOption(2).str(),
            "builtin.module(cse,func.func(canonicalize{max-iterations=4 "
            "top-down=false},gpu.module(sccp)),inline)");
}

//===----------------------------------------------------------------------===//
// PipelineSearch
//===----------------------------------------------------------------------===//

/// The bundled case's pipeline: thirteen passes, of which an affine tiling
/// and the integer range optimisations after it crash mlir-opt.
constexpr llvm::StringLiteral longPipeline =
    "builtin.module(func.func(canonicalize{max-iterations=4},cse),inline,"
    "func.func(affine-loop-normalize,affine-loop-fusion{mode=producer},"
    "affine-scalrep),func.func(affine-loop-tile{tile-size=4}),symbol-dce,"
    "func.func(loop-invariant-code-motion,canonicalize),int-range-"
    "optimizations,sccp,func.func(cse))";

/// Returns the names of the passes of `element`, at every depth, with their
/// options as written.
void collectPasses(const PipelineElement &element,
                   std::vector<std::string> &passes) {
  // Visits elements in the order of the text and descends into nestings where they stand. The
  // root's own name is not recorded.
  for (const PipelineElement &nested : element.elements) {
    if (nested.isNesting()) {
      collectPasses(nested, passes);
      continue;
    }
    std::string pass = nested.name;
    // Builds one string such as "affine-loop-tile tile-size=4", which `Needs` splits again at the
    // blanks. That works as long as no option value contains a blank, as in `longPipeline`.
    for (const std::string &option : nested.options)
      pass += " " + option;
    passes.push_back(pass);
  }
}

/// A script that needs some passes, each with some of its options.
struct Needs {
  /// Each entry: a pass's name, then the options it must have.
  std::vector<std::vector<std::string>> passes;

  bool operator()(const PassPipeline &pipeline) const {
    std::vector<std::string> present;
    collectPasses(pipeline.getRoot(), present);
    // With no needs this is true for any pipeline, which makes the "no pass" case shrink to an
    // empty root. Order and repetition are not checked: each need only has to be met by some pass
    // that is present.
    return llvm::all_of(passes, [&](const std::vector<std::string> &need) {
      return llvm::any_of(present, [&](const std::string &pass) {
        llvm::SmallVector<llvm::StringRef> words;
        llvm::StringRef(pass).split(words, ' ');
        // Options are compared as whole words, so `tile-size=4` must be present exactly as
        // written; options beyond the needed ones do no harm.
        return words[0] == need[0] &&
               llvm::all_of(llvm::drop_begin(need), [&](const std::string &o) {
                 return llvm::is_contained(words, o);
               });
      });
    });
  }
};

TEST(PipelineSearchTest, KeepsOnlyWhatTheScriptNeedsInFewTests) {
  struct Case {
    const char *name;
    Needs needs;
    const char *expected;
  };
  // In the case of passes that come twice, the `cse` left is the last one, in a nesting of its
  // own: neighbouring nestings with the same anchor are not merged.
  const Case cases[] = {
      {"the tiling and the range analysis after it",
       {{{"affine-loop-tile"}, {"int-range-optimizations"}}},
       "builtin.module(func.func(affine-loop-tile),int-range-optimizations)"},
      {"an option of a pass",
       {{{"affine-loop-tile", "tile-size=4"}, {"int-range-optimizations"}}},
       "builtin.module(func.func(affine-loop-tile{tile-size=4}),int-range-"
       "optimizations)"},
      {"two passes that come twice",
       {{{"canonicalize"}, {"cse"}}},
       "builtin.module(func.func(canonicalize),func.func(cse))"},
      {"no pass", {}, "builtin.module()"},
  };
  PassPipeline start = parse(longPipeline);
  size_t passes = start.countPasses();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    unsigned tests = 0;
    // The callback's answer steers the search: true keeps the candidate as the new current
    // pipeline, false discards it.
    PassPipeline end =
        reducePipelineRound(start, [&](const PipelineCandidate &candidate) {
          ++tests;
          EXPECT_TRUE(candidate.pipeline.isValid()) << candidate.pipeline.str();
          return c.needs(candidate.pipeline);
        });
    EXPECT_EQ(end.str(), c.expected);
    // Every pass is needed at the end: dropping any one loses the behaviour.
    for (size_t i = 0; i < end.countPasses(); ++i) {
      llvm::BitVector drop(end.countPasses());
      drop.set(i);
      EXPECT_FALSE(c.needs(end.withoutPasses(drop))) << i;
    }
    // For 13 passes the logarithm is about 3.7, so a result with two passes allows 14.8 + 2, at
    // most 16 tests. The count includes the tests spent on options.
    EXPECT_LE(tests, 4 * std::log2(double(passes)) + end.countPasses())
        << tests << " tests";
  }
}

TEST(PipelineSearchTest, PeekingAheadSeesWhatRejectionsWouldBring) {
  PassPipeline start = parse(longPipeline);
  PipelineSearch search(start);
  std::vector<std::string> peeked;
  // `peek(ahead)` gives the candidate that would come up after `ahead` rejections and does not
  // move the search; no value means that there are no more.
  for (size_t ahead = 0;
       std::optional<PipelineCandidate> candidate = search.peek(ahead); ++ahead)
    peeked.push_back(candidate->pipeline.str());
  // Every pass chunk down to single passes, then every option.
  EXPECT_GT(peeked.size(), start.countPasses() + start.countOptions());
  // Replays the search with real rejections and compares each candidate with the one foreseen.
  // Rejecting all of them must end the search with the starting pipeline unchanged.
  for (const std::string &expected : peeked) {
    ASSERT_FALSE(search.done());
    EXPECT_EQ(search.peek()->pipeline.str(), expected);
    search.reject();
  }
  EXPECT_TRUE(search.done());
  EXPECT_EQ(search.getCurrent(), start);

  // Accepting a candidate seen ahead is rejecting those before it and
  // accepting it.
  PipelineSearch ahead(start), stepwise(start);
  // The distances mix far, immediate and near candidates, so a position wrongly carried over from
  // one accept shows up in the next.
  for (size_t skip : {3, 0, 2, 1}) {
    ahead.accept(skip);
    for (size_t i = 0; i < skip; ++i)
      stepwise.reject();
    stepwise.accept(0);
    ASSERT_EQ(ahead.getCurrent(), stepwise.getCurrent());
    // Equal pipelines are not enough: both searches must also propose the same next candidate, so
    // their positions agree. A candidate has to be left after each of the four accepts.
    ASSERT_EQ(ahead.peek()->pipeline, stepwise.peek()->pipeline);
  }
}

TEST(PipelineSearchTest, DropsOptionsOneAtATimeAfterThePasses) {
  PassPipeline start =
      parse("builtin.module(canonicalize{max-iterations=4 top-down=false "
            "region-simplify=disabled})");
  std::vector<std::pair<PipelineStep, std::string>> tried;
  PassPipeline end =
      reducePipelineRound(start, [&](const PipelineCandidate &candidate) {
        tried.emplace_back(candidate.step, candidate.pipeline.str());
        // Accepts a candidate only if it drops an option and still holds `top-down`. Dropping the
        // pass is refused, dropping `max-iterations` accepted, dropping `top-down` refused and
        // dropping `region-simplify` accepted, which gives the four entries below. After an accept
        // the remaining options move up, and the search goes on with the one now in that place.
        return candidate.step == PipelineStep::DropOption &&
               candidate.pipeline.str().find("top-down") != std::string::npos;
      });
  std::vector<std::pair<PipelineStep, std::string>> expected = {
      {PipelineStep::DropPasses, "builtin.module()"},
      {PipelineStep::DropOption,
       "builtin.module(canonicalize{top-down=false region-simplify=disabled})"},
      {PipelineStep::DropOption,
       "builtin.module(canonicalize{region-simplify=disabled})"},
      {PipelineStep::DropOption,
       "builtin.module(canonicalize{top-down=false})"},
  };
  EXPECT_EQ(tried, expected);
  EXPECT_EQ(end.str(), "builtin.module(canonicalize{top-down=false})");
  EXPECT_EQ(getStepName(PipelineStep::DropOption), "pipeline-drop-option");
}

//===----------------------------------------------------------------------===//
// Giving tests the pipeline
//===----------------------------------------------------------------------===//

TEST(PipelineArgumentsTest, ReplacesEveryPlaceholderOnce) {
  std::vector<std::string> arguments = {"--pass-pipeline={pipeline}",
                                        "{pipeline}{pipeline}", "{pipe", "-"};
  EXPECT_TRUE(mentionsPipeline(arguments));
  // The placeholder must be whole within one argument; pieces spread over two do not count.
  EXPECT_FALSE(mentionsPipeline({"{pipe", "pipeline}"}));
  std::vector<std::string> expected = {"--pass-pipeline=builtin.module(cse)",
                                       "builtin.module(cse)builtin.module(cse)",
                                       "{pipe", "-"};
  EXPECT_EQ(
      substitutePipeline(arguments, llvm::StringRef("builtin.module(cse)")),
      expected);
  // Without a pipeline the arguments come back untouched, placeholders included.
  EXPECT_EQ(substitutePipeline(arguments, std::nullopt), arguments);
  // A pipeline whose own text holds the placeholder is not replaced again.
  EXPECT_EQ(substitutePipeline({"{pipeline}"}, llvm::StringRef("p{pipeline}")),
            std::vector<std::string>{"p{pipeline}"});
  EXPECT_EQ(pipelineEnvironmentEntry("builtin.module(cse)"),
            "KELVO_PIPELINE=builtin.module(cse)");
}

TEST(PipelineArgumentsTest, ScriptsGetThePipelineInArgumentsAndEnvironment) {
  // The script is interesting when its first argument and KELVO_PIPELINE
  // are what it expects, passed as its next two arguments.
  const char *script =
      "test \"$1\" = \"$2\" && test \"$KELVO_PIPELINE\" = \"$3\"";
  llvm::SmallString<64> candidate;
  ASSERT_FALSE(
      llvm::sys::fs::createTemporaryFile("pipeline", "mlir", candidate));
  // Deletes the file when the test returns, also when an assertion ends it early.
  llvm::FileRemover removeCandidate(candidate);
  ::setenv("KELVO_PIPELINE", "from-the-caller", /*overwrite=*/1);
  struct Case {
    std::optional<llvm::StringRef> pipeline;
    std::vector<std::string> expected;
  };
  // Without a pipeline the placeholder stays in the argument and the script sees the caller's own
  // `KELVO_PIPELINE`, set above. With one, the judge's value has to win over the caller's.
  const Case cases[] = {
      {llvm::StringRef("builtin.module(func.func(cse))"),
       {"--pass-pipeline=builtin.module(func.func(cse))",
        "builtin.module(func.func(cse))"}},
      {std::nullopt, {"--pass-pipeline={pipeline}", "from-the-caller"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pipeline.value_or("no pipeline").str());
    // With `sh -c`, the word after the script becomes $0, so "sh" fills that place and the
    // argument with the placeholder is $1. In the case without a pipeline, the expected $2 holds
    // the placeholder too. Under `any()` both are replaced and still agree, so it is the
    // environment check that makes the script refuse.
    ScriptCommand command{"/bin/sh",
                          {"-c", script, "sh", "--pass-pipeline={pipeline}",
                           c.expected[0], c.expected[1]}};
    ScriptJudge judge(/*jobs=*/1, command);
    kelvo::Tester tester("/bin/sh", {}, /*expectFailure=*/false,
                         /*writeBytecode=*/false);
    kelvo::TestCase testCase = tester.get(candidate);
    EXPECT_TRUE(judge.judgeNow(testCase, c.pipeline).isInteresting());
    // Under another pipeline the script finds the candidate boring.
    EXPECT_FALSE(
        judge.judgeNow(testCase, llvm::StringRef("any()")).isInteresting());
  }
  ::unsetenv("KELVO_PIPELINE");
}

TEST(PipelineArgumentsTest, VerdictsAreKeyedByModuleAndPipeline) {
  // Both texts are nine bytes long, so their sizes agree and only the hash can tell them apart.
  ContentKey module = fingerprintBytes("module {}"),
             other = fingerprintBytes("module{ }");
  ContentKey cse = keyUnderPipeline(module, "builtin.module(cse)");
  EXPECT_EQ(cse, keyUnderPipeline(module, "builtin.module(cse)"));
  // The key keeps the size of the module alone; the length of the pipeline text is not added.
  EXPECT_EQ(cse.size, module.size);
  // The key must differ from the bare module's, from that of the same module under another
  // pipeline, and from that of another module under the same pipeline. Otherwise a verdict could
  // be reused for a test that was never run.
  for (ContentKey different :
       {module, keyUnderPipeline(module, "builtin.module()"),
        keyUnderPipeline(other, "builtin.module(cse)")})
    EXPECT_FALSE(cse == different);
}

} // namespace
