//===- SimpleScalars.cpp - Simplest scalar values ---------------*- C++ -*-===//

#include "reductions/SimpleScalars.h"

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"
#include "llvm/Support/raw_ostream.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

bool kelvo::reductions::isSimplifiableScalar(Type type) {
  if (auto integer = dyn_cast<IntegerType>(type))
    return integer.getWidth() != 1;
  return isa<IndexType, FloatType>(type);
}

/// Returns the smallest value of the integer or index `type`.
static TypedAttr integerMinimum(Type type) {
  auto integer = dyn_cast<IntegerType>(type);
  if (integer && integer.isUnsigned())
    return nullptr;
  unsigned width =
      integer ? integer.getWidth() : IndexType::kInternalStorageBitWidth;
  return IntegerAttr::get(type, llvm::APInt::getSignedMinValue(width));
}

TypedAttr kelvo::reductions::getSimpleScalar(Type type, SimpleScalar kind) {
  if (!isSimplifiableScalar(type))
    return nullptr;
  if (auto floatType = dyn_cast<FloatType>(type)) {
    // Some small float formats hold no zero or no negative values.
    const llvm::fltSemantics &semantics = floatType.getFloatSemantics();
    if (!llvm::APFloat::semanticsHasZero(semantics) ||
        !llvm::APFloat::semanticsHasSignedRepr(semantics))
      return nullptr;
    if (kind == SimpleScalar::Minimum)
      return FloatAttr::get(floatType,
                            llvm::APFloat::getLargest(semantics, true));
    return FloatAttr::get(floatType, kind == SimpleScalar::One ? 1.0 : 0.0);
  }
  if (kind == SimpleScalar::Minimum)
    return integerMinimum(type);
  return IntegerAttr::get(type, kind == SimpleScalar::One ? 1 : 0);
}

size_t kelvo::reductions::printedSize(Attribute attr) {
  std::string text;
  llvm::raw_string_ostream os(text);
  attr.print(os);
  return text.size();
}
