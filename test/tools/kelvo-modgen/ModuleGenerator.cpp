//===- ModuleGenerator.cpp - Random modules for robustness tests ----------===//
//
// One top-level unit at a time (a function, a declaration, a hardware module,
// a global, a test symbol, a circuit, an unregistered symbol) until the
// operation budget is spent. Bodies are filled operation by operation from a
// pool of the values in scope, which prefers the most recent value of a kind
// so that use-def chains run deep, and falls back to a constant when a kind
// has no value yet.
//
//===----------------------------------------------------------------------===//

#include "ModuleGenerator.h"

#include "Random.h"

#include "hw/HWAttributes.h"
#include "hw/HWDialect.h"
#include "hw/HWOps.h"
#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/Dialect/MemRef/IR/MemRef.h"
#include "mlir/Dialect/SCF/IR/SCF.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "testdialect/TestDialects.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SmallVector.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::modgen;

namespace ktest = kelvo::test::ktest;
namespace firrtl = kelvo::test::firrtl;

// Grows a random MLIR module from a seed and provides the dialects it is made of. The context
// needs those dialects loaded first, which `loadGeneratorDialects` does; `generateModule` then has
// a `ModuleBuilder` add top-level units until the operation count, kept by the builder's listener,
// reaches the target. A unit sets the state its body depends on (value pool, hardware module name,
// the flags for hidden symbols and for functions), fills the body, and puts that state back.
// Symbol names are collected on the way, so that later calls, instances and attributes can refer
// to them.
void kelvo::modgen::registerGeneratorDialects(DialectRegistry &registry) {
  registry.insert<arith::ArithDialect, func::FuncDialect, memref::MemRefDialect,
                  scf::SCFDialect, hw::HWDialect>();
  test::registerTestDialects(registry);
}

// Registering makes a dialect known by name, while building operations in code needs it loaded.
// Both happen here, so one call prepares a context for `generateModule`.
void kelvo::modgen::loadGeneratorDialects(MLIRContext &context) {
  DialectRegistry registry;
  registerGeneratorDialects(registry);
  context.appendDialectRegistry(registry);
  context.loadDialect<arith::ArithDialect, func::FuncDialect,
                      memref::MemRefDialect, scf::SCFDialect, hw::HWDialect,
                      ktest::KTestDialect, firrtl::FIRRTLTestDialect>();
  // The generator emits "kx." operations that belong to no dialect; without this the context
  // rejects them.
  context.allowUnregisteredDialects();
}

namespace {

/// The kinds of values that generated code computes with.
enum class Kind { I1, I8, I32, I64, Index, F32, Memory, Ref };
// Must equal the number of enumerators of `Kind`: the pool indexes arrays of this size with
// `size_t(kind)`, so a kind added without raising it would index past the end.
constexpr size_t numKinds = 8;

constexpr Kind integerKinds[] = {Kind::I8, Kind::I32, Kind::I64, Kind::Index};
// Kinds used for ports and operands in hardware modules. `randomSignature` takes result kinds from
// the first three entries of such a list, so a list passed to it needs at least three.
constexpr Kind portKinds[] = {Kind::I1, Kind::I8, Kind::I32};
constexpr Kind anyKinds[] = {Kind::I1,    Kind::I8,  Kind::I32,    Kind::I64,
                             Kind::Index, Kind::F32, Kind::Memory, Kind::Ref};

/// Returns the kind of `type`, or none for types generated code never
/// computes with.
static std::optional<Kind> kindOf(Type type) {
  if (auto integer = dyn_cast<IntegerType>(type)) {
    switch (integer.getWidth()) {
    case 1:
      return Kind::I1;
    case 8:
      return Kind::I8;
    case 32:
      return Kind::I32;
    case 64:
      return Kind::I64;
    // A value of another width gets no kind, so the pool ignores it and no operation is built on
    // it.
    default:
      return std::nullopt;
    }
  }
  if (isa<IndexType>(type))
    return Kind::Index;
  if (type.isF32())
    return Kind::F32;
  // Every memref counts as one kind, although loads and stores pass a single index and an i32.
  // That holds because `typeOf` makes just one memref type, four i32 elements.
  if (isa<MemRefType>(type))
    return Kind::Memory;
  // Unlike the other kinds, this one covers many types, since the reference target is part of the
  // type. Two values of kind `Ref` may therefore differ in type, so `Ref` is kept out of
  // signatures, loop-carried values and `scf.if` results, where types must match exactly.
  if (isa<ktest::RefType>(type))
    return Kind::Ref;
  return std::nullopt;
}

//===----------------------------------------------------------------------===//
// ValuePool
//===----------------------------------------------------------------------===//

/// The values in scope at the insertion point, by kind. A mark taken before
/// filling a region and restored after it drops what the region defined.
class ValuePool {
public:
  using Mark = std::array<size_t, numKinds>;

  // Values without a kind are dropped silently, so callers can pass any result or block argument.
  void add(Value value) {
    if (std::optional<Kind> kind = kindOf(value.getType()))
      values[size_t(*kind)].push_back(value);
  }

  /// Returns a value of `kind`, or null when there is none. The most recent
  /// one wins more often than not, which makes long chains; the others give
  /// values many users.
  Value pick(Kind kind, Random &random) const {
    const std::vector<Value> &candidates = values[size_t(kind)];
    if (candidates.empty())
      return nullptr;
    if (random.chance(55))
      return candidates.back();
    // The draw covers the last value too, so the newest one gains a further share on top of the
    // branch above.
    return candidates[random.below(candidates.size())];
  }

  // Sizes are enough to undo additions because values are only appended between a mark and its
  // restore.
  Mark mark() const {
    Mark sizes;
    for (size_t i = 0; i < numKinds; ++i)
      sizes[i] = values[i].size();
    return sizes;
  }

