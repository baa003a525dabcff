//===- CrashGuard.cpp - Running work that may crash -------------*- C++ -*-===//

#include "reducer/CrashGuard.h"

#include "llvm/Support/CrashRecoveryContext.h"
#include "llvm/Support/Signals.h"

#include <csignal>
#include <cstring>
#include <memory>
#include <mutex>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

using namespace kelvo::reducer;

/// Turns crash recovery on, once. LLVM's own crash handlers come first, so
/// that crash recovery falls back to them outside a guarded call. Recovery
/// from a segmentation fault runs on the thread's alternate stack, the
/// only stack left after an overflow.
static void enableCrashRecovery() {
  static std::once_flag enabled;
  std::call_once(enabled, [] {
    llvm::sys::AddSignalHandler([](void *) {}, nullptr);
    llvm::CrashRecoveryContext::Enable();
    for (int signal : {SIGSEGV, SIGBUS}) {
      struct sigaction action;
      if (sigaction(signal, nullptr, &action) == 0) {
        action.sa_flags |= SA_ONSTACK;
        sigaction(signal, &action, nullptr);
      }
    }
  });
}

/// Gives the calling thread an alternate signal stack unless it has one.
/// It lives as long as the thread.
static void ensureAlternateStack() {
  thread_local std::unique_ptr<char[]> alternate;
  stack_t current;
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
    return;
  constexpr size_t size = 1 << 16;
  alternate = std::make_unique<char[]>(size);
  stack_t stack = {};
  stack.ss_sp = alternate.get();
  stack.ss_size = size;
  sigaltstack(&stack, nullptr);
}

std::optional<std::string>
kelvo::reducer::runGuarded(llvm::function_ref<void()> work) {
  enableCrashRecovery();
  ensureAlternateStack();
  llvm::CrashRecoveryContext context;
  if (context.RunSafely(work))
    return std::nullopt;
  // A signal gives 128 plus its number.
  int signal = context.RetCode - 128;
  if (signal > 0 && signal < NSIG)
    return std::string(::strsignal(signal));
  return "crashed with code " + std::to_string(context.RetCode);
}

/// What the context that `runOnLargeStack` starts runs: makecontext passes
/// only integers, so the work comes through here.
static thread_local llvm::function_ref<void()> *largeStackWork = nullptr;

static void runLargeStackWork() { (*largeStackWork)(); }

void kelvo::reducer::runOnLargeStack(size_t bytes,
                                     llvm::function_ref<void()> work) {
  size_t page = size_t(::sysconf(_SC_PAGESIZE));
  void *stack =
      ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  ucontext_t caller, callee;
  if (stack == MAP_FAILED || ::mprotect(stack, page, PROT_NONE) ||
      ::getcontext(&callee)) {
    if (stack != MAP_FAILED)
      ::munmap(stack, bytes);
    work();
    return;
  }
  callee.uc_stack.ss_sp = stack;
  callee.uc_stack.ss_size = bytes;
  callee.uc_link = &caller;
  llvm::function_ref<void()> *outer = largeStackWork;
  largeStackWork = &work;
  ::makecontext(&callee, runLargeStackWork, 0);
  ::swapcontext(&caller, &callee);
  largeStackWork = outer;
  ::munmap(stack, bytes);
}
