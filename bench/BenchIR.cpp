//===- BenchIR.cpp - Generated modules for the benchmarks -------*- C++ -*-===//

#include "BenchIR.h"

#include "hw/HWAttributes.h"
#include "hw/HWDialect.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinTypes.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/Twine.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::bench;

// Generates the synthetic IR in memory, in a single-threaded context that accepts the unregistered
// "bench.*" operations and has the dialect of the inner references loaded. One builder fills a
// module with units whose operations form use chains and point at other units by name. The other
// appends operations to a fresh module, logs them in creation order, then gives up the module, a
// root and the reversed log. The context must outlive the modules, since their types and
// attributes live in it.
std::unique_ptr<MLIRContext> kelvo::bench::makeBenchContext() {
  auto ctx = std::make_unique<MLIRContext>(MLIRContext::Threading::DISABLED);
  ctx->allowUnregisteredDialects();
  ctx->loadDialect<hw::HWDialect>();
  return ctx;
}

//===----------------------------------------------------------------------===//
// Reference module
//===----------------------------------------------------------------------===//

namespace {
/// Makes the operations of one reference module; holds the names that every
/// unit shares so that each is uniqued once.
class ReferenceModuleBuilder {
public:
  // All names exist before any operation does, so a unit can refer to one that is built later:
  // references hold names, not operation pointers.
  ReferenceModuleBuilder(MLIRContext &ctx, size_t numUnits)
      : ctx(ctx), builder(&ctx), loc(UnknownLoc::get(&ctx)),
        i32(IntegerType::get(&ctx, 32)), numUnits(numUnits) {
    for (size_t i = 0; i < numUnits; ++i)
      unitNames.push_back(StringAttr::get(&ctx, "u" + llvm::Twine(i)));
    for (size_t k = 0; k < kOpsPerUnit; ++k)
      innerNames.push_back(StringAttr::get(&ctx, "w" + llvm::Twine(k)));
  }

  /// Operations per unit, the unit itself included.
  static constexpr size_t kOpsPerUnit = 100;

  void build(ModuleOp module) {
    builder.setInsertionPointToEnd(module.getBody());
    for (size_t i = 0; i < numUnits; ++i)
      buildUnit(i);
  }

private:
  /// A unit that another operation of unit `i` refers to, spread so that
  /// every unit is referenced from somewhere.
  size_t otherUnit(size_t i, size_t k) const {
    // With 100 units, operation 8 of unit 3 refers to unit (21 + 8 + 1) % 100 = 30. With a single
    // unit the result is 0, so the unit refers to itself. `numUnits` must not be zero.
    return (i * 7 + k + 1) % numUnits;
  }

  hw::InnerRefAttr innerRef(size_t unit, size_t inner) const {
    return hw::InnerRefAttr::get(unitNames[unit], innerNames[inner]);
  }

  void buildUnit(size_t i) {
    OperationState unitState(loc, "bench.unit");
    unitState.addAttribute("sym_name", unitNames[i]);
    unitState.addRegion();
    Region &body = builder.create(unitState)->getRegion(0);

    // Block arguments carry references in their types too.
    Type argType = RankedTensorType::get(
        {4}, i32, FlatSymbolRefAttr::get(unitNames[otherUnit(i, 0)]));
    Block *block = new Block();
    body.push_back(block);
    block->addArgument(i32, loc);
    block->addArgument(argType, loc);

    // Restores the insertion point to the module's end on return; without it the next unit would
    // be nested in this block.
    OpBuilder::InsertionGuard guard(builder);
    builder.setInsertionPointToEnd(block);
    Value previous = block->getArgument(0);
    // Runs k from 0 to 98: 99 body operations plus the unit make `kOpsPerUnit`. Each uses the
    // result of the one before it, the first uses block argument 0.
    for (size_t k = 0; k + 1 < kOpsPerUnit; ++k)
      previous = buildBodyOp(i, k, previous);
  }