  // Cuts each list back to its marked length: with 3 i32 values at the mark and 2 more from the
  // region, the list goes from 5 to 3 and loses exactly those two. The mark must come from this
  // pool at an earlier point; a larger size would pad the list with null values.
  void restore(const Mark &sizes) {
    for (size_t i = 0; i < numKinds; ++i)
      values[i].resize(sizes[i]);
  }

private:
  std::array<std::vector<Value>, numKinds> values;
};

/// Counts the operations that the generator's builder inserts.
struct CountingListener : OpBuilder::Listener {
  // Runs for nested operations as well, so a region's contents count against the budget of every
  // body around it.
  void notifyOperationInserted(Operation *, OpBuilder::InsertPoint) override {
    ++count;
  }
  uint64_t count = 0;
};

/// A callee or an instantiable module: its name and signature.
struct Signature {
  std::string name;
  // Serves functions and hardware modules alike; inputs and results were made by `typeOf`, so
  // `kindOf` finds a kind for each of them.
  FunctionType type;
};

/// A symbol name inside a named container: an inner symbol of a hardware
/// module, or a module inside a circuit.
struct NestedName {
  std::string outer;
  std::string inner;
};

//===----------------------------------------------------------------------===//
// ModuleBuilder
//===----------------------------------------------------------------------===//

/// Builds one module for one set of options.
class ModuleBuilder {
public:
  // The builder keeps a pointer to `listener`, so a `ModuleBuilder` must not be copied or moved:
  // the copy's builder would still report to the old listener.
  ModuleBuilder(MLIRContext &context, const GeneratorOptions &options)
      : context(context), random(options.seed), target(options.targetOps),
        builder(&context, &listener), loc(UnknownLoc::get(&context)) {}

  OwningOpRef<ModuleOp> build();

private:
  // Top-level units.
  void addUnit();
  void addFunction(bool declaration);
  void addHWModule();
  void addGlobal();
  void addTestSymbol();
  void addCircuit();
  void addUnregisteredSymbol();

  // Bodies.
  void fillBlock(Block *block, uint64_t budget, unsigned depth);
  void fillHWBlock(Block *block, uint64_t budget);
  void addBodyOp(unsigned depth, uint64_t room);
  void addHWBodyOp(uint64_t room);
  void addForwardReferences(Block *block);
  // Callers make sure that `room` is above 3, so `room / 2` is at least 2 and the draw has
  // something to choose from. With a room of 10 the result lies between 1 and 5.
  uint64_t nestedBudget(uint64_t room) { return 1 + random.below(room / 2); }

  // Operations.
  void addIntegerArith(ArrayRef<Kind> kinds);
  void addFloatArith();
  void addCompare(ArrayRef<Kind> kinds);
  void addCast();
  void addIf(unsigned depth, uint64_t room);
  void addFor(unsigned depth, uint64_t room);
  void addMemoryAccess();
  void addCall();
  void addGetGlobal();
  void addUnregistered(unsigned numOperands, ArrayRef<Kind> resultKinds);
  void addUnregisteredRegion(unsigned depth, uint64_t room);
  void addTestOp(ArrayRef<Kind> operandKinds);
  void addTestContainer(unsigned depth, uint64_t room);
  void addWire();
  void addInstance();
  void addPropOp();

  // Values, types and attributes.
  Value getValue(Kind kind);
  Value makeConstant(Kind kind);
  Type typeOf(Kind kind);
  Kind pickKind(ArrayRef<Kind> kinds) {
    return kinds[random.below(kinds.size())];
  }
  FunctionType randomSignature(ArrayRef<Kind> kinds, unsigned maxInputs,
                               unsigned maxResults);
  // Makes the results available to later operations. For an operation with regions, call it after
  // the pool is restored, or the restore would drop them again.
  void addResults(Operation *op) {
    for (Value result : op->getResults())
      pool.add(result);
  }
  std::string newSymbol(StringRef prefix);
  std::string newInnerSymbol();
  FlatSymbolRefAttr randomSymbolRef();
  Attribute randomAttr(unsigned depth);
  Type randomRefType();
  void addRandomAttrs(OperationState &state, unsigned maxAttrs);

  uint64_t count() const { return listener.count; }

  MLIRContext &context;
  Random random;
  uint64_t target;
  // Declared before `builder`, which points to it, so that it is constructed earlier and destroyed
  // later.
  CountingListener listener;
  OpBuilder builder;
  Location loc;
  // A plain handle; `build` owns the module and hands it to the caller.
  ModuleOp module;
  ValuePool pool;

  // A function is listed before its body is filled, so bodies may call their own function.
  std::vector<Signature> functions;
  std::vector<Signature> hwModules;
  // Names suffice, since every global has the one type that `typeOf` returns for `Memory`.
  std::vector<std::string> globals;
  // Every name from `newSymbol`, whatever kind of symbol it belongs to, as targets for
  // `randomSymbolRef`.
  std::vector<std::string> symbols;
  // Filled while a hardware module is being built, and read by `randomAttr` for inner references.
  std::vector<NestedName> innerSymbols;
  std::vector<NestedName> circuitModules;
  // Shared by all prefixes, so a number is used once: "f0" may be followed by "M1" and "n2".
  unsigned nextName = 0;

  /// The hardware module being filled, empty elsewhere.
  std::string currentHWModule;
  /// Whether the body being filled cannot see the top-level callees and
  /// globals: inside a circuit, whose symbol table hides them, or inside a
  /// region of an operation that is unregistered, or of a test dialect
  /// (unregistered where the module is read without it), which might be a
  /// symbol table.
  bool symbolsHidden = false;
  /// Whether the body being filled is inside a function, the only place
  /// that gives "memref.alloca" the allocation scope it needs.
  bool inFunction = false;
  // Redrawn by `addUnit` before any body is filled.
  unsigned maxDepth = 3;
};

} // namespace

// Adds units until the target is reached. Each unit inserts at least one operation, so the loop
// ends, and a target of 0 or 1 gives an empty module. The result can exceed the target, because
// terminators and constants made on demand are not held to a budget.
OwningOpRef<ModuleOp> ModuleBuilder::build() {
  OwningOpRef<ModuleOp> owned = ModuleOp::create(loc);
  module = *owned;
  // The module operation itself was not created through `builder`, so the listener did not see it.
  listener.count = 1;
  while (count() < target)
    addUnit();
  return owned;
}

//===----------------------------------------------------------------------===//
// Top-level units
//===----------------------------------------------------------------------===//

