//===- Interrupt.cpp - Stopping a reduction on request ----------*- C++ -*-===//

#include "reducer/Interrupt.h"

#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/ErrorHandling.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Signals.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace kelvo::reducer;

/// The state that the signals reach: a signal handler can reach nothing
/// else.
static std::atomic<InterruptState *> installedState{nullptr};

/// The signals that ask the process to end, and with them a reduction.
static constexpr int interruptingSignals[] = {
    SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGALRM, SIGQUIT, SIGXCPU, SIGXFSZ};

/// Whether the kernel sends `signal` again by itself (a write to a closed
/// pipe or past the file size limit, each CPU second past the soft limit),
/// so that a second one says nothing about the user's wish.
static bool repeatsByItself(int signal) {
  return signal == SIGPIPE || signal == SIGXCPU || signal == SIGXFSZ;
}

bool InterruptState::raise(int signal) {
  int none = 0;
  bool first = cause.compare_exchange_strong(none, signal);
  flag.store(true);
  return first;
}

void InterruptState::onSignal(int signal) {
  InterruptState *state = installedState.load();
  bool first = !state || state->raise(signal);
  // Candidate files go at once, whatever happens next.
  llvm::sys::RunInterruptHandlers();
  if (repeatsByItself(signal)) {
    ::signal(signal, SIG_IGN);
    return;
  }
  if (first && state)
    return;
  // A second request to end is obeyed at once.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void InterruptState::setLastWords(std::function<void()> words) {
  std::lock_guard<std::mutex> lock(lastWordsMutex);
  lastWords = std::move(words);
}

void InterruptState::sayLastWords() {
  std::function<void()> words;
  {
    std::lock_guard<std::mutex> lock(lastWordsMutex);
    words = std::exchange(lastWords, {});
  }
  if (words)
    words();
}

void InterruptState::watchForStuckInterrupt() {
  // A reduction that hangs inside a rewrite never looks at the flag. The
  // best result goes to disk before the run is given up.
  std::unique_lock<std::mutex> lock(timerMutex);
  while (!isInterrupted())
    if (timerWake.wait_for(lock, std::chrono::milliseconds(100),
                           [&] { return stopping; }))
      return;
  if (timerWake.wait_for(lock, std::chrono::seconds(15),
                         [&] { return stopping; }))
    return;
  sayLastWords();
  static const char message[] =
      "kelvo-reduce: error: interrupted, but the running reduction did not "
      "stop; the best result so far is kept\n";
  (void)::write(2, message, sizeof(message) - 1);
  signalDescendants(SIGKILL);
  llvm::sys::RunInterruptHandlers();
  _exit(getExitStatus());
}

/// Leaves with the status of an interrupt, removing the candidates.
[[noreturn]] static void exitInterrupted(int status) {
  static const char message[] = "kelvo-reduce: interrupted\n";
  (void)::write(2, message, sizeof(message) - 1);
  llvm::sys::RunInterruptHandlers();
  _exit(status);
}

void InterruptState::onFatalError(void *data, const char *reason, bool) {
  auto *state = static_cast<InterruptState *>(data);
  // Whatever ends the process, the best result so far reaches the disk
  // first.
  state->sayLastWords();
  if (state->isInterrupted()) {
    // The interrupt killed the script this thread waited for, so the
    // failure is no finding. A worker leaves the shutdown to the main
    // thread; the main thread, stopped before it could shut down in order,
    // leaves at once.
    if (std::this_thread::get_id() == state->mainThread)
      exitInterrupted(state->getExitStatus());
    ++state->parked;
    while (true)
      std::this_thread::sleep_for(std::chrono::hours(1));
  }
  // Other threads may be printing; one write keeps the message whole.
  std::string message = std::string("kelvo-reduce: error: ") + reason + "\n";
  (void)::write(2, message.data(), message.size());
  signalDescendants(SIGTERM);
  llvm::sys::RunInterruptHandlers();
  _exit(1);
}

void InterruptState::install() {
  mainThread = std::this_thread::get_id();
  installedState.store(this);
  installed = true;
  // Installed after LLVM's own handlers, which stay in place for crashes.
  // LLVM's would print a stack dump for SIGQUIT, SIGXCPU and SIGXFSZ and
  // end the process without the reducer's clean-up.
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_ONSTACK;
  static_assert(std::size(interruptingSignals) ==
                std::size(decltype(previous){}));
  for (size_t i = 0; i < std::size(interruptingSignals); ++i)
    sigaction(interruptingSignals[i], &action, &previous[i]);
  llvm::install_fatal_error_handler(onFatalError, this);
  watchdog = std::thread([this] { watchForStuckInterrupt(); });
}

InterruptState::~InterruptState() {
  {
    std::lock_guard<std::mutex> lock(timerMutex);
    stopping = true;
  }
  timerWake.notify_all();
  if (watchdog.joinable())
    watchdog.join();
  if (budgetTimer.joinable())
    budgetTimer.join();
  if (!installed)
    return;
  llvm::remove_fatal_error_handler();
  for (size_t i = 0; i < std::size(interruptingSignals); ++i)
    sigaction(interruptingSignals[i], &previous[i], nullptr);
  installedState.store(nullptr);
}

void InterruptState::startTimeBudget(std::chrono::milliseconds budget) {
  budgetTimer = std::thread([this, budget] {
    {
      std::unique_lock<std::mutex> lock(timerMutex);
      if (timerWake.wait_for(lock, budget, [&] { return stopping; }))
        return;
    }
    // Set first, so that whoever sees the flag sees the budget as its cause.
    if (cause.load() == 0)
      budgetSpent.store(true);
    if (!raise(budgetSignal))
      budgetSpent.store(cause.load() == budgetSignal);
  });
}

int InterruptState::getExitStatus() const {
  int signal = cause.load();
  return signal > 0 ? 128 + signal : 0;
}

/// Returns the parent of process `pid` from /proc, or -1.
static pid_t readParent(pid_t pid) {
  auto stat = llvm::MemoryBuffer::getFileAsStream("/proc/" + llvm::Twine(pid) +
                                                  "/stat");
  if (!stat)
    return -1;
  // The command name, in parentheses, may hold spaces: the fields after it
  // are "state ppid ...".
  llvm::StringRef text = (*stat)->getBuffer();
  size_t close = text.rfind(')');
  if (close == llvm::StringRef::npos)
    return -1;
  llvm::SmallVector<llvm::StringRef, 4> fields;
  text.drop_front(close + 1).split(fields, ' ', 3, false);
  pid_t parent;
  if (fields.size() < 2 || fields[1].getAsInteger(10, parent))
    return -1;
  return parent;
}

void kelvo::reducer::signalDescendants(int signal) {
  llvm::DenseMap<pid_t, llvm::SmallVector<pid_t, 2>> children;
  if (DIR *proc = opendir("/proc")) {
    while (dirent *entry = readdir(proc)) {
      pid_t pid;
      if (llvm::StringRef(entry->d_name).getAsInteger(10, pid))
        continue;
      pid_t parent = readParent(pid);
      if (parent > 0)
        children[parent].push_back(pid);
    }
    closedir(proc);
  }
  llvm::SmallVector<pid_t, 16> worklist{getpid()};
  while (!worklist.empty()) {
    pid_t pid = worklist.pop_back_val();
    auto it = children.find(pid);
    if (it == children.end())
      continue;
    for (pid_t child : it->second) {
      ::kill(child, signal);
      worklist.push_back(child);
    }
  }
}
