//===- kelvo-reduce.cpp - Reduce an MLIR module to what matters -*- C++ -*-===//
//
// kelvo-reduce shrinks an MLIR module while an interestingness script keeps
// reporting the behaviour the user hunts; the reducer library holds all of
// it.
//
//===----------------------------------------------------------------------===//

#include "reducer/ReduceMain.h"

#include "mlir/IR/DialectRegistry.h"

int main(int argc, char **argv) {
  mlir::DialectRegistry registry;
  return kelvo::reduceMain(argc, argv, registry);
}