void ModuleBuilder::addUnit() {
  // The builder starts without an insertion point, and an operation created then would belong to
  // no block.
  builder.setInsertionPointToEnd(module.getBody());
  // Bodies nest while their depth is below this. Function bodies start at depth 0 and the bodies
  // of other symbols at 1, so with a limit of 1 a function can hold one level of regions and a
  // test symbol none.
  maxDepth = random.chance(10) ? 12 : unsigned(random.between(1, 5));
  // One weight per case below, in the same order. They are relative and add up to 95, so a new
  // unit needs no rebalancing of the others.
  static const unsigned weights[] = {35, 5, 30, 5, 8, 4, 8};
  switch (random.pick(weights)) {
  case 0:
    return addFunction(/*declaration=*/false);
  case 1:
    return addFunction(/*declaration=*/true);
  case 2:
    return addHWModule();
  case 3:
    return addGlobal();
  case 4:
    return addTestSymbol();
  case 5:
    return addCircuit();
  default:
    return addUnregisteredSymbol();
  }
}

/// Returns the operations one unit may take: a fifth of the target, within
/// bounds that keep small modules varied and large ones made of many units.
static uint64_t unitBudget(Random &random, uint64_t target, uint64_t used) {
  // A target of 20 gives 4, raised to 8; 2000 gives 400; 20000 gives 4000, cut to 3000.
  uint64_t largest = std::clamp<uint64_t>(target / 5, 8, 3000);
  // The operation that holds the body is already counted, so `used` may have reached the target.
  // The test keeps the unsigned subtraction from wrapping and still grants one operation.
  uint64_t remaining = target > used ? target - used : 1;
  return std::min(remaining, random.between(1, largest));
}

void ModuleBuilder::addFunction(bool declaration) {
  // The first three entries are also the possible result kinds, so functions take memrefs but do
  // not return them.
  static const Kind argumentKinds[] = {Kind::I1,    Kind::I8,    Kind::I32,
                                       Kind::I64,   Kind::Index, Kind::F32,
                                       Kind::Memory};
  FunctionType type = randomSignature(argumentKinds, 4, 2);
  std::string name = newSymbol("f");
  auto func = func::FuncOp::create(builder, loc, name, type);
  functions.push_back({name, type});
  if (declaration) {
    // A declaration may not be public.
    func.setPrivate();
    return;
  }
  if (random.chance(25))
    func.setPrivate();
  Block *entry = func.addEntryBlock();
  // A function body cannot use values defined outside it, so it starts from an empty pool and the
  // outer one waits in `outer`.
  ValuePool outer = std::exchange(pool, ValuePool());
  for (BlockArgument argument : entry->getArguments())
    pool.add(argument);
  // Must be set before the body is filled, since `makeConstant` reads it to decide how to make a
  // memref.
  inFunction = true;
  fillBlock(entry, unitBudget(random, target, count()), 0);

  OpBuilder::InsertionGuard guard(builder);
  builder.setInsertionPointToEnd(entry);
  // Picked while the pool is still the function's own. Each possible result kind stands for
  // exactly one type, so a value of the kind has the declared type; a missing one is created as a
  // constant just before the return.
  SmallVector<Value> results;
  for (Type resultType : type.getResults())
    results.push_back(getValue(*kindOf(resultType)));
  func::ReturnOp::create(builder, loc, results);
  inFunction = false;
  pool = std::move(outer);
}

void ModuleBuilder::addHWModule() {
  FunctionType type = randomSignature(portKinds, 4, 3);
  std::string name = newSymbol("M");
  auto hwModule = hw::HWModuleOp::create(builder, loc, name, type);
  if (random.chance(20))
    hwModule.setSymVisibilityAttr(builder.getStringAttr("private"));
  Block *body = hwModule.getBodyBlock();
  ValuePool outer = std::exchange(pool, ValuePool());
  // While this is set, unregistered operations take operands of port kinds and may get an inner
  // symbol, and `newInnerSymbol` records names under this module.
  currentHWModule = name;
  for (BlockArgument argument : body->getArguments())
    pool.add(argument);
  fillHWBlock(body, unitBudget(random, target, count()));

  OpBuilder::InsertionGuard guard(builder);
  builder.setInsertionPointToEnd(body);
  SmallVector<Value> outputs;
  for (Type outputType : type.getResults())
    outputs.push_back(getValue(*kindOf(outputType)));
  // Has to precede `addForwardReferences`, which leaves out the last operation of the block as its
  // terminator.
  hw::OutputOp::create(builder, loc, outputs);
  // Not every module: loops make some reductions skip a module entirely.
  if (random.chance(30))
    addForwardReferences(body);
  currentHWModule.clear();
  pool = std::move(outer);
  // Instances only name modules that are complete, so that instantiation
  // never cycles.
  hwModules.push_back({name, type});
}

void ModuleBuilder::addGlobal() {
  std::string name = newSymbol("g");
  auto memoryType = cast<MemRefType>(typeOf(Kind::Memory));
  // The initial value of a `memref.global` is a tensor attribute with the shape and element type
  // of the memref.
  auto tensorType =
      RankedTensorType::get(memoryType.getShape(), memoryType.getElementType());
  // A single element for a shape of four makes a splat: 42 becomes `dense<42> : tensor<4xi32>`.
  Attribute initial = DenseElementsAttr::get(
      tensorType, ArrayRef<Attribute>{
                      builder.getI32IntegerAttr(int32_t(random.below(100)))});
  // A null attribute leaves the visibility out, which means public.
  StringAttr visibility =
      random.chance(50) ? builder.getStringAttr("private") : StringAttr();
  memref::GlobalOp::create(builder, loc, builder.getStringAttr(name),
                           visibility, TypeAttr::get(memoryType), initial,
                           /*constant=*/nullptr, /*alignment=*/nullptr);
  globals.push_back(name);
}

void ModuleBuilder::addTestSymbol() {
  std::string name = newSymbol("s");
  StringAttr visibility =
      random.chance(40) ? builder.getStringAttr("private") : StringAttr();
  auto symbol = ktest::SymbolOp::create(builder, loc, name, visibility);
  // The symbol's own name is already recorded, so it may end up referring to itself.
  if (random.chance(60))
    symbol->setAttr("deps", randomAttr(2));
  if (random.chance(50)) {
    Block *body = &symbol.getBody().emplaceBlock();
    ValuePool::Mark mark = pool.mark();
    // Printed in the generic form and read without the test dialects, the
    // symbol is an unregistered operation, which might be a symbol table.
    bool hidden = std::exchange(symbolsHidden, true);
    // The cap of 40 keeps this body small even when the target allows units of up to 3000
    // operations.
    fillBlock(body, std::min<uint64_t>(unitBudget(random, target, count()), 40),
              1);
    symbolsHidden = hidden;
    pool.restore(mark);
  }
}

