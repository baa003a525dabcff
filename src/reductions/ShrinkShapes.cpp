//===- ShrinkShapes.cpp - Smaller static shapes -----------------*- C++ -*-===//
//
// Gives a value a smaller static shape where its producer makes it from
// nothing but the shape: "memref.alloc" and "memref.alloca" without dynamic
// sizes and with the identity layout, "tensor.empty" without dynamic sizes,
// "ub.poison" of any such type, and constants of a splat. Each such value
// offers up to three edits, the first preferred: no dimensions at all ("2x4"
// becomes a scalar shape), every dimension 1 ("1x1"), every dimension halved
// ("16x8" becomes "8x4"). Whether the uses still accept the value (as many
// indices as dimensions, a callee's type) is their verifiers' to say, so chunks
// of edits are verified and undone as a whole when that fails.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/VerifiedEdits.h"

#include "mlir/Dialect/MemRef/IR/MemRef.h"
#include "mlir/Dialect/Tensor/IR/Tensor.h"
#include "mlir/Dialect/UB/IR/UBOps.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

static constexpr llvm::StringLiteral kValueAttrName = "value";

/// Returns `type` when it is a static shape that any smaller static shape can
/// replace: a memref with the identity layout, a ranked tensor or a vector
/// that is not scalable; else null.
static ShapedType asReshapeable(Type type) {
  auto shaped = dyn_cast<ShapedType>(type);
  if (!shaped || !shaped.hasStaticShape())
    return nullptr;
  if (auto memref = dyn_cast<MemRefType>(type))
    return memref.getLayout().isIdentity() ? shaped : nullptr;
  if (auto vector = dyn_cast<VectorType>(type))
    return vector.isScalable() ? nullptr : shaped;
  return isa<RankedTensorType>(type) ? shaped : nullptr;
}

/// Returns the shaped result of `op` when its producer can build any static
/// shape of it, else null.
static ShapedType getRebuildableShape(Operation *op) {
  if (op->getNumResults() != 1 || op->getNumOperands() != 0)
    return nullptr;
  ShapedType type = asReshapeable(op->getResult(0).getType());
  if (!type)
    return nullptr;
  if (isa<memref::AllocOp, memref::AllocaOp>(op))
    return isa<MemRefType>(type) ? type : nullptr;
  if (isa<tensor::EmptyOp, ub::PoisonOp>(op))
    return type;
  if (!op->hasTrait<OpTrait::ConstantLike>() || isa<MemRefType>(type))
    return nullptr;
  auto value = dyn_cast_or_null<SplatElementsAttr>(op->getAttr(kValueAttrName));
  return value && value.getType() == type ? type : nullptr;
}

/// The smaller shapes of the same rank.
enum class Shrink { ToOnes, Halve };

/// Returns `shape` shrunk by `how`; sizes 0 and 1 stay.
static SmallVector<int64_t> shrunk(ArrayRef<int64_t> shape, Shrink how) {
  SmallVector<int64_t> smaller;
  for (int64_t size : shape)
    smaller.push_back(size <= 1               ? size
                      : how == Shrink::ToOnes ? 1
                                              : (size + 1) / 2);
  return smaller;
}

/// Gives the result of `op` the type `type`, with the constant's value
/// rebuilt for it, and returns how to take that back.
static UndoEdit setShape(Operation *op, ShapedType type) {
  Value result = op->getResult(0);
  Type oldType = result.getType();
  Attribute oldValue = op->getAttr(kValueAttrName);
  if (auto splat = dyn_cast_or_null<SplatElementsAttr>(oldValue))
    op->setAttr(kValueAttrName,
                DenseElementsAttr::get(type, splat.getSplatValue<Attribute>()));
  result.setType(type);
  return [op, oldType, oldValue] {
    op->getResult(0).setType(oldType);
    if (oldValue)
      op->setAttr(kValueAttrName, oldValue);
  };
}

namespace {

/// Up to two edits per rebuildable value, operations in pre-order.
class ShrinkShapes : public VerifiedEditReduction {
public:
  std::string getName() const override { return "shrink-shapes"; }

protected:
  void forEachEdit(Operation *root,
                   llvm::function_ref<void(ApplyEdit)> visit) override {
    root->walk<WalkOrder::PreOrder>([&](Operation *op) {
      ShapedType type = getRebuildableShape(op);
      if (!type)
        return;
      ArrayRef<int64_t> shape = type.getShape();
      SmallVector<int64_t> ones = shrunk(shape, Shrink::ToOnes);
      SmallVector<int64_t> halves = shrunk(shape, Shrink::Halve);
      auto offer = [&](ArrayRef<int64_t> smaller) {
        ShapedType shrunkType = type.cloneWith(smaller, type.getElementType());
        visit([op, shrunkType] { return setShape(op, shrunkType); });
      };
      if (!shape.empty())
        offer({});
      if (!llvm::equal(ones, shape))
        offer(ones);
      // Halving sizes of 2 gives the ones, which are offered already.
      if (!llvm::equal(halves, shape) && halves != ones)
        offer(halves);
    });
  }
};

} // namespace

void kelvo::reductions::addShrinkShapes(MLIRContext *,
                                        ReducePatternSet &patterns) {
  patterns.add<ShrinkShapes, benefit::ShrinkShapes>();
}
