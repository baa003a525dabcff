//===- TestLauncher.cpp - Running tests through a job launcher --*- C++ -*-===//

#include "reducer/TestLauncher.h"

#include "reducer/PipelineArguments.h"
#include "reducer/ScriptOutput.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/ADT/Twine.h"
#include "llvm/Support/Allocator.h"
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/Errno.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/Signals.h"
#include "llvm/Support/StringSaver.h"
#include "llvm/Support/raw_ostream.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace kelvo;
using namespace kelvo::reducer;

/// Runs on the node: marks the status file as started, runs the script with
/// its arguments and the candidate (all of them positional parameters, so
/// that no user text is ever part of shell code), with the pipeline of the
/// candidate's pipeline file, if any, in its environment, then records the
/// script's exit status. The wrapper exits 0 once the status is recorded, so
/// that the launcher's own exit status and messages speak only of the
/// launcher.
static constexpr llvm::StringLiteral wrapperScript =
    "#!/bin/sh\n"
    "# Written by kelvo-reduce: runs an interestingness test and records its\n"
    "# exit status next to the candidate, the last argument.\n"
    "for candidate; do :; done\n"
    "if [ -f \"$candidate.pipeline\" ]; then\n"
    "  KELVO_PIPELINE=$(cat \"$candidate.pipeline\") || exit\n"
    "  export KELVO_PIPELINE\n"
    "fi\n"
    "echo running > \"$candidate.status\" || exit\n"
    "\"$@\"\n"
    "echo $? > \"$candidate.status\"\n";

/// How many lines of the launcher's standard error an error message quotes.
static constexpr size_t quotedLogLines = 3;

std::vector<std::string>
kelvo::reducer::splitCommandLine(llvm::StringRef commandLine) {
  llvm::BumpPtrAllocator allocator;
  llvm::StringSaver saver(allocator);
  llvm::SmallVector<const char *, 8> words;
  llvm::cl::TokenizeGNUCommandLine(commandLine, saver, words);
  return std::vector<std::string>(words.begin(), words.end());
}

/// Writes one line to standard error with a single write, so that it stays
/// whole while other threads print; on a terminal it first clears the status
/// line it would otherwise run into.
static void warn(const llvm::Twine &text) {
  std::string line = ::isatty(2) ? "\r\x1b[K" : "";
  line += ("kelvo-reduce: warning: " + text + "\n").str();
  (void)::write(2, line.data(), line.size());
}

/// Returns the content of `path`, empty when it cannot be read. Reads with
/// read(2) rather than a mapping: the file may be written on another host.
static std::string readSmallFile(const llvm::Twine &path) {
  auto buffer = llvm::MemoryBuffer::getFileAsStream(path);
  return buffer ? (*buffer)->getBuffer().str() : std::string();
}

/// Reads the exit status that the wrapper recorded in `text` into `status`;
/// returns true on failure, when there is none.
static bool parseStatus(llvm::StringRef text, int &status) {
  return text.trim().getAsInteger(10, status);
}

/// Returns the last few non-empty lines of `text`, joined with "; ".
static std::string lastLines(llvm::StringRef text) {
  llvm::SmallVector<llvm::StringRef, 16> lines;
  text.split(lines, '\n', /*MaxSplit=*/-1, /*KeepEmpty=*/false);
  llvm::erase_if(lines,
                 [](llvm::StringRef line) { return line.trim().empty(); });
  size_t skip =
      lines.size() > quotedLogLines ? lines.size() - quotedLogLines : 0;
  llvm::SmallVector<llvm::StringRef, 4> quoted;
  for (llvm::StringRef line : llvm::drop_begin(lines, skip))
    quoted.push_back(line.trim());
  return llvm::join(quoted, "; ");
}

//===----------------------------------------------------------------------===//
// SideFile
//===----------------------------------------------------------------------===//

namespace {
/// A file next to a candidate (its status or its launcher's log), readable
/// by its owner only, removed with the test or by a signal.
class SideFile {
public:
  explicit SideFile(std::string path) : path(std::move(path)) {
    llvm::sys::RemoveFileOnSignal(this->path);
  }
  ~SideFile() {
    llvm::sys::fs::remove(path);
    llvm::sys::DontRemoveFileOnSignal(path);
  }
  SideFile(const SideFile &) = delete;
  SideFile &operator=(const SideFile &) = delete;

