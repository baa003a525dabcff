//===- ModuleClone.cpp - Cloning and erasing a module on several threads --===//

#include "reducer/ModuleClone.h"

#include "mlir/IR/MLIRContext.h"
#include "llvm/Support/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

using namespace mlir;
using namespace kelvo::reducer;

namespace {
/// Items handed out in batches to the context's threads and the calling
/// one. Helper tasks share it, since they may start only once every item
/// is done, and then find none left.
class SharedWork {
public:
  SharedWork(size_t size, std::function<void(size_t)> work)
      : size(size), work(std::move(work)) {}

  /// Works on batches of items until none is left.
  void run() {
    // Batches keep the counter cold; an item is a function or a module of
    // a few dozen operations or more.
    constexpr size_t batch = 16;
    for (;;) {
      size_t begin = next.fetch_add(batch);
      if (begin >= size)
        return;
      size_t end = std::min(begin + batch, size);
      for (size_t i = begin; i < end; ++i)
        work(i);
      std::lock_guard<std::mutex> lock(mutex);
      done += end - begin;
      if (done == size)
        allDone.notify_all();
    }
  }

  void waitUntilDone() {
    std::unique_lock<std::mutex> lock(mutex);
    allDone.wait(lock, [&] { return done == size; });
  }

private:
  const size_t size;
  const std::function<void(size_t)> work;
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::condition_variable allDone;
  size_t done = 0;
};
} // namespace

/// Calls `work` on each index below `size` on the context's threads and
/// this one. The calling thread takes part, so the work goes on while the
/// context's threads are busy with a verifier's.
static void shareOut(MLIRContext *context, size_t size,
                     std::function<void(size_t)> work) {
  auto shared = std::make_shared<SharedWork>(size, std::move(work));
  llvm::ThreadPoolInterface &pool = context->getThreadPool();
  for (unsigned i = 1, e = pool.getMaxConcurrency(); i < e; ++i)
    pool.async([shared] { shared->run(); });
  shared->run();
  shared->waitUntilDone();
}

/// Whether `op` can be cloned and erased apart from the other top-level
/// operations: all the values that an operation isolated from above refers
/// to are its own.
static bool standsAlone(Operation &op) {
  return op.getNumOperands() == 0 && op.getNumResults() == 0 &&
         op.hasTrait<OpTrait::IsIsolatedFromAbove>();
}

/// Returns the top-level operations of `module` when they are worth sharing
/// out among threads, and none otherwise.
static std::vector<Operation *> shareableOps(ModuleOp module) {
  // Below this, handing work out costs more than it saves.
  constexpr size_t minOpsToShare = 64;
  Block *body = module.getBody();
  if (!module->getContext()->isMultithreadingEnabled() ||
      body->getNumArguments() || body->getOperations().size() < minOpsToShare ||
      !llvm::all_of(*body, standsAlone))
    return {};
  std::vector<Operation *> ops;
  ops.reserve(body->getOperations().size());
  for (Operation &op : *body)
    ops.push_back(&op);
  return ops;
}

OwningOpRef<ModuleOp> kelvo::reducer::cloneModule(ModuleOp module) {
  std::vector<Operation *> sources = shareableOps(module);
  if (sources.empty())
    return cast<ModuleOp>(module->clone());
  std::vector<Operation *> clones(sources.size());
  shareOut(module->getContext(), sources.size(),
           [&](size_t i) { clones[i] = sources[i]->clone(); });
  OwningOpRef<ModuleOp> clone(cast<ModuleOp>(module->cloneWithoutRegions()));
  Block *body = new Block;
  clone->getBodyRegion().push_back(body);
  for (Operation *op : clones)
    body->push_back(op);
  return clone;
}

void kelvo::reducer::eraseModule(OwningOpRef<ModuleOp> &module) {
  if (!module)
    return;
  std::vector<Operation *> ops = shareableOps(*module);
  // Unlinked here: the block's list of operations is not for threads.
  for (Operation *op : ops)
    op->remove();
  if (!ops.empty())
    shareOut(module->getContext(), ops.size(),
             [&](size_t i) { ops[i]->destroy(); });
  module = nullptr;
}
