//===- main.cpp - Uses the installed library from another project ---------===//

#include "reduce/Reduction.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Transforms/Passes.h"

#include <cstdio>

int main() {
  mlir::MLIRContext context;
  kelvo::ReducePatternSet patterns;
  patterns.add<kelvo::PassReduction, 1>(&context, mlir::createCSEPass());
  std::printf("%s\n", patterns[0].getName().c_str());
  return patterns.size() == 1 ? 0 : 1;
}
