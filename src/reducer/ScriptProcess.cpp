//===- ScriptProcess.cpp - Running a test as a process group ----*- C++ -*-===//

#include "reducer/ScriptProcess.h"

#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/Twine.h"

#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

using namespace kelvo::reducer;

using Clock = std::chrono::steady_clock;

namespace {
/// A running test, as the watcher sees it.
struct RunningScript {
  Clock::time_point deadline = Clock::time_point::max();
  /// Set once the watcher has sent SIGTERM; SIGKILL follows at `killAt`.
  std::optional<ScriptEnd::Kind> stoppedAs;
  Clock::time_point killAt;
  std::chrono::milliseconds grace{0};
  const std::atomic<bool> *interrupted = nullptr;
  const std::atomic<bool> *cancelled = nullptr;
};

/// The tests running now, by process id (which is also their group's id).
/// An entry goes before its process is reaped, so a signal sent under the
/// lock never reaches a group whose id was reused.
struct Registry {
  std::mutex mutex;
  std::condition_variable changed;
  llvm::DenseMap<pid_t, RunningScript> running;
};
} // namespace

static Registry &getRegistry() {
  static Registry *registry = new Registry;
  return *registry;
}

/// Starts SIGTERM for `script` (group `pid`), then SIGKILL after its grace.
static void stop(pid_t pid, RunningScript &script, ScriptEnd::Kind why,
                 Clock::time_point now) {
  script.stoppedAs = why;
  script.killAt = now + script.grace;
  ::kill(-pid, SIGTERM);
}

