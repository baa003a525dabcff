//===- SimplifyConstant.cpp - Shrink constants towards 0 and 1 --*- C++ -*-===//
//
// Sets the value of a constant to 0 (match id 0) or 1 (match id 1) where that
// prints shorter: "12345" or "-7" become "0", a dense array or a resource
// becomes a splat. Any constant-like operation qualifies whose "value" is an
// integer, float or elements attribute of exactly its result type, such as
// "arith.constant", "index.constant" or "llvm.mlir.constant". Booleans are
// left alone: "true" and "false" are as short as it gets.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"
#include "llvm/Support/raw_ostream.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

static constexpr llvm::StringLiteral kValueAttrName = "value";

/// Returns whether `type` is an integer other than i1, an index or a float.
static bool isSimplifiableScalar(Type type) {
  if (auto integer = dyn_cast<IntegerType>(type))
    return integer.getWidth() != 1;
  return isa<IndexType, FloatType>(type);
}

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

/// Returns the scalar `target` (0 or 1) of the scalar type `type`.
static TypedAttr scalarOf(Type type, uint64_t target) {
  if (auto floatType = dyn_cast<FloatType>(type))
    return FloatAttr::get(floatType, double(target));
  return IntegerAttr::get(type, target);
}

/// Returns `value` set to `target`; an elements attribute becomes a splat.
static TypedAttr simplified(TypedAttr value, uint64_t target) {
  if (auto shaped = dyn_cast<ShapedType>(value.getType()))
    return DenseElementsAttr::get(shaped,
                                  scalarOf(shaped.getElementType(), target));
  return scalarOf(value.getType(), target);
}

/// Returns the length of `attr` in the textual IR.
static size_t printedSize(Attribute attr) {
  std::string text;
  llvm::raw_string_ostream os(text);
  attr.print(os);
  return text.size();
}

/// Returns whether setting `value` to `target` prints shorter. Anything but a
/// splat shrinks when it becomes one; arrays and resources are not printed
/// here because they may be large.
static bool shortens(TypedAttr value, uint64_t target) {
  auto dense = dyn_cast<DenseElementsAttr>(value);
  if (isa<ElementsAttr>(value) && !(dense && dense.isSplat()))
    return true;
  return printedSize(simplified(value, target)) < printedSize(value);
}

namespace {

/// Up to two matches per constant: id 0 sets it to 0, id 1 to 1.
class SimplifyConstant : public Reduction {
public:
  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (TypedAttr value = getSimplifiableValue(op))
      for (uint64_t target : {0, 1})
        if (shortens(value, target))
          addMatch(1, target);
  }

  /// With both ids chosen, 0 wins.
  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override {
    TypedAttr value = getSimplifiableValue(op);
    if (!value || ids.empty())
      return success();
    uint64_t target = *llvm::min_element(ids);
    if (target <= 1)
      op->setAttr(kValueAttrName, simplified(value, target));
    return success();
  }

  std::string getName() const override { return "simplify-constant"; }
};

} // namespace

void kelvo::reductions::addSimplifyConstant(MLIRContext *context,
                                            ReducePatternSet &patterns) {
  patterns.add<SimplifyConstant, benefit::SimplifyConstant>();
}