void ModuleBuilder::addCircuit() {
  std::string name = newSymbol("C");
  // Circuits are added at the top level only, where no symbols are hidden, so the flag can simply
  // be cleared at the end instead of being saved.
  auto circuit = firrtl::CircuitOp::create(builder, loc, name, StringAttr());
  Block *circuitBody = &circuit.getBody().emplaceBlock();
  OpBuilder::InsertionGuard guard(builder);
  symbolsHidden = true;
  ValuePool outer = std::exchange(pool, ValuePool());
  for (uint64_t i = 0, e = random.between(1, 3); i < e; ++i) {
    // The previous round left the insertion point behind its module, but the first one starts
    // outside the circuit; setting it each time covers both.
    builder.setInsertionPointToEnd(circuitBody);
    // Built from the circuit's name rather than by `newSymbol`, for example "C7_m0". The name thus
    // stays out of `symbols` and is reached through nested references, which `circuitModules`
    // supplies.
    std::string moduleName = name + "_m" + std::to_string(i);
    auto firrtlModule =
        firrtl::ModuleOp::create(builder, loc, moduleName, StringAttr());
    circuitModules.push_back({name, moduleName});
    // Each module in the circuit gets an empty pool, so that none uses values of the one before
    // it.
    pool = ValuePool();
    fillBlock(&firrtlModule.getBody().emplaceBlock(),
              std::min<uint64_t>(unitBudget(random, target, count()), 60), 1);
  }
  pool = std::move(outer);
  symbolsHidden = false;
}

void ModuleBuilder::addUnregisteredSymbol() {
  OperationState state(loc, random.chance(50) ? "kx.decl" : "kx.extern");
  // Symbol tables find symbols by this attribute, so the operation is a symbol although it is
  // unregistered.
  state.addAttribute(SymbolTable::getSymbolAttrName(),
                     builder.getStringAttr(newSymbol("d")));
  if (random.chance(30))
    state.addAttribute(SymbolTable::getVisibilityAttrName(),
                       builder.getStringAttr("private"));
  addRandomAttrs(state, 3);
  if (random.chance(40))
    state.addTypes(randomRefType());
  bool withBody = random.chance(30);
  // The number of regions is fixed when the operation is created, so the region is requested in
  // the state and filled afterwards.
  if (withBody)
    state.addRegion();
  Operation *op = builder.create(state);
  if (withBody) {
    ValuePool::Mark mark = pool.mark();
    symbolsHidden = true;
    // The result, if there is one, is not put into the pool, so no later unit can use it.
    fillBlock(&op->getRegion(0).emplaceBlock(),
              std::min<uint64_t>(unitBudget(random, target, count()), 30), 1);
    symbolsHidden = false;
    pool.restore(mark);
  }
}

//===----------------------------------------------------------------------===//
// Bodies
//===----------------------------------------------------------------------===//

void ModuleBuilder::fillBlock(Block *block, uint64_t budget, unsigned depth) {
  OpBuilder::InsertionGuard guard(builder);
  // Builders that create their own terminator leave it in place; the body
  // goes before it.
  if (!block->empty() && block->back().hasTrait<OpTrait::IsTerminator>())
    builder.setInsertionPoint(&block->back());
  else
    builder.setInsertionPointToEnd(block);
  // Nested operations move the same counter. With 100 operations so far and a budget of 10, the
  // limit is 110; an `scf.if` that brings in 6 in total leaves 4.
  uint64_t stop = count() + budget;
  // Every body operation inserts at least one operation, so this ends. The last may overshoot, for
  // instance when its operands have to be created first.
  while (count() < stop)
    addBodyOp(depth, stop - count());
}

void ModuleBuilder::fillHWBlock(Block *block, uint64_t budget) {
  OpBuilder::InsertionGuard guard(builder);
  builder.setInsertionPointToEnd(block);
  uint64_t stop = count() + budget;
  // The terminator is added by the caller afterwards, so operations can go to the end of the
  // block.
  while (count() < stop)
    addHWBodyOp(stop - count());
}

void ModuleBuilder::addBodyOp(unsigned depth, uint64_t room) {
  // More than 3 operations of room are also what `nestedBudget` needs for a valid draw.
  bool canNest = depth < maxDepth && room > 3;
  // Entries match the cases below by position. The zeros are needed for correctness: `addCall` and
  // `addGetGlobal` draw from their lists without checking for empty ones, and the nesting cases
  // rely on `canNest`.
  const unsigned weights[] = {
      24,                                          // integer arithmetic
      5,                                           // float arithmetic
      6,                                           // compare and select
      5,                                           // casts
      4,                                           // constants
      canNest ? 4u : 0u,                           // scf.if
      canNest ? 3u : 0u,                           // scf.for
      6,                                           // memory
      functions.empty() || symbolsHidden ? 0 : 4u, // calls
      8,                                           // unregistered
      canNest ? 3u : 0u,                           // unregistered with a region
      4,                                         // test op with reference types
      canNest ? 1u : 0u,                         // test container
      globals.empty() || symbolsHidden ? 0 : 2u, // get_global
      2,                                         // wide fan-in
  };
  static const Kind resultKinds[] = {Kind::I32, Kind::Ref, Kind::I1};
  switch (random.pick(weights)) {
  case 0:
    return addIntegerArith(integerKinds);
  case 1:
    return addFloatArith();
  case 2:
    return addCompare(integerKinds);
  case 3:
    return addCast();
  case 4:
    // No `addResults` is needed, since `makeConstant` puts its value into the pool itself.
    return (void)makeConstant(pickKind(anyKinds));
  case 5:
    return addIf(depth, room);
  case 6:
    return addFor(depth, room);
  case 7:
    return addMemoryAccess();
  case 8:
    return addCall();
  case 9:
    return addUnregistered(unsigned(random.below(4)),
                           ArrayRef(resultKinds).take_front(random.below(3)));
  case 10:
    return addUnregisteredRegion(depth, room);
  case 11:
    return addTestOp(anyKinds);
  case 12:
    return addTestContainer(depth, room);
  case 13:
    return addGetGlobal();
  default:
    // Operands are picked one by one from the pool, so the same value may appear several times
    // among them.
    return addUnregistered(unsigned(random.between(8, 48)),
                           ArrayRef(resultKinds).take_front(1));
  }
}

