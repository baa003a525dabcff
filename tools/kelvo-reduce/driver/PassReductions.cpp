//===- PassReductions.cpp - Reductions running passes -----------*- C++ -*-===//

#include "PassReductions.h"

#include "llvm/ADT/STLExtras.h"

using namespace kelvo;
using namespace kelvo::driver;

// "symbol-dce" counts too: a script that checks what `--symbol-dce` keeps
// would see the pass's result in the reduced input just the same.
static constexpr llvm::StringLiteral passReductionNames[] = {
    "symbol-dce", "canonicalize", "cse", "canonicalize-function",
    "cse-function"};

llvm::ArrayRef<llvm::StringLiteral> kelvo::driver::getPassReductionNames() {
  return passReductionNames;
}

bool kelvo::driver::runsTransformationPass(llvm::StringRef name) {
  return llvm::is_contained(passReductionNames, name);
}

bool kelvo::driver::rewritesAsItsPass(llvm::StringRef name) {
  return runsTransformationPass(name) && name != "symbol-dce";
}

void kelvo::driver::removePassReductions(ReducePatternSet &patterns) {
  patterns.filter([](const Reduction &reduction) {
    return !runsTransformationPass(reduction.getName());
  });
}
