//===- kelvo-faulty-reduce.cpp - A reduction that misbehaves ----*- C++ -*-===//
//
// kelvo-reduce with one reduction more, "fault", which runs last and
// misbehaves on its first candidate as the variable KELVO_FAULT says:
//
//   hang          never returns
//   abort         aborts, as a failed assertion does
//   segv          dereferences a null pointer
//   overflow      recurses until the stack runs out
//   thread-segv   crashes on a thread of its own
//   fatal         raises a fatal error
//
// Without the variable the reduction matches nothing. Before it misbehaves,
// it creates the file that KELVO_FAULT_STARTED names, if any.
//
//===----------------------------------------------------------------------===//

#include "reducer/ReduceMain.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/DialectRegistry.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/ErrorHandling.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>

using namespace mlir;

namespace {

/// Recurses until the stack runs out: no stack holds as many frames as the
/// depth that ends it, which only keeps the compiler from calling the
/// recursion endless. The volatile frame keeps it from becoming a loop.
unsigned recurse(unsigned depth) {
  volatile char frame[256];
  frame[0] = char(depth);
  if (depth == std::numeric_limits<unsigned>::max())
    return frame[0];
  return recurse(depth + 1) + frame[0];
}

class Fault : public kelvo::Reduction {
public:
  uint64_t match(Operation *op) override {
    return isa<ModuleOp>(op) && std::getenv("KELVO_FAULT") ? 1 : 0;
  }

  LogicalResult rewrite(Operation *) override {
    llvm::StringRef kind = std::getenv("KELVO_FAULT");
    if (const char *started = std::getenv("KELVO_FAULT_STARTED"))
      std::fclose(std::fopen(started, "w"));
    if (kind == "hang")
      while (true)
        std::this_thread::sleep_for(std::chrono::seconds(1));
    if (kind == "abort")
      std::abort();
    if (kind == "segv")
      *static_cast<volatile int *>(nullptr) = 1;
    if (kind == "overflow")
      (void)recurse(0);
    if (kind == "thread-segv") {
      std::thread([] { *static_cast<volatile int *>(nullptr) = 1; }).join();
    }
    if (kind == "fatal")
      llvm::report_fatal_error("the fault reduction failed on purpose",
                               /*gen_crash_diag=*/false);
    return success();
  }

  std::string getName() const override { return "fault"; }
};

} // namespace

int main(int argc, char **argv) {
  DialectRegistry registry;
  return kelvo::reduceMain(
      argc, argv, registry,
      [](MLIRContext *, kelvo::ReducePatternSet &set) { set.add<Fault, 0>(); });
}