void ModuleBuilder::addHWBodyOp(uint64_t room) {
  // Again matched to the cases by position; `addInstance` depends on the zero while no hardware
  // module is complete.
  const unsigned weights[] = {
      30,                          // integer arithmetic
      4,                           // constants
      16,                          // wires
      hwModules.empty() ? 0u : 8u, // instances
      8,                           // unregistered, with inner references
      4,                           // test op with inherent inner symbol
      3,                           // test op with reference types
      3,                           // compare and select
      2,                           // wide fan-in
      room > 3 ? 2u : 0u,          // unregistered with a region
  };
  // `below(3)` is at most 2, the length of this list, so `take_front` stays within it.
  static const Kind resultKinds[] = {Kind::I8, Kind::Ref};
  switch (random.pick(weights)) {
  case 0:
    return addIntegerArith(portKinds);
  case 1:
    return (void)makeConstant(pickKind(portKinds));
  case 2:
    return addWire();
  case 3:
    return addInstance();
  case 4:
    return addUnregistered(unsigned(random.below(4)),
                           ArrayRef(resultKinds).take_front(random.below(3)));
  case 5:
    return addPropOp();
  case 6:
    return addTestOp(portKinds);
  case 7:
    return addCompare(portKinds);
  case 8:
    return addUnregistered(unsigned(random.between(8, 48)),
                           ArrayRef(resultKinds).take_front(1));
  default:
    // Passing `maxDepth` puts the body one level past the limit, so regions in hardware modules do
    // not nest further.
    return addUnregisteredRegion(maxDepth, room);
  }
}

void ModuleBuilder::addForwardReferences(Block *block) {
  // A graph region lets an operation use values defined after it; hardware
  // is full of such loops. Each value is remembered with its position so
  // that only later ones are chosen.
  llvm::DenseMap<Type, SmallVector<std::pair<size_t, Value>>> byType;
  // Index in this list is the position that `byType` stores, so both must be filled in the same
  // walk.
  SmallVector<Operation *> ops;
  for (Operation &op : block->without_terminator()) {
    // Recorded before the operation is pushed, so `ops.size()` is its own index. Results inside
    // nested regions are not collected, as they are not visible at this level.
    for (Value result : op.getResults())
      byType[result.getType()].push_back({ops.size(), result});
    ops.push_back(&op);
  }
  for (auto [position, op] : llvm::enumerate(ops)) {
    if (op->getNumOperands() == 0 || !random.chance(8))
      continue;
    unsigned operand = unsigned(random.below(op->getNumOperands()));
    // Candidates have the type of the operand they replace, which keeps the operation well typed.
    // There may be none, for example for a block argument of a type that no operation here
    // returns.
    auto found = byType.find(op->getOperand(operand).getType());
    if (found == byType.end())
      continue;
    auto &later = found->second;
    // The list is sorted by position because it was filled in block order. The strict comparison
    // leaves out the operation's own results: for positions 0, 2 and 5 and an operation at 2,
    // `first` points to 5.
    auto first = llvm::upper_bound(
        later, position, [](size_t pos, const std::pair<size_t, Value> &entry) {
          return pos < entry.first;
        });
    if (first == later.end())
      continue;
    size_t choice = random.below(later.end() - first);
    op->setOperand(operand, first[choice].second);
  }
}

//===----------------------------------------------------------------------===//
// Operations
//===----------------------------------------------------------------------===//

/// Builds `OpTy` on two values of one kind.
template <typename OpTy>
static Operation *createBinary(OpBuilder &builder, Location loc, Value lhs,
                               Value rhs) {
  // Gives every operation class the same function type, so that they fit into one table of
  // function pointers.
  return OpTy::create(builder, loc, lhs, rhs);
}

void ModuleBuilder::addIntegerArith(ArrayRef<Kind> kinds) {
  using Create = Operation *(*)(OpBuilder &, Location, Value, Value);
  // Each takes two operands of one type and returns that type. None is undefined for some operand
  // values, as a division is for a zero divisor.
  static const Create creators[] = {
      createBinary<arith::AddIOp>,  createBinary<arith::SubIOp>,
      createBinary<arith::MulIOp>,  createBinary<arith::AndIOp>,
      createBinary<arith::OrIOp>,   createBinary<arith::XOrIOp>,
      createBinary<arith::MaxSIOp>, createBinary<arith::MinUIOp>,
  };
  Kind kind = pickKind(kinds);
  // Both draws may give the same value. With an empty pool this is certain: the first call creates
  // a constant, and the second finds only that one.
  Value lhs = getValue(kind);
  Value rhs = getValue(kind);
  addResults(
      creators[random.below(std::size(creators))](builder, loc, lhs, rhs));
}

void ModuleBuilder::addFloatArith() {
  Value lhs = getValue(Kind::F32);
  Value rhs = getValue(Kind::F32);
  Operation *op = random.chance(50)
                      ? createBinary<arith::AddFOp>(builder, loc, lhs, rhs)
                      : createBinary<arith::MulFOp>(builder, loc, lhs, rhs);
  addResults(op);
}

void ModuleBuilder::addCompare(ArrayRef<Kind> kinds) {
  Kind kind = pickKind(kinds);
  Value lhs = getValue(kind);
  Value rhs = getValue(kind);
  // The predicates are numbered 0 to 9, so each draw is a valid one.
  auto predicate = arith::CmpIPredicate(random.below(10));
  Value condition =
      arith::CmpIOp::create(builder, loc, predicate, lhs, rhs).getResult();
  // Added before the select is built, so with kind i1 the condition may also be one of the
  // selected values.
  pool.add(condition);
  if (random.chance(50))
    addResults(arith::SelectOp::create(builder, loc, condition, getValue(kind),
                                       getValue(kind)));
}

void ModuleBuilder::addCast() {
  Operation *op;
  switch (random.below(4)) {
  case 0:
    // The casts use fixed kinds because the verifier wants an extension to widen, a truncation to
    // narrow, and an index cast to have index on one side.
    op = arith::IndexCastOp::create(builder, loc, typeOf(Kind::Index),
                                    getValue(Kind::I32));
    break;
  case 1:
    op = arith::IndexCastOp::create(builder, loc, typeOf(Kind::I64),
                                    getValue(Kind::Index));
    break;
  case 2:
    op = arith::ExtSIOp::create(builder, loc, typeOf(Kind::I32),
                                getValue(Kind::I8));
    break;
  default:
    op = arith::TruncIOp::create(builder, loc, typeOf(Kind::I32),
                                 getValue(Kind::I64));
    break;
  }
  addResults(op);
}

