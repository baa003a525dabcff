//===- toy-reduce.cpp - A reducer that knows the toy dialect ----*- C++ -*-===//
//
// Everything kelvo-reduce does, plus the toy dialect with its reductions and
// passes.
//
//===----------------------------------------------------------------------===//

#include "toy/Toy.h"

#include "reducer/ReduceMain.h"

int main(int argc, char **argv) {
  mlir::DialectRegistry registry;
  toy::registerToyDialect(registry);
  toy::registerToyPasses();
  return kelvo::reduceMain(argc, argv, registry);
}
