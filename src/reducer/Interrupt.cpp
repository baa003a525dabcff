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
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

using namespace kelvo::reducer;

/// The signal that interrupted the run; `budgetSignal` for the time budget
/// or a request, 0 while the run goes on.
static std::atomic<int> interruptSignal{0};
static constexpr int budgetSignal = -1;
static std::atomic<bool> budgetSpent{false};
/// Raised with `interruptSignal`, for the reducer and its judges to watch.
static std::atomic<bool> interruptFlag{false};

/// Records `signal` as the interrupt's cause unless one is recorded, and
/// raises the flag; returns whether it was the first.
static bool raiseInterrupt(int signal) {
  int none = 0;
  bool first = interruptSignal.compare_exchange_strong(none, signal);
  interruptFlag.store(true);
  return first;
}

/// The signals that ask the process to end, and with them a reduction.
static constexpr int interruptingSignals[] = {
    SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGALRM, SIGQUIT, SIGXCPU, SIGXFSZ};

/// Whether the kernel sends `signal` again by itself (a write to a closed
/// pipe or past the file size limit, each CPU second past the soft limit),
/// so that a second one says nothing about the user's wish.
static bool repeatsByItself(int signal) {
  return signal == SIGPIPE || signal == SIGXCPU || signal == SIGXFSZ;
}

static void onSignal(int signal) {
  bool first = raiseInterrupt(signal);
  // Candidate files go at once, whatever happens next.
  llvm::sys::RunInterruptHandlers();
  if (repeatsByItself(signal)) {
    ::signal(signal, SIG_IGN);
    return;
  }
  if (first)
    return;
  // A second request to end is obeyed at once.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

/// Ends the process if it has not stopped on its own some time after an
/// interrupt: a reduction that hangs inside a rewrite never looks at the
/// flag. The best result is on disk already.
static void watchForStuckInterrupts() {
  while (!isInterrupted())
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::seconds(15));
  static const char message[] =
      "kelvo-reduce: error: interrupted, but the running reduction did not "
      "stop; the best result so far is kept\n";
  (void)::write(2, message, sizeof(message) - 1);
  signalDescendants(SIGKILL);
  llvm::sys::RunInterruptHandlers();
  _exit(interruptExitStatus());
}

void kelvo::reducer::installInterruptHandler() {
  // Installed after LLVM's own handlers, which stay in place for crashes.
  // LLVM's would print a stack dump for SIGQUIT, SIGXCPU and SIGXFSZ and
  // end the process without the reducer's clean-up.
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_ONSTACK;
  for (int signal : interruptingSignals)
    sigaction(signal, &action, nullptr);
  std::thread(watchForStuckInterrupts).detach();
}

void kelvo::reducer::startTimeBudget(std::chrono::milliseconds budget) {
  std::thread([budget] {
    std::this_thread::sleep_for(budget);
    // Set first, so that whoever sees the flag sees the budget as its cause.
    if (interruptSignal.load() == 0)
      budgetSpent.store(true);
    if (!raiseInterrupt(budgetSignal))
      budgetSpent.store(interruptSignal.load() == budgetSignal);
  }).detach();
}

bool kelvo::reducer::isBudgetSpent() { return budgetSpent.load(); }

int kelvo::reducer::interruptExitStatus() {
  int signal = interruptSignal.load();
  return signal > 0 ? 128 + signal : 0;
}

static std::atomic<unsigned> parkedCount{0};

/// The thread that installed the fatal-error handler: the one that shuts
/// the reduction down after an interrupt.
static std::thread::id mainThread;

/// Leaves with the status of an interrupt, removing the candidates.
[[noreturn]] static void exitInterrupted() {
  static const char message[] = "kelvo-reduce: interrupted\n";
  (void)::write(2, message, sizeof(message) - 1);
  llvm::sys::RunInterruptHandlers();
  _exit(interruptExitStatus());
}

/// How messages name the folder of the candidates.
static std::string candidateFolder = "the temporary folder";

void kelvo::reducer::describeCandidateFolder(std::string description) {
  candidateFolder = std::move(description);
}

static std::mutex noteMutex;
static std::function<std::string()> fatalErrorNote;

void kelvo::reducer::setFatalErrorNote(std::function<std::string()> note) {
  std::lock_guard<std::mutex> lock(noteMutex);
  fatalErrorNote = std::move(note);
}

/// Returns the note to add to a fatal error's message, ending in a newline,
/// or nothing.
static std::string readFatalErrorNote() {
  std::lock_guard<std::mutex> lock(noteMutex);
  std::string note = fatalErrorNote ? fatalErrorNote() : "";
  return note.empty() ? note : "kelvo-reduce: note: " + note + "\n";
}

static void onFatalError(void *, const char *reason, bool) {
  if (isInterrupted()) {
    // The interrupt killed the script this thread waited for, so the
    // failure is no finding. A worker leaves the shutdown to the main
    // thread; the main thread, stopped before it could shut down in order,
    // leaves at once.
    if (std::this_thread::get_id() == mainThread)
      exitInterrupted();
    ++parkedCount;
    while (true)
      std::this_thread::sleep_for(std::chrono::hours(1));
  }
  // Other threads may be printing; one write keeps the message whole.
  std::string message = std::string("kelvo-reduce: error: ") + reason + "\n";
  llvm::StringRef why = reason;
  if (why.consume_front("Error making unique filename: "))
    message = ("kelvo-reduce: error: cannot create a candidate in " +
               candidateFolder + ": " + why + "\n")
                  .str();
  // The runner's own text ("Killed", "posix_spawn failed: ...") does not
  // say that no verdict came.
  if (llvm::StringRef(reason).starts_with("Error running interestingness test"))
    message += "kelvo-reduce: note: the script could not be started or was "
               "killed by a signal\n";
  message += readFatalErrorNote();
  (void)::write(2, message.data(), message.size());
  signalDescendants(SIGTERM);
  llvm::sys::RunInterruptHandlers();
  _exit(1);
}

void kelvo::reducer::installFatalErrorHandler() {
  mainThread = std::this_thread::get_id();
  llvm::install_fatal_error_handler(onFatalError);
}

unsigned kelvo::reducer::parkedWorkers() { return parkedCount.load(); }

bool kelvo::reducer::isInterrupted() { return interruptFlag.load(); }

const std::atomic<bool> &kelvo::reducer::getInterruptFlag() {
  return interruptFlag;
}

void kelvo::reducer::requestInterrupt() { raiseInterrupt(budgetSignal); }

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