void ModuleBuilder::addIf(unsigned depth, uint64_t room) {
  static const Kind resultKinds[] = {Kind::I32, Kind::Index, Kind::I1,
                                     Kind::F32};
  // Kept in step with `types`: the yields pick values by kind, the operation is created with the
  // types.
  SmallVector<Kind> kinds;
  SmallVector<Type> types;
  for (uint64_t i = 0, e = random.below(3); i < e; ++i) {
    kinds.push_back(pickKind(resultKinds));
    types.push_back(typeOf(kinds.back()));
  }
  Value condition = getValue(Kind::I1);
  // An `scf.if` with results must have an else region to yield them; without results it is
  // optional.
  bool withElse = !types.empty() || random.chance(60);
  auto ifOp = scf::IfOp::create(builder, loc, types, condition,
                                /*addThenBlock=*/true, withElse);
  for (Region *region : {&ifOp.getThenRegion(), &ifOp.getElseRegion()}) {
    // This is the else region that was not requested.
    if (region->empty())
      continue;
    // Taken per region, so that the else branch cannot use values from the then branch.
    ValuePool::Mark mark = pool.mark();
    Block *block = &region->front();
    // Each branch draws its own budget of up to half the room, so two branches together stay near
    // the room given.
    fillBlock(block, nestedBudget(room), depth + 1);
    // An existing terminator stays as it is. Otherwise the block needs a yield with one value per
    // result, in the order of `kinds`.
    if (block->empty() || !block->back().hasTrait<OpTrait::IsTerminator>()) {
      OpBuilder::InsertionGuard guard(builder);
      builder.setInsertionPointToEnd(block);
      SmallVector<Value> yielded;
      for (Kind kind : kinds)
        yielded.push_back(getValue(kind));
      scf::YieldOp::create(builder, loc, yielded);
    }
    // Comes after the yield, whose operands may be defined in this region.
    pool.restore(mark);
  }
  addResults(ifOp);
}

void ModuleBuilder::addFor(unsigned depth, uint64_t room) {
  static const Kind carriedKinds[] = {Kind::I32, Kind::I64, Kind::F32};
  // The bounds are arbitrary index values; when the lower one is not below the upper one, the loop
  // simply runs zero times.
  Value lower = getValue(Kind::Index);
  Value upper = getValue(Kind::Index);
  // A constant step must be positive.
  Value step = arith::ConstantOp::create(
      builder, loc, builder.getIndexAttr(int64_t(random.between(1, 4))));
  SmallVector<Value> inits;
  SmallVector<Kind> kinds;
  for (uint64_t i = 0, e = random.below(3); i < e; ++i) {
    // The kind is kept beside the initial value, because the yield below has to supply a value of
    // the same type in the same position.
    kinds.push_back(pickKind(carriedKinds));
    inits.push_back(getValue(kinds.back()));
  }
  auto forOp = scf::ForOp::create(builder, loc, lower, upper, step, inits);
  Block *body = forOp.getBody();
  ValuePool::Mark mark = pool.mark();
  // These are the induction variable, an index, and one argument per carried value.
  for (BlockArgument argument : body->getArguments())
    pool.add(argument);
  fillBlock(body, nestedBudget(room), depth + 1);
  if (body->empty() || !body->back().hasTrait<OpTrait::IsTerminator>()) {
    OpBuilder::InsertionGuard guard(builder);
    builder.setInsertionPointToEnd(body);
    SmallVector<Value> yielded;
    for (Kind kind : kinds)
      yielded.push_back(getValue(kind));
    scf::YieldOp::create(builder, loc, yielded);
  }
  // The arguments go with the body's values; the loop's results, added next, replace them for the
  // code that follows.
  pool.restore(mark);
  addResults(forOp);
}

void ModuleBuilder::addMemoryAccess() {
  switch (random.below(3)) {
  case 0:
    // Inserts a new buffer and leaves it in the pool for later loads and stores.
    makeConstant(Kind::Memory);
    return;
  case 1: {
    Value memory = getValue(Kind::Memory);
    Value index = getValue(Kind::Index);
    addResults(memref::LoadOp::create(builder, loc, memory, ValueRange{index}));
    return;
  }
  default: {
    // Must be i32, the element type of the memref that `typeOf` makes.
    Value stored = getValue(Kind::I32);
    Value memory = getValue(Kind::Memory);
    Value index = getValue(Kind::Index);
    memref::StoreOp::create(builder, loc, stored, memory, ValueRange{index});
    return;
  }
  }
}

void ModuleBuilder::addCall() {
  // The reference stays valid to the end: creating operands may add operations, but no functions.
  const Signature &callee = functions[random.below(functions.size())];
  SmallVector<Value> operands;
  for (Type input : callee.type.getInputs())
    operands.push_back(getValue(*kindOf(input)));
  addResults(func::CallOp::create(builder, loc, callee.name,
                                  callee.type.getResults(), operands));
}

void ModuleBuilder::addGetGlobal() {
  const std::string &name = globals[random.below(globals.size())];
  addResults(
      memref::GetGlobalOp::create(builder, loc, typeOf(Kind::Memory), name));
}

void ModuleBuilder::addUnregistered(unsigned numOperands,
                                    ArrayRef<Kind> resultKinds) {
  static const char *const names[] = {"kx.node", "kx.probe", "kx.mix",
                                      "kx.sink"};
  OperationState state(loc, names[random.below(std::size(names))]);
  // Outside hardware modules every kind goes, since an unregistered operation has no operand types
  // to satisfy.
  ArrayRef<Kind> operandKinds = currentHWModule.empty()
                                    ? ArrayRef<Kind>(anyKinds)
                                    : ArrayRef<Kind>(portKinds);
  // `getValue` may insert a constant. The operation is created from `state` only after all
  // operands exist, so their definitions come before it.
  for (unsigned i = 0; i < numOperands; ++i)
    state.addOperands(getValue(pickKind(operandKinds)));
  for (Kind kind : resultKinds)
    state.addTypes(typeOf(kind));
  addRandomAttrs(state, 3);
  // `newInnerSymbol` is called when the attribute is really set, so the name it records exists on
  // an operation.
  if (!currentHWModule.empty() && random.chance(30))
    state.addAttribute("inner_sym", builder.getStringAttr(newInnerSymbol()));
  addResults(builder.create(state));
}

