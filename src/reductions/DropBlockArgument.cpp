//===- DropBlockArgument.cpp - Drop an argument of a block ------*- C++ -*-===//
//
// Erases an argument of a block that is not the entry of its region, with
// the operand every predecessor passed for it. Its uses take the value that
// all predecessors passed, when they agree, or else a zero of its type or,
// for a type without one, poison (the LLVM dialect's in its functions). The
// match is on the block's last operation, its terminator where the region
// needs one, and its id is the number of the argument; the predecessors'
// branches must be of the table in BlockSupport.h or of an unknown dialect,
// whose operands stay as they are (MLIR ties none of them to the argument).
// The entry block of an operation of an unknown dialect loses arguments the
// same way: nothing ties them to anything either.
//
// A value that every predecessor passes dominates each of them, so it
// dominates the block too.
//
//===----------------------------------------------------------------------===//

#include "reductions/BlockSupport.h"
#include "reductions/ReductionSupport.h"
#include "reductions/Reductions.h"

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/LLVMIR/LLVMDialect.h"
#include "mlir/Dialect/UB/IR/UBOps.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Builds poison of `type`: "llvm.mlir.poison" in the LLVM dialect, which
/// translates to LLVM IR, else "ub.poison".
static Value materializePoison(OpBuilder &builder, Location loc, Type type,
                               Dialect *dialect) {
  if (isa_and_present<LLVM::LLVMDialect>(dialect) &&
      LLVM::isCompatibleType(type))
    return LLVM::PoisonOp::create(builder, loc, type);
  return createPoison(builder, loc, type);
}

/// Returns what replaces argument `index` of the block of `op`.
static Value getReplacement(Operation *op, unsigned index) {
  Block *block = op->getBlock();
  if (Value common = getCommonIncomingValue(block, index))
    return common;
  Type type = block->getArgument(index).getType();
  Dialect *dialect = op->getDialect();
  if (hasZeroConstant(type))
    return getOrBuildConstant(op, getZeroAttr(type), type, [&](OpBuilder &b) {
      return materializeZero(b, op->getLoc(), type, dialect);
    });
  return getOrBuildConstant(
      op, ub::PoisonAttr::get(op->getContext()), type, [&](OpBuilder &b) {
        return materializePoison(b, op->getLoc(), type, dialect);
      });
}

namespace {

class DropBlockArgument : public Reduction {
public:
  explicit DropBlockArgument(MLIRContext *context) {
    // The constants that replace arguments; loaded here, not while a
    // candidate is built.
    context->getOrLoadDialect<arith::ArithDialect>();
    context->getOrLoadDialect<ub::UBDialect>();
  }

  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (Block *block = getBlockWithEditableArguments(op))
      for (unsigned index = 0, e = block->getNumArguments(); index < e; ++index)
        addMatch(1, index);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "drop-block-argument"; }
};

} // namespace

LogicalResult DropBlockArgument::rewriteMatches(Operation *op,
                                                ArrayRef<uint64_t> ids) {
  Block *block = getBlockWithEditableArguments(op);
  if (!block)
    return success();
  // From the last argument down, so that the numbers of the others hold.
  SmallVector<uint64_t> indices(ids);
  llvm::sort(indices, std::greater<>());
  indices.erase(llvm::unique(indices), indices.end());
  for (uint64_t index : indices) {
    if (index >= block->getNumArguments())
      continue;
    // An argument nothing uses needs no stand-in, which would only grow the
    // module.
    BlockArgument argument = block->getArgument(index);
    if (!argument.use_empty())
      argument.replaceAllUsesWith(getReplacement(op, index));
    eraseBlockArgument(block, index);
  }
  return success();
}

void kelvo::reductions::addDropBlockArgument(MLIRContext *context,
                                             ReducePatternSet &patterns) {
  patterns.add<DropBlockArgument, benefit::DropBlockArgument>(context);
}