  // The residues of `k` choose what the operation carries, and several can hold at once: k = 9
  // gets "targets" and a tensor result, k = 18 gets "meta" and "inner_sym".
  Value buildBodyOp(size_t i, size_t k, Value operand) {
    OperationState state(loc, "bench.op");
    state.addOperands(operand);
    state.addAttribute("id", builder.getI64IntegerAttr(k));
    size_t other = otherUnit(i, k);
    if (k % 4 == 0)
      state.addAttribute("callee", FlatSymbolRefAttr::get(unitNames[other]));
    if (k % 8 == 1) {
      Attribute targets[] = {
          FlatSymbolRefAttr::get(unitNames[other]),
          SymbolRefAttr::get(unitNames[other],
                             {FlatSymbolRefAttr::get(innerNames[k])}),
          builder.getI32IntegerAttr(int32_t(k))};
      state.addAttribute("targets", builder.getArrayAttr(targets));
    }
    if (k % 16 == 2) {
      // Places the inner reference two levels deep, in an array inside a dictionary, so only a
      // recursive walk finds it.
      NamedAttribute entries[] = {
          builder.getNamedAttr("name", builder.getStringAttr("port")),
          builder.getNamedAttr(
              "refs", builder.getArrayAttr({innerRef(other, (k + 1) % 5)}))};
      state.addAttribute("meta", builder.getDictionaryAttr(entries));
    }
    if (k % 5 == 3)
      state.addAttribute("inner_sym", innerNames[k]);
    // Inner name 3 is one that an operation carries as its "inner_sym", because 3 % 5 == 3.
    if (k % 10 == 9)
      state.addTypes(RankedTensorType::get({4}, i32, innerRef(other, 3)));
    else
      state.addTypes(i32);
    return builder.create(state)->getResult(0);
  }

  MLIRContext &ctx;
  OpBuilder builder;
  Location loc;
  Type i32;
  size_t numUnits;
  SmallVector<StringAttr> unitNames;
  SmallVector<StringAttr> innerNames;
};
} // namespace

OwningOpRef<ModuleOp> kelvo::bench::buildReferenceModule(MLIRContext &ctx,
                                                         size_t numOps) {
  OwningOpRef<ModuleOp> module = ModuleOp::create(UnknownLoc::get(&ctx));
  // Rounds down to whole units, but builds at least one: 1050 gives 10 units, and anything below
  // 100, even 0, gives one full unit of 100 operations.
  size_t numUnits =
      std::max<size_t>(1, numOps / ReferenceModuleBuilder::kOpsPerUnit);
  ReferenceModuleBuilder(ctx, numUnits).build(*module);
  return module;
}

//===----------------------------------------------------------------------===//
// Pruning inputs
//===----------------------------------------------------------------------===//

namespace {
/// Appends generic operations with one i32 result to a fresh module.
class GraphBuilder {
public:
  explicit GraphBuilder(MLIRContext &ctx)
      : builder(&ctx), loc(UnknownLoc::get(&ctx)),
        i32(IntegerType::get(&ctx, 32)) {
    input.module = ModuleOp::create(loc);
    builder.setInsertionPointToEnd(input.module->getBody());
  }

  // Operands must come from earlier calls, since `finish` relies on creation order being producers
  // first.
  Operation *add(llvm::StringRef name, ValueRange operands) {
    OperationState state(loc, name);
    state.addOperands(operands);
    state.addTypes(i32);
    Operation *op = builder.create(state);
    created.push_back(op);
    return op;
  }

  /// Hands over the module; operations were created producers first, so
  /// the reverse of the creation order erases users first.
  PruneInput finish(Operation *root) {
    input.root = root;
    input.eraseOrder.assign(created.rbegin(), created.rend());
    return std::move(input);
  }

private:
  OpBuilder builder;
  Location loc;
  Type i32;
  PruneInput input;
  std::vector<Operation *> created;
};
} // namespace

// A length of 3 gives a source and two users; 0 and 1 both give just the source, which is then the
// root.
PruneInput kelvo::bench::buildChain(MLIRContext &ctx, size_t length) {
  GraphBuilder graph(ctx);
  Operation *last = graph.add("bench.source", {});
  for (size_t i = 1; i < length; ++i)
    last = graph.add("bench.op", last->getResult(0));
  return graph.finish(last);
}

// Creates fanIn * fanIn + fanIn + 1 operations: a fan-in of 3 gives 9 leaves, 3 middle operations
// and the root, 13 in all.
PruneInput kelvo::bench::buildFanInTree(MLIRContext &ctx, size_t fanIn) {
  GraphBuilder graph(ctx);
  SmallVector<Value> mids;
  SmallVector<Value> leaves;
  for (size_t m = 0; m < fanIn; ++m) {
    // Starts a new operand list, so that no leaf is shared between middle operations.
    leaves.clear();
    for (size_t l = 0; l < fanIn; ++l)
      leaves.push_back(graph.add("bench.leaf", {})->getResult(0));
    mids.push_back(graph.add("bench.op", leaves)->getResult(0));
  }
  return graph.finish(graph.add("bench.root", mids));
}

// Creates width + 2 operations; a width of 4 gives the producer, 4 users and the root.
PruneInput kelvo::bench::buildSharedProducer(MLIRContext &ctx, size_t width) {
  GraphBuilder graph(ctx);
  Value shared = graph.add("bench.source", {})->getResult(0);
  SmallVector<Value> users;
  for (size_t i = 0; i < width; ++i)
    users.push_back(graph.add("bench.op", shared)->getResult(0));
  return graph.finish(graph.add("bench.root", users));
}