void ModuleBuilder::addUnregisteredRegion(unsigned depth, uint64_t room) {
  OperationState state(loc, random.chance(50) ? "kx.scope" : "kx.process");
  addRandomAttrs(state, 2);
  if (random.chance(50))
    state.addTypes(typeOf(Kind::I32));
  state.addRegion();
  Operation *op = builder.create(state);
  Block *body = &op->getRegion(0).emplaceBlock();
  // The pool is not emptied: the region may use values defined around it, while its own stay
  // inside.
  ValuePool::Mark mark = pool.mark();
  if (random.chance(40))
    pool.add(body->addArgument(typeOf(Kind::I32), loc));
  // With the name cleared, operations in the region choose from every kind and get no inner
  // symbols, even when the region lies in a hardware module.
  std::string hwModule = std::exchange(currentHWModule, std::string());
  bool hidden = std::exchange(symbolsHidden, true);
  fillBlock(body, nestedBudget(room), depth + 1);
  symbolsHidden = hidden;
  currentHWModule = hwModule;
  pool.restore(mark);
  // Follows the restore, so that the result survives it and the body could not use it.
  addResults(op);
}

void ModuleBuilder::addTestOp(ArrayRef<Kind> operandKinds) {
  SmallVector<Value> operands;
  for (uint64_t i = 0, e = random.below(4); i < e; ++i)
    operands.push_back(getValue(pickKind(operandKinds)));
  // The first result is a reference in every case, so symbol references also occur inside types
  // and not just in attributes.
  SmallVector<Type> types{randomRefType()};
  if (random.chance(30))
    types.push_back(typeOf(pickKind(operandKinds)));
  Operation *op = ktest::GenericOp::create(builder, loc, types, operands);
  if (random.chance(30))
    op->setAttr("meta", randomAttr(2));
  addResults(op);
}

void ModuleBuilder::addTestContainer(unsigned depth, uint64_t room) {
  SmallVector<Type> types;
  if (random.chance(40))
    types.push_back(typeOf(Kind::I64));
  auto container =
      ktest::ContainerOp::create(builder, loc, types, ValueRange{});
  ValuePool::Mark mark = pool.mark();
  // Read without the test dialects, the container might be a symbol table.
  bool hidden = std::exchange(symbolsHidden, true);
  // The container is created first and filled in place; nested operations therefore count from the
  // moment they are inserted.
  fillBlock(&container.getBody().emplaceBlock(), nestedBudget(room), depth + 1);
  symbolsHidden = hidden;
  pool.restore(mark);
  addResults(container);
}

void ModuleBuilder::addWire() {
  Value input = getValue(pickKind(portKinds));
  StringAttr innerSym;
  if (random.chance(70))
    innerSym = builder.getStringAttr(newInnerSymbol());
  // The result has the type of the input, so wires pass any port kind on unchanged.
  addResults(
      hw::WireOp::create(builder, loc, input.getType(), input, innerSym));
}

void ModuleBuilder::addInstance() {
  // Modules are listed once they are complete, so the one being filled cannot be drawn. As in
  // `addCall`, the list must not be empty.
  const Signature &target = hwModules[random.below(hwModules.size())];
  SmallVector<Value> inputs;
  for (Type input : target.type.getInputs())
    inputs.push_back(getValue(*kindOf(input)));
  StringAttr innerSym;
  std::string instanceName = newInnerSymbol();
  // When the instance has an inner symbol, it is the same string as its instance name.
  if (random.chance(40))
    innerSym = builder.getStringAttr(instanceName);
  addResults(hw::InstanceOp::create(
      builder, loc, target.type.getResults(), instanceName, target.name, inputs,
      innerSym, /*arg_attrs=*/nullptr, /*res_attrs=*/nullptr));
}

void ModuleBuilder::addPropOp() {
  Kind kind = pickKind(portKinds);
  SmallVector<Value> inputs{getValue(kind)};
  // The inner symbol is inherent here, kept in the properties rather than
  // in the attribute dictionary.
  StringAttr innerSym = builder.getStringAttr(newInnerSymbol());
  UnitAttr marker = random.chance(50) ? builder.getUnitAttr() : UnitAttr();
  addResults(ktest::PropOp::create(builder, loc, TypeRange{typeOf(kind)},
                                   inputs, /*sym_name=*/StringAttr(), innerSym,
                                   marker));
}

//===----------------------------------------------------------------------===//
// Values, types and attributes
//===----------------------------------------------------------------------===//

Value ModuleBuilder::getValue(Kind kind) {
  // Returns a value for any kind, but may insert an operation to do so. Call it with the insertion
  // point where the value is needed, and before creating its user.
  if (Value value = pool.pick(kind, random))
    return value;
  return makeConstant(kind);
}

Value ModuleBuilder::makeConstant(Kind kind) {
  Value value;
  Type type = typeOf(kind);
  // Ranges from -8 to 63, which fits i8, the narrowest type that takes the number whole.
  int64_t number = int64_t(random.below(72)) - 8;
  switch (kind) {
  case Kind::F32:
    // Quarters from -2.0 to 15.75, all exact in f32.
    value = arith::ConstantOp::create(builder, loc,
                                      FloatAttr::get(type, double(number) / 4));
    break;
  case Kind::I1:
    // The lowest bit alone fits i1; for -3 this gives 1.
    value = arith::ConstantOp::create(builder, loc,
                                      IntegerAttr::get(type, number & 1));
    break;
  case Kind::Memory:
    if (inFunction) {
      value = memref::AllocaOp::create(builder, loc, cast<MemRefType>(type));
      break;
    }
    // Without a function around it, an unregistered operation stands in as the source of the
    // memref.
    value = builder
                .create(OperationState(loc, "kx.buffer", ValueRange{},
                                       TypeRange{type}))
                ->getResult(0);
    break;
  case Kind::Ref:
    value =
        ktest::GenericOp::create(builder, loc, TypeRange{type}, ValueRange{})
            ->getResult(0);
    break;
  default:
    value =
        arith::ConstantOp::create(builder, loc, IntegerAttr::get(type, number));
    break;
  }
  // Callers must not add the value again, or it would be listed twice and picked more often.
  pool.add(value);
  return value;
}

