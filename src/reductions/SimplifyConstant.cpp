//===- SimplifyConstant.cpp - Shrink constants towards 0 and 1 --*- C++ -*-===//
//
// Sets the value of a constant to 0 (match id 0), 1 (match id 1) or the
// smallest value of its type (match id 2) where that prints shorter: "12345" or
// "-7" become "0", a dense array or a resource becomes a splat. Any
// constant-like operation qualifies whose "value" is an integer, float or
// elements attribute of exactly its result type, such as "arith.constant",
// "index.constant" or "llvm.mlir.constant". Booleans are left alone: "true" and
// "false" are as short as it gets.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/SimpleScalars.h"

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

static constexpr llvm::StringLiteral kValueAttrName = "value";

/// Returns the value attribute of `op` when `op` is a constant this reduction
/// may change, else null.
static TypedAttr getSimplifiableValue(Operation *op) {
  if (!op->hasTrait<OpTrait::ConstantLike>() || op->getNumResults() != 1 ||
      op->getNumOperands() != 0)
    return nullptr;
  auto value = dyn_cast_or_null<TypedAttr>(op->getAttr(kValueAttrName));
  if (!value || value.getType() != op->getResult(0).getType())
    return nullptr;
  if (isa<IntegerAttr, FloatAttr>(value))
    return isSimplifiableScalar(value.getType()) ? value : nullptr;
  auto shaped = dyn_cast<ShapedType>(value.getType());
  if (isa<ElementsAttr>(value) && shaped && shaped.hasStaticShape() &&
      isSimplifiableScalar(shaped.getElementType()))
    return value;
  return nullptr;
}

/// Returns `value` set to `target`, or null when the type has no such value;
/// an elements attribute becomes a splat.
static TypedAttr simplified(TypedAttr value, SimpleScalar target) {
  if (auto shaped = dyn_cast<ShapedType>(value.getType())) {
    TypedAttr scalar = getSimpleScalar(shaped.getElementType(), target);
    return scalar ? DenseElementsAttr::get(shaped, scalar) : nullptr;
  }
  return getSimpleScalar(value.getType(), target);
}

/// Returns whether setting `value` to `target` prints shorter. Anything but a
/// splat shrinks when it becomes one; arrays and resources are not printed
/// here because they may be large.
static bool shortens(TypedAttr value, SimpleScalar target) {
  TypedAttr replacement = simplified(value, target);
  if (!replacement)
    return false;
  auto dense = dyn_cast<DenseElementsAttr>(value);
  if (isa<ElementsAttr>(value) && !(dense && dense.isSplat()))
    return true;
  return printedSize(replacement) < printedSize(value);
}

namespace {

/// Up to three matches per constant, one per `SimpleScalar`.
class SimplifyConstant : public Reduction {
public:
  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (TypedAttr value = getSimplifiableValue(op))
      for (SimpleScalar target : simpleScalars)
        if (shortens(value, target))
          addMatch(1, uint64_t(target));
  }

  /// With several ids chosen, the smallest wins.
  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override {
    TypedAttr value = getSimplifiableValue(op);
    if (!value || ids.empty())
      return success();
    uint64_t target = *llvm::min_element(ids);
    if (target > uint64_t(SimpleScalar::Minimum))
      return success();
    if (TypedAttr replacement = simplified(value, SimpleScalar(target)))
      op->setAttr(kValueAttrName, replacement);
    return success();
  }

  std::string getName() const override { return "simplify-constant"; }
};

} // namespace

void kelvo::reductions::addSimplifyConstant(MLIRContext *context,
                                            ReducePatternSet &patterns) {
  patterns.add<SimplifyConstant, benefit::SimplifyConstant>();
}