/// Returns whether the test `pid` has ended, without reaping it.
static bool hasEnded(pid_t pid) {
  siginfo_t info = {};
  return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

/// Stops tests whose time is up or whose interrupt or cancel flag is raised;
/// sends SIGKILL to those whose grace is over. An interrupt flag may be
/// raised in a signal handler, which cannot wake this thread, so it looks at
/// least every 50 ms.
static void watchScripts() {
  Registry &registry = getRegistry();
  std::unique_lock<std::mutex> lock(registry.mutex);
  while (true) {
    Clock::time_point now = Clock::now();
    Clock::time_point next = now + std::chrono::milliseconds(50);
    for (auto &[pid, script] : registry.running) {
      bool stopRequested =
          isRaised(script.interrupted) || isRaised(script.cancelled);
      // A test that ended in time, whose runner has not taken its end yet
      // on a loaded machine, did not run out of time.
      if (!script.stoppedAs && !stopRequested && script.deadline <= now &&
          hasEnded(pid))
        continue;
      if (!script.stoppedAs && stopRequested)
        stop(pid, script, ScriptEnd::Stopped, now);
      else if (!script.stoppedAs && script.deadline <= now)
        stop(pid, script, ScriptEnd::TimedOut, now);
      else if (script.stoppedAs && script.killAt <= now) {
        ::kill(-pid, SIGKILL);
        script.killAt = Clock::time_point::max();
      }
      if (!script.stoppedAs)
        next = std::min(next, script.deadline);
      else
        next = std::min(next, script.killAt);
    }
    registry.changed.wait_until(lock, next);
  }
}

/// Starts the watcher thread once.
static void ensureWatcher() {
  static std::once_flag started;
  std::call_once(started, [] { std::thread(watchScripts).detach(); });
}

/// Returns this process's environment with each "NAME=VALUE" entry of
/// `overrides` in place of the variable of that name, as a null-terminated
/// list that points into `overrides` and the environment.
static std::vector<char *>
environmentWith(llvm::ArrayRef<std::string> overrides) {
  auto nameOf = [](llvm::StringRef entry) { return entry.split('=').first; };
  std::vector<char *> entries;
  for (char **entry = environ; *entry; ++entry)
    if (llvm::none_of(overrides, [&](const std::string &replacement) {
          return nameOf(replacement) == nameOf(*entry);
        }))
      entries.push_back(*entry);
  for (const std::string &replacement : overrides)
    entries.push_back(const_cast<char *>(replacement.c_str()));
  entries.push_back(nullptr);
  return entries;
}

/// Spawns `program` as the leader of a new process group with standard
/// input from /dev/null and `environment` as `runScript` describes it;
/// returns its pid or an errno value as a negative number.
static pid_t spawnInGroup(llvm::StringRef program,
                          llvm::ArrayRef<llvm::StringRef> arguments,
                          const ScriptLimits &limits,
                          llvm::ArrayRef<std::string> environment) {
  const std::optional<std::string> &output = limits.output;
  std::string path = program.str();
  std::vector<std::string> words;
  for (llvm::StringRef argument : arguments)
    words.push_back(argument.str());
  std::vector<char *> argv;
  for (std::string &word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP |
                                            POSIX_SPAWN_SETSIGMASK |
                                            POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  // Signals this process catches are reset by exec anyway; ignored ones
  // would stay ignored in the test.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM,
                     SIGXCPU, SIGXFSZ, SIGUSR1, SIGUSR2, SIGCHLD})
    sigaddset(&signals, signal);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (output) {
    // One file for both streams keeps their lines in order.
    posix_spawn_file_actions_addopen(
        &actions, 1, output->empty() ? "/dev/null" : output->c_str(),
        O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  } else if (limits.outputToStandardError) {
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
  }

  std::vector<char *> envp;
  if (!environment.empty())
    envp = environmentWith(environment);
  pid_t pid;
  int error = posix_spawn(&pid, path.c_str(), &actions, &attributes,
                          argv.data(), envp.empty() ? environ : envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return error ? -error : pid;
}

ScriptEnd kelvo::reducer::runScript(llvm::StringRef program,
                                    llvm::ArrayRef<llvm::StringRef> arguments,
                                    const ScriptLimits &limits,
                                    llvm::ArrayRef<std::string> environment) {
  ensureWatcher();
  Registry &registry = getRegistry();
  ScriptEnd end;
  pid_t pid;
  {
    // Registered under the same lock as the spawn, so that an interrupt
    // the watcher acts on cannot miss a test starting just then.
    std::lock_guard<std::mutex> lock(registry.mutex);
    pid = spawnInGroup(program, arguments, limits, environment);
    if (pid < 0) {
      end.kind = ScriptEnd::NotStarted;
      end.error = std::strerror(-pid);
      return end;
    }
    RunningScript &script = registry.running[pid];
    script.grace = limits.grace;
    script.interrupted = limits.interrupted;
    script.cancelled = limits.cancelled;
    if (limits.timeout)
      script.deadline = Clock::now() + *limits.timeout;
  }
  registry.changed.notify_all();

  // Wait without reaping: the group keeps its id until the leader is
  // reaped, which happens only after the entry is gone.
  siginfo_t info;
  while (waitid(P_PID, pid, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR)
    ;
  std::optional<ScriptEnd::Kind> stoppedAs;
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    stoppedAs = registry.running[pid].stoppedAs;
    // Whatever the stopped test left running in its group goes with it.
    if (stoppedAs)
      ::kill(-pid, SIGKILL);
    registry.running.erase(pid);
  }
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    ;
  if (stoppedAs) {
    end.kind = *stoppedAs;
  } else if (WIFEXITED(status)) {
    end.code = WEXITSTATUS(status);
  } else {
    end.kind = ScriptEnd::Killed;
    end.code = WTERMSIG(status);
    end.error = strsignal(end.code);
    if (WCOREDUMP(status))
      end.error += " (core dumped)";
  }
  return end;
}

std::string kelvo::reducer::describe(const ScriptEnd &end) {
  switch (end.kind) {
  case ScriptEnd::Exited:
    return ("exit status " + llvm::Twine(end.code)).str();
  case ScriptEnd::TimedOut:
    return "timed out";
  case ScriptEnd::Stopped:
    return "stopped by the interrupt";
  case ScriptEnd::Killed:
  case ScriptEnd::NotStarted:
    return end.error;
  }
  return "";
}