Type ModuleBuilder::typeOf(Kind kind) {
  switch (kind) {
  case Kind::I1:
    return builder.getI1Type();
  case Kind::I8:
    return builder.getI8Type();
  case Kind::I32:
    return builder.getI32Type();
  case Kind::I64:
    return builder.getI64Type();
  case Kind::Index:
    return builder.getIndexType();
  case Kind::F32:
    return builder.getF32Type();
  case Kind::Memory:
    // Loads, stores, globals and the i32 values stored all depend on this shape and element type;
    // change them together.
    return MemRefType::get({4}, builder.getI32Type());
  case Kind::Ref:
    // Draws a new target on each call, so two calls seldom give the same type. Compare references
    // by `kindOf`, not by this.
    return randomRefType();
  }
  llvm_unreachable("unknown kind");
}

FunctionType ModuleBuilder::randomSignature(ArrayRef<Kind> kinds,
                                            unsigned maxInputs,
                                            unsigned maxResults) {
  SmallVector<Type> inputs, results;
  // The limit is included: with `maxInputs` 4 there are 0 to 4 inputs.
  for (uint64_t i = 0, e = random.below(maxInputs + 1); i < e; ++i)
    inputs.push_back(typeOf(pickKind(kinds)));
  for (uint64_t i = 0, e = random.below(maxResults + 1); i < e; ++i)
    results.push_back(typeOf(pickKind(kinds.take_front(3))));
  return builder.getFunctionType(inputs, results);
}

std::string ModuleBuilder::newSymbol(StringRef prefix) {
  std::string name = prefix.str() + std::to_string(nextName++);
  // Recorded before the operation exists, so attributes built in between can already name it.
  symbols.push_back(name);
  return name;
}

std::string ModuleBuilder::newInnerSymbol() {
  // One counter for all names keeps inner symbols unique in every module.
  std::string name = "n" + std::to_string(nextName++);
  // Outside a hardware module the name is still unique, but no inner reference could lead to it.
  if (!currentHWModule.empty())
    innerSymbols.push_back({currentHWModule, name});
  return name;
}

FlatSymbolRefAttr ModuleBuilder::randomSymbolRef() {
  // Some references name nothing, as in IR that a tool broke.
  if (symbols.empty() || random.chance(8))
    return FlatSymbolRefAttr::get(&context,
                                  "ghost" + std::to_string(random.below(4)));
  // Holds the names made so far, so references lead to earlier units or to the one being built.
  // None starts with "ghost", so the names above stay unresolved.
  return FlatSymbolRefAttr::get(&context,
                                symbols[random.below(symbols.size())]);
}

Attribute ModuleBuilder::randomAttr(unsigned depth) {
  // At depth 0 arrays and dictionaries have weight zero. That ends their recursion and keeps
  // `depth - 1` from wrapping around. With depth 2, an array may hold arrays, whose elements are
  // then leaves.
  const unsigned weights[] = {
      30,                               // flat symbol reference
      circuitModules.empty() ? 0u : 6u, // nested symbol reference
      innerSymbols.empty() ? 0u : 14u,  // inner reference
      depth ? 12u : 0u,                 // array
      depth ? 10u : 0u,                 // dictionary
      8,                                // type holding a reference
      6,                                // integer
      6,                                // string
  };
  switch (random.pick(weights)) {
  case 0:
    return randomSymbolRef();
  case 1: {
    const NestedName &name =
        circuitModules[random.below(circuitModules.size())];
    // Circuit first, then the module in it, as in `@C7::@C7_m0`.
    return SymbolRefAttr::get(builder.getStringAttr(name.outer),
                              {FlatSymbolRefAttr::get(&context, name.inner)});
  }
  case 2: {
    const NestedName &name = innerSymbols[random.below(innerSymbols.size())];
    return hw::InnerRefAttr::get(builder.getStringAttr(name.outer),
                                 builder.getStringAttr(name.inner));
  }
  case 3: {
    SmallVector<Attribute> elements;
    for (uint64_t i = 0, e = random.between(1, 4); i < e; ++i)
      elements.push_back(randomAttr(depth - 1));
    return builder.getArrayAttr(elements);
  }
  case 4: {
    SmallVector<NamedAttribute> entries;
    // Numbered keys are distinct, as a dictionary attribute requires.
    for (uint64_t i = 0, e = random.between(1, 3); i < e; ++i)
      entries.push_back(
          builder.getNamedAttr("k" + std::to_string(i), randomAttr(depth - 1)));
    return builder.getDictionaryAttr(entries);
  }
  case 5:
    // Not limited by `depth`: the type may hold an attribute from `randomAttr(0)`, which can be a
    // type again, so chance ends this chain.
    return TypeAttr::get(randomRefType());
  case 6:
    return builder.getI64IntegerAttr(int64_t(random.below(1000)));
  default:
    return builder.getStringAttr("t" + std::to_string(random.below(50)));
  }
}

Type ModuleBuilder::randomRefType() {
  // The target becomes part of the type, which puts symbol references where a walk over attributes
  // alone does not find them.
  Attribute target;
  if (random.chance(20))
    target = builder.getArrayAttr({randomSymbolRef(), randomSymbolRef()});
  else if (!innerSymbols.empty() && random.chance(15))
    target = randomAttr(0);
  else
    target = randomSymbolRef();
  return ktest::RefType::get(&context, target);
}

void ModuleBuilder::addRandomAttrs(OperationState &state, unsigned maxAttrs) {
  static const char *const names[] = {"ref", "refs", "meta", "target", "deps"};
  // Names are taken in order, so no attribute is set twice. `maxAttrs` must not exceed the five
  // names; callers pass 2 or 3.
  for (uint64_t i = 0, e = random.below(maxAttrs + 1); i < e; ++i)
    state.addAttribute(names[i], randomAttr(2));
}

// The builder lives for this call only, while the module belongs to the caller. Its types and
// attributes are stored in `context`, which must therefore outlive it.
OwningOpRef<ModuleOp>
kelvo::modgen::generateModule(MLIRContext &context,
                              const GeneratorOptions &options) {
  return ModuleBuilder(context, options).build();
}
