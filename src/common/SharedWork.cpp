//===- SharedWork.cpp - Work shared out among a context's threads ---------===//

#include "common/SharedWork.h"

#include "llvm/Support/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace mlir;
using namespace kelvo;

namespace {
/// The ranges still to hand out. Helper tasks share it, since a helper may
/// start only once every range is done, and then finds none left: it never
/// calls `work` after `shareOut` has returned.
class Ranges {
public:
  Ranges(size_t size, size_t batch,
         llvm::function_ref<void(size_t, size_t)> work)
      : size(size), batch(batch), work(work) {}

  /// Works on ranges until none is left.
  void run() {
    for (;;) {
      size_t begin = next.fetch_add(batch);
      if (begin >= size)
        return;
      size_t end = std::min(begin + batch, size);
      work(begin, end);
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
  const size_t batch;
  const llvm::function_ref<void(size_t, size_t)> work;
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::condition_variable allDone;
  size_t done = 0;
};
} // namespace

void kelvo::shareOut(MLIRContext *context, size_t size, size_t batch,
                     llvm::function_ref<void(size_t, size_t)> work) {
  assert(batch && "ranges must not be empty");
  if (!context->isMultithreadingEnabled() || size <= batch) {
    for (size_t begin = 0; begin < size; begin += batch)
      work(begin, std::min(begin + batch, size));
    return;
  }
  auto ranges = std::make_shared<Ranges>(size, batch, work);
  llvm::ThreadPoolInterface &pool = context->getThreadPool();
  size_t helpers =
      std::min<size_t>(pool.getMaxConcurrency(), (size + batch - 1) / batch) -
      1;
  for (size_t i = 0; i < helpers; ++i)
    pool.async([ranges] { ranges->run(); });
  ranges->run();
  ranges->waitUntilDone();
}
