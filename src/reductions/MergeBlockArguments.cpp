//===- MergeBlockArguments.cpp - One block argument per type ----*- C++ -*-===//
//
// Where a block takes two arguments of the same type and the behaviour needs
// only one, the later argument's uses go to the first argument of its type,
// and the later one goes with the operand each predecessor passed for it.
// The blocks are those whose arguments "drop-block-argument" may drop; the
// match is on the block's last operation and its id is the number of the
// argument. Both arguments belong to the block, so the first dominates every
// use of the other.
//
//===----------------------------------------------------------------------===//

#include "reductions/BlockSupport.h"
#include "reductions/Reductions.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns the first argument of `block` whose type is that of argument
/// `index`.
static BlockArgument getFirstOfType(Block *block, unsigned index) {
  Type type = block->getArgument(index).getType();
  for (BlockArgument argument : block->getArguments())
    if (argument.getType() == type)
      return argument;
  llvm_unreachable("an argument has its own type");
}

/// Returns whether argument `index` of `block` is used and an earlier one of
/// its type can take its uses.
static bool canMerge(Block *block, unsigned index) {
  return index < block->getNumArguments() &&
         !block->getArgument(index).use_empty() &&
         getFirstOfType(block, index).getArgNumber() != index;
}

namespace {

class MergeBlockArguments : public Reduction {
public:
  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (Block *block = getBlockWithEditableArguments(op))
      for (unsigned index = 0, e = block->getNumArguments(); index < e; ++index)
        if (canMerge(block, index))
          addMatch(1, index);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override {
    Block *block = getBlockWithEditableArguments(op);
    if (!block)
      return success();
    // From the last argument down, so that the numbers of the others hold;
    // the first of a type is never merged, so it takes every later one.
    SmallVector<uint64_t> indices(ids);
    llvm::sort(indices, std::greater<>());
    indices.erase(llvm::unique(indices), indices.end());
    for (uint64_t index : indices) {
      if (!canMerge(block, index))
        continue;
      block->getArgument(index).replaceAllUsesWith(
          getFirstOfType(block, index));
      eraseBlockArgument(block, index);
    }
    return success();
  }

  std::string getName() const override { return "merge-block-arguments"; }
};

} // namespace

void kelvo::reductions::addMergeBlockArguments(MLIRContext *context,
                                               ReducePatternSet &patterns) {
  patterns.add<MergeBlockArguments, benefit::MergeBlockArguments>();
}