  /// Creates the file anew, empty; fails if that fails. The folder may be
  /// shared with others: a file that is not ours, or a link planted under
  /// the name, makes the creation fail instead of being followed.
  llvm::Error clear() const {
    llvm::Expected<int> fd = create();
    if (!fd)
      return fd.takeError();
    ::close(*fd);
    return llvm::Error::success();
  }

  /// Creates the file anew, as `clear` does, holding `text`.
  llvm::Error write(llvm::StringRef text) const {
    llvm::Expected<int> fd = create();
    if (!fd)
      return fd.takeError();
    llvm::raw_fd_ostream os(*fd, /*shouldClose=*/true);
    os << text;
    os.close();
    if (!os.has_error())
      return llvm::Error::success();
    std::error_code error = os.error();
    os.clear_error();
    return llvm::createStringError("cannot write '" + path +
                                   "': " + error.message());
  }

  std::string read() const { return readSmallFile(path); }

  std::string path;

private:
  /// Creates the file anew and returns its descriptor.
  llvm::Expected<int> create() const {
    llvm::sys::fs::remove(path);
    int fd;
    if (std::error_code error = llvm::sys::fs::openFileForWrite(
            path, fd, llvm::sys::fs::CD_CreateNew, llvm::sys::fs::OF_None,
            llvm::sys::fs::owner_read | llvm::sys::fs::owner_write))
      return llvm::createStringError("cannot create '" + path +
                                     "': " + error.message());
    return fd;
  }
};
} // namespace

//===----------------------------------------------------------------------===//
// TestLauncher
//===----------------------------------------------------------------------===//

TestLauncher::TestLauncher(std::string program,
                           std::vector<std::string> arguments, unsigned retries,
                           bool expectFailure)
    : program(std::move(program)), arguments(std::move(arguments)),
      retries(retries), expectFailure(expectFailure) {}

TestLauncher::~TestLauncher() {
  if (wrapperPath.empty())
    return;
  llvm::sys::fs::remove(wrapperPath);
  llvm::sys::DontRemoveFileOnSignal(wrapperPath);
}

llvm::Error TestLauncher::prepare(llvm::StringRef directory,
                                  llvm::StringRef relay, llvm::StringRef script,
                                  llvm::ArrayRef<std::string> scriptArguments) {
  llvm::SmallString<128> model;
  if (directory.empty())
    llvm::sys::path::system_temp_directory(/*ErasedOnReboot=*/true, model);
  else
    model = directory;
  llvm::sys::path::append(model, "kelvo-reduce-%%%%%%.sh");
  int fd;
  llvm::SmallString<128> path;
  if (std::error_code error = llvm::sys::fs::createUniqueFile(
          model, fd, path, llvm::sys::fs::OF_None, llvm::sys::fs::owner_all))
    return llvm::createStringError("cannot create the test wrapper in '" +
                                   llvm::sys::path::parent_path(model) +
                                   "': " + error.message());
  wrapperPath = path.str().str();
  llvm::sys::RemoveFileOnSignal(wrapperPath);
  llvm::raw_fd_ostream os(fd, /*shouldClose=*/true);
  os << wrapperScript;
  os.close();
  if (os.has_error()) {
    os.clear_error();
    return llvm::createStringError("cannot write the test wrapper '" +
                                   wrapperPath + "'");
  }

  relayPath = relay.str();
  relayArguments = {launcherRelayFlag.str(), program};
  llvm::append_range(relayArguments, arguments);
  relayArguments.push_back(wrapperPath);
  relayArguments.push_back(script.str());
  this->scriptArguments.assign(scriptArguments.begin(), scriptArguments.end());
  return llvm::Error::success();
}

Verdict TestLauncher::judge(TestCase &testCase, const ScriptLimits &limits,
                            std::optional<llvm::StringRef> pipeline,
                            bool &timedOut) {
  if (!testCase.isValid())
    return Verdict::of(false);
  std::string candidate = testCase.getFilepath().str();
  llvm::Expected<std::optional<int>> finished =
      runUntilDone(candidate, limits, pipeline);
  if (!finished)
    return Verdict::none(llvm::toString(finished.takeError()));
  timedOut = !*finished;
  if (timedOut)
    return Verdict::outOfTime();
  std::optional<int> status = *finished;
  // The shell's statuses for a script it could not find or execute. The
  // wrapper's shell cannot tell them from a script that ran and exited so,
  // which the local runner does.
  if (*status == 126 || *status == 127)
    return Verdict::none(
        (llvm::Twine("the interestingness test could not be run by the "
                     "launcher's job (exit status ") +
         llvm::Twine(*status) + ")")
            .str());
  return Verdict::of((*status == 0) != expectFailure);
}

