//===- ModuleClone.cpp - Cloning and erasing a module on several threads --===//

#include "reducer/ModuleClone.h"

#include "common/SharedWork.h"
#include "mlir/IR/MLIRContext.h"
#include "llvm/Support/ThreadPool.h"

#include <atomic>
#include <future>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace mlir;
using namespace kelvo::reducer;

/// Whether `op` can be cloned and erased apart from the other top-level
/// operations: all the values that an operation isolated from above refers
/// to are its own.
static bool standsAlone(Operation &op) {
  return op.getNumOperands() == 0 && op.getNumResults() == 0 &&
         op.getNumSuccessors() == 0 &&
         op.hasTrait<OpTrait::IsIsolatedFromAbove>();
}

std::vector<Operation *>
kelvo::reducer::getSeparableTopLevelOps(ModuleOp module) {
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

/// Gives the memory that threads freed back to the system, on one of the
/// context's threads. What a thread frees goes back to the arena of the
/// thread that allocated it, and each arena would keep its own high-water
/// mark: at a million operations, a third more memory with 15 jobs. The
/// calling thread does not wait for the trim, which walks every arena.
static void giveBackFreedMemory(MLIRContext *context) {
#if defined(__GLIBC__)
  static std::atomic<bool> pending{false};
  if (pending.exchange(true))
    return;
  context->getThreadPool().async([] {
    malloc_trim(0);
    pending = false;
  });
#else
  (void)context;
#endif
}

void kelvo::reducer::forEachSeparableOp(ArrayRef<Operation *> ops,
                                        llvm::function_ref<void(size_t)> work) {
  if (ops.empty())
    return;
  // Handed out in batches: an operation is a function or a module of a few
  // dozen operations or more.
  constexpr size_t opsPerBatch = 16;
  shareOut(ops.front()->getContext(), ops.size(), opsPerBatch,
           [&](size_t begin, size_t end) {
             for (size_t i = begin; i < end; ++i)
               work(i);
           });
}

/// Returns a clone of `module` that holds clones of `sources`, separable
/// top-level operations of it, in their order.
static OwningOpRef<ModuleOp> cloneWith(ModuleOp module,
                                       ArrayRef<Operation *> sources) {
  std::vector<Operation *> clones(sources.size());
  forEachSeparableOp(sources,
                     [&](size_t i) { clones[i] = sources[i]->clone(); });
  OwningOpRef<ModuleOp> clone(cast<ModuleOp>(module->cloneWithoutRegions()));
  Block *body = new Block;
  clone->getBodyRegion().push_back(body);
  for (Operation *op : clones)
    body->push_back(op);
  return clone;
}

OwningOpRef<ModuleOp> kelvo::reducer::cloneModule(ModuleOp module) {
  std::vector<Operation *> sources = getSeparableTopLevelOps(module);
  if (sources.empty())
    return cast<ModuleOp>(module->clone());
  return cloneWith(module, sources);
}

OwningOpRef<ModuleOp>
kelvo::reducer::cloneModuleWithout(ModuleOp module,
                                   const llvm::BitVector &skipped) {
  std::vector<Operation *> sources = getSeparableTopLevelOps(module);
  if (sources.empty())
    return nullptr;
  std::vector<Operation *> kept;
  kept.reserve(sources.size());
  for (auto [position, op] : llvm::enumerate(sources))
    if (position >= skipped.size() || !skipped.test(position))
      kept.push_back(op);
  return cloneWith(module, kept);
}

void kelvo::reducer::eraseModule(OwningOpRef<ModuleOp> &module) {
  if (!module)
    return;
  std::vector<Operation *> ops = getSeparableTopLevelOps(*module);
  // Unlinked here: the block's list of operations is not for threads.
  for (Operation *op : ops)
    op->remove();
  forEachSeparableOp(ops, [&](size_t i) { ops[i]->destroy(); });
  if (!ops.empty())
    giveBackFreedMemory(module->getContext());
  module = nullptr;
}

std::shared_future<void>
kelvo::reducer::eraseModuleAside(OwningOpRef<ModuleOp> &module) {
  std::vector<Operation *> ops;
  if (module)
    ops = getSeparableTopLevelOps(*module);
  if (ops.empty() || !module->getContext()->isMultithreadingEnabled()) {
    eraseModule(module);
    std::promise<void> done;
    done.set_value();
    return done.get_future().share();
  }
  MLIRContext *context = module->getContext();
  // Unlinked here: the block's list of operations is not for threads.
  for (Operation *op : ops)
    op->remove();
  module = nullptr;
  return context->getThreadPool().async([context, ops = std::move(ops)] {
    for (Operation *op : ops)
      op->destroy();
    giveBackFreedMemory(context);
  });
}
