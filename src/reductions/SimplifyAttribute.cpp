//===- SimplifyAttribute.cpp - Simplify attribute values --------*- C++ -*-===//
//
// Sets an integer or float attribute of an operation, inherent or
// discardable, to 0, 1 or the smallest value of its type where that prints
// no longer: an alignment, a loop step, a dimension, an offset. An
// operation may print a value of the same length shorter (a step of 1 is
// not printed), so equal lengths are offered too; the driver drops what does
// not shrink the module before any script runs. The value of a constant is
// "simplify-constant"'s. Booleans are left alone.
//
// What an inherent attribute may hold is the operation's verifier's to say
// (a step must be positive, an alignment a power of two), and some attributes
// are checked by other operations, so chunks of edits are verified and
// undone as a whole when that fails.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/SimpleScalars.h"
#include "reductions/VerifiedEdits.h"

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/OpDefinition.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns whether the attribute `name` of `op` is one this reduction may
/// change.
static bool isSimplifiable(Operation *op, StringAttr name) {
  return !(op->hasTrait<OpTrait::ConstantLike>() && name.getValue() == "value");
}

/// Returns the scalar of an integer or float attribute, else null.
static TypedAttr asScalar(Attribute attr) {
  if (isa<IntegerAttr, FloatAttr>(attr))
    return cast<TypedAttr>(attr);
  return nullptr;
}

/// Sets the attribute `name` of `op` to `value` and returns the edit that
/// restores `old`. An inherent attribute that its operation does not take
/// as given (its storage converts it) is restored at once, so that the
/// verifier never sees a value the operation could not hold.
static UndoEdit setAttribute(Operation *op, StringAttr name, Attribute value,
                             Attribute old) {
  op->setAttr(name, value);
  UndoEdit undo = [op, name, old] { op->setAttr(name, old); };
  if (op->getAttr(name) != value) {
    undo();
    return [] {};
  }
  return undo;
}

namespace {

/// One edit per simplifiable attribute and simple value that prints no
/// longer; operations in pre-order, attributes sorted by name, values in
/// the order of `simpleScalars`.
class SimplifyAttribute : public VerifiedEditReduction {
public:
  std::string getName() const override { return "simplify-attribute"; }

protected:
  void forEachEdit(Operation *root,
                   llvm::function_ref<void(ApplyEdit)> visit) override {
    root->walk<WalkOrder::PreOrder>([&](Operation *op) {
      for (NamedAttribute attr : op->getAttrs()) {
        TypedAttr old = asScalar(attr.getValue());
        if (!old || !isSimplifiable(op, attr.getName()))
          continue;
        size_t oldSize = printedSize(old);
        for (SimpleScalar kind : simpleScalars) {
          TypedAttr value = getSimpleScalar(old.getType(), kind);
          if (!value || value == old || printedSize(value) > oldSize)
            continue;
          StringAttr name = attr.getName();
          visit([op, name, value, old] {
            return setAttribute(op, name, value, old);
          });
        }
      }
    });
  }
};

} // namespace

void kelvo::reductions::addSimplifyAttribute(MLIRContext *,
                                             ReducePatternSet &patterns) {
  patterns.add<SimplifyAttribute, benefit::SimplifyAttribute>();
}