ScriptEnd TestLauncher::runRelay(llvm::StringRef candidate,
                                 const ScriptLimits &limits,
                                 std::optional<llvm::StringRef> pipeline) {
  std::vector<std::string> testArguments =
      substitutePipeline(scriptArguments, pipeline);
  llvm::SmallVector<llvm::StringRef, 16> argv{relayPath};
  for (const std::string &argument : relayArguments)
    argv.push_back(argument);
  for (const std::string &argument : testArguments)
    argv.push_back(argument);
  argv.push_back(candidate);
  return runScript(relayPath, argv, limits);
}

llvm::Expected<std::optional<int>>
TestLauncher::runUntilDone(llvm::StringRef candidate,
                           const ScriptLimits &limits,
                           std::optional<llvm::StringRef> pipeline) {
  SideFile statusFile((candidate + ".status").str());
  SideFile logFile((candidate + ".log").str());
  std::optional<SideFile> pipelineFile;
  if (pipeline) {
    pipelineFile.emplace((candidate + ".pipeline").str());
    if (llvm::Error error = pipelineFile->write(*pipeline))
      return error;
  }
  for (unsigned attempt = 0;; ++attempt) {
    if (isStopRequested(limits))
      return llvm::createStringError("interrupted");
    for (const SideFile *file : {&statusFile, &logFile})
      if (llvm::Error error = file->clear())
        return error;
    {
      std::lock_guard<std::mutex> lock(runningMutex);
      running.insert(statusFile.path);
    }
    ScriptEnd end = runRelay(candidate, limits, pipeline);
    {
      std::lock_guard<std::mutex> lock(runningMutex);
      running.erase(statusFile.path);
    }
    if (end.kind == ScriptEnd::TimedOut)
      return std::nullopt;
    if ((end.kind == ScriptEnd::Killed || end.kind == ScriptEnd::NotStarted) &&
        !isStopRequested(limits))
      return llvm::createStringError("Error running interestingness test: " +
                                     describe(end));

    // Cancelled jobs record no status; that is no failure to retry.
    if (isStopRequested(limits))
      return llvm::createStringError("interrupted");
    std::string recorded = statusFile.read();
    int status;
    if (!parseStatus(recorded, status))
      return status;

    std::string why = llvm::StringRef(recorded).trim() == "running"
                          ? "the test started but did not finish"
                          : "the test did not start";
    std::string message = lastLines(logFile.read());
    if (message.empty())
      message = "the launcher printed nothing";
    if (attempt == retries)
      return llvm::createStringError(
          llvm::Twine("the test launcher failed ") + llvm::Twine(attempt + 1) +
          (attempt ? " times" : " time") + " (" + why + "): " + message);
    warn("the test launcher failed (" + why + "): " + message +
         "; trying again (" + llvm::Twine(attempt + 2) + " of " +
         llvm::Twine(retries + 1) + ")");
  }
}

unsigned TestLauncher::countStarted() const {
  std::lock_guard<std::mutex> lock(runningMutex);
  unsigned started = 0;
  for (const auto &entry : running)
    if (!readSmallFile(entry.getKey()).empty())
      ++started;
  return started;
}

//===----------------------------------------------------------------------===//
// The relay
//===----------------------------------------------------------------------===//

/// Writes all of `text` to standard error.
static void writeToStderr(llvm::StringRef text) {
  while (!text.empty()) {
    ssize_t written = ::write(2, text.data(), text.size());
    if (written <= 0)
      return;
    text = text.drop_front(written);
  }
}

/// A handler that only catches the signal: the relay outlives it, and the
/// launcher, which gets the default action back when it starts, decides.
static void waitForLauncher(int) {}

/// How much of the launcher's standard error the relay keeps: its end, which
/// holds the launcher's complaint and, through it, the script's messages.
static constexpr size_t keptLauncherErrorBytes = 256 << 10;

