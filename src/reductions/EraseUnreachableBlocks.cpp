//===- EraseUnreachableBlocks.cpp - Erase dead blocks -----------*- C++ -*-===//
//
// Erases blocks that the entry block of their region does not reach. The
// match is on the operation that holds the region; its id holds the number
// of the region in its high half and the number of the block in its low
// half. Blocks chosen together go together, so that dead blocks which branch
// to each other or use each other's values can go at once; a block that an
// unchosen block branches to, or whose values one uses, stays.
//
//===----------------------------------------------------------------------===//

#include "reductions/BlockSupport.h"
#include "reductions/Reductions.h"

#include "llvm/ADT/DenseSet.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

static uint64_t encodeMatch(unsigned region, unsigned block) {
  return (uint64_t(region) << 32) | block;
}

/// Returns the blocks of `region` that its entry does not reach, in order.
static llvm::SetVector<Block *> getUnreachableBlocks(Region &region) {
  llvm::SetVector<Block *> unreachable;
  if (region.empty() || region.hasOneBlock())
    return unreachable;
  llvm::SmallPtrSet<Block *, 16> reached = getReachableBlocks(region);
  for (Block &block : region)
    if (!reached.contains(&block))
      unreachable.insert(&block);
  return unreachable;
}

namespace {

class EraseUnreachableBlocks : public Reduction {
public:
  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    for (Region &region : op->getRegions()) {
      llvm::SetVector<Block *> unreachable = getUnreachableBlocks(region);
      // Blocks that cannot go even with every other dead block never will.
      keepErasableBlocks(unreachable);
      for (auto [index, block] : llvm::enumerate(region))
        if (unreachable.contains(&block))
          addMatch(1, encodeMatch(region.getRegionNumber(), index));
    }
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override {
    llvm::SmallDenseSet<uint64_t> chosenIds(ids.begin(), ids.end());
    for (Region &region : op->getRegions()) {
      llvm::SetVector<Block *> unreachable = getUnreachableBlocks(region);
      llvm::SetVector<Block *> chosen;
      for (auto [index, block] : llvm::enumerate(region))
        if (unreachable.contains(&block) &&
            chosenIds.contains(encodeMatch(region.getRegionNumber(), index)))
          chosen.insert(&block);
      keepErasableBlocks(chosen);
      eraseBlocks(chosen.getArrayRef(), *this);
    }
    return success();
  }

  std::string getName() const override { return "erase-unreachable-blocks"; }
};

} // namespace

void kelvo::reductions::addEraseUnreachableBlocks(MLIRContext *context,
                                                  ReducePatternSet &patterns) {
  patterns.add<EraseUnreachableBlocks, benefit::EraseUnreachableBlocks>();
}
