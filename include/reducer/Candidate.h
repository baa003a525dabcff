//===- Candidate.h - One candidate of a search, stage by stage --*- C++ -*-===//
//
// A candidate is a chunk of a reduction's matches applied to a clone of the
// module a search works on. It goes through stages: a worker may verify and
// print it, it waits for a job, its test runs, its verdict is in; or it is
// rejected without a test. Each stage says which of its fields are valid.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_CANDIDATE_H
#define KELVO_REDUCER_CANDIDATE_H

#include "reduce/Tester.h"
#include "reducer/ContentHash.h"
#include "reducer/DeltaSearch.h"
#include "reducer/ErasureMemory.h"
#include "reducer/Judge.h"
#include "reducer/ModuleVersion.h"

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace kelvo::reducer {

/// What a worker found on a candidate's module: whether it verified, what
/// the verifier said, and, where they were wanted, its bytes.
struct Rendering {
  /// Whether the module verified.
  bool valid = false;
  /// What the verifier said, clipped.
  std::string diagnostics;
  /// Missing when not wanted or when the writer failed.
  std::optional<std::string> bytes;
  ContentKey key;
};

/// One chunk's candidate: a rewritten clone of a search state's module,
/// rendered once into its candidate file, with its test case and, once
/// known, its verdict.
struct Candidate {
  /// Where a candidate stands.
  enum class Stage {
    /// A worker verifies and prints the module, which is the worker's until
    /// `CandidateBuilder::finishRendering` takes `rendering`.
    Rendering,
    /// Written to its file, it waits for a job to be judged.
    AwaitingJob,
    /// Its test runs, or one of the same bytes does: `pending`.
    Judging,
    /// Its verdict is known: `verdict`.
    Judged,
    /// It cannot be kept whatever a test would say: a rewrite failed, it
    /// does not verify, it is no smaller, it changed nothing, or what it
    /// erases was ruled out. It also stands here until it is built.
    Rejected,
  };

  Stage stage = Stage::Rejected;
  /// The rewritten clone, its bytes (the output if it is kept: the script
  /// may have changed its file) and their fingerprint. The clone and the
  /// bytes are dropped while the candidate is unlikely to be kept, to bound
  /// what speculation holds, and built again when needed.
  ModuleVersion version;
  /// The chunk of the matches the candidate applies.
  Chunk chunk;
  /// Owns the candidate file while the candidate lives.
  std::optional<TestCase> testCase;
  /// For a reduction of monotone erasures, the top-level symbols that the
  /// candidate erased from the module of its search state.
  SharedSymbolNames erased;
  /// Valid when `Judged`.
  std::optional<Verdict> verdict;
  /// Valid when `Judging`.
  std::shared_future<Verdict> pending;
  /// When its test, or the one of the same bytes it waits for, started.
  std::optional<std::chrono::steady_clock::time_point> testStarted;
  /// Valid when `Rendering`.
  std::future<Rendering> rendering;
  /// Whether the chunk was applied again until the clone stopped changing;
  /// a rebuild applies it the same way.
  bool repeatUntilUnchanged = false;
  /// Whether, so applied, its last run left the clone as it was: the same
  /// chunk applied to its module changes nothing.
  bool converged = false;
  /// Whether the module and the bytes go once rendered: speculation holds
  /// too many modules.
  bool dropOnceRendered = false;
  /// The pass pipeline its test is given, when the run reduces one; the
  /// candidates of one pipeline share its text.
  std::shared_ptr<const std::string> pipeline;

  Candidate() = default;
  Candidate(const Candidate &) = delete;
  Candidate &operator=(const Candidate &) = delete;
  /// Waits for the worker that renders the module, if any.
  ~Candidate();

  /// Returns whether nothing more happens to it: it was judged or rejected.
  bool isSettled() const {
    return stage == Stage::Judged || stage == Stage::Rejected;
  }
  /// Returns whether a worker is writing its bytes.
  bool isRendering() const { return stage == Stage::Rendering; }
  /// Returns whether the candidate may still be found interesting: it is
  /// not rejected, and not judged boring.
  bool mayBeInteresting() const;
  /// Returns whether its verdict is in or ready to be taken, so that the
  /// search can follow it now.
  bool isDecided() const;

  /// Takes the judge's verdict once it is ready, waiting at most `timeout`,
  /// and records it in `cache`; returns whether the candidate is settled.
  /// A candidate that awaits its job or its rendering is not.
  bool poll(VerdictCache &cache, std::chrono::milliseconds timeout);

  /// Answers the candidate, which holds its fingerprint, from `cache` or
  /// from a judgement of the same bytes that runs; returns whether it could.
  bool answerFrom(VerdictCache &cache);

  /// Returns the key of its verdict: its bytes' fingerprint, with its
  /// pipeline if it has one.
  ContentKey getVerdictKey() const;

  /// Returns the pipeline's text to give its test, if it has one.
  std::optional<std::string> getPipelineText() const;
};

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_CANDIDATE_H