/// Runs `launcher` with `argv` (argument zero first), standard input from
/// /dev/null and standard error into a pipe, of which `errors` keeps the
/// end. Returns once the launcher has ended, with its wait status, or -1
/// and the reason in `errorText`. What the launcher left running may hold
/// the pipe open: it is not waited for.
static int runLauncher(llvm::StringRef launcher,
                       llvm::ArrayRef<llvm::StringRef> argv, OutputTail &errors,
                       std::string &errorText) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC)) {
    errorText = llvm::sys::StrError();
    return -1;
  }
  std::vector<std::string> words(argv.begin(), argv.end());
  std::vector<char *> pointers;
  for (std::string &word : words)
    pointers.push_back(word.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
  pid_t pid;
  std::string program = launcher.str();
  int error = posix_spawn(&pid, program.c_str(), &actions, nullptr,
                          pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  if (error) {
    ::close(ends[0]);
    errorText = std::strerror(error);
    return -1;
  }
  ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
  char buffer[1 << 16];
  // Reads what waits, a bounded amount so that a writer faster than this
  // reader cannot keep it from its launcher; returns whether the pipe has
  // no writer left.
  auto drain = [&] {
    for (unsigned reads = 0; reads < 64; ++reads) {
      ssize_t got = ::read(ends[0], buffer, sizeof(buffer));
      if (got == 0)
        return true;
      if (got < 0 && errno == EINTR)
        continue;
      if (got < 0)
        return false;
      errors.append(llvm::StringRef(buffer, size_t(got)));
    }
    return false;
  };
  int status = 0;
  while (true) {
    pollfd waiting = {ends[0], POLLIN, 0};
    ::poll(&waiting, 1, 100);
    bool closed = drain();
    pid_t ended = ::waitpid(pid, &status, closed ? 0 : WNOHANG);
    if (ended == pid || (ended < 0 && errno != EINTR))
      break;
  }
  drain();
  ::close(ends[0]);
  return status;
}

int kelvo::reducer::runLauncherRelay(llvm::ArrayRef<const char *> arguments) {
  if (arguments.size() < 2) {
    writeToStderr("kelvo-reduce: error: the launcher relay needs a launcher "
                  "and a candidate\n");
    return 2;
  }
  // Ctrl-C reaches the whole process group and kelvo-reduce's interrupt
  // sends SIGTERM to all its descendants. The relay stays until its launcher
  // is gone: were it to die first, the launcher would leave kelvo-reduce's
  // process tree, and a second signal that cancels its job (srun wants two
  // Ctrl-C within a second) could no longer reach it.
  struct sigaction action = {};
  action.sa_handler = waitForLauncher;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGHUP})
    sigaction(signal, &action, nullptr);

  llvm::StringRef launcher = arguments.front();
  std::string logPath = (llvm::Twine(arguments.back()) + ".log").str();
  llvm::SmallVector<llvm::StringRef, 16> argv(arguments.begin(),
                                              arguments.end());
  // The job never reads this process's input; a launcher that forwards its
  // input (srun, ssh) must not compete for the terminal. Its standard error
  // may never end: only its end is kept.
  OutputTail errors(keptLauncherErrorBytes);
  std::string errorText;
  int status = runLauncher(launcher, argv, errors, errorText);
  std::string log = errors.getText().str();
  if (status < 0)
    log +=
        ("kelvo-reduce: running '" + launcher + "' failed: " + errorText + "\n")
            .str();
  else if (WIFSIGNALED(status))
    log += ("kelvo-reduce: '" + launcher +
            "' was killed: " + ::strsignal(WTERMSIG(status)) + "\n")
               .str();
  // A log that cannot be written only costs the driver its quote.
  int logFd;
  if (!llvm::sys::fs::openFileForWrite(
          logPath, logFd, llvm::sys::fs::CD_CreateAlways,
          llvm::sys::fs::OF_None,
          llvm::sys::fs::owner_read | llvm::sys::fs::owner_write)) {
    llvm::raw_fd_ostream file(logFd, /*shouldClose=*/true);
    file << log;
    file.close();
    file.clear_error();
  }
  // The script's own messages come through the launcher; pass them on. When
  // the launcher failed, the driver quotes its message instead.
  int recorded;
  if (!parseStatus(readSmallFile(llvm::Twine(arguments.back()) + ".status"),
                   recorded))
    writeToStderr(log);
  return 0;
}
