//===- RemoveUnusedPort.cpp - Remove ports that nothing uses ----*- C++ -*-===//

#include "RemoveUnusedPort.h"

#include "hw/HWOps.h"
#include "mlir/IR/AttrTypeSubElements.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/SymbolTable.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::hw;

/// Returns whether `op` lies directly in a module that has no parent.
static bool isInTopLevelModule(Operation *op) {
  // The null check covers an operation without a parent, and the second test turns away modules
  // nested in another ModuleOp. Callers may then take the parent as the symbol table that
  // instances resolve in.
  Operation *parent = op->getParentOp();
  return isa_and_nonnull<ModuleOp>(parent) && !parent->getParentOp();
}

/// Returns whether `instance` resolves its module name in `top`, the symbol
/// table the modules whose ports go live in.
static bool resolvesIn(InstanceOp instance, Operation *top) {
  // The search climbs from the parent to the first symbol table, so an instance inside a nested
  // ModuleOp finds that one and compares unequal to `top`.
  return SymbolTable::getNearestSymbolTable(instance->getParentOp()) == top;
}

/// Returns `attrs` without the entries that `removed` marks, or null when
/// none remains.
static ArrayAttr withoutEntries(ArrayAttr attrs,
                                const llvm::BitVector &removed) {
  // A missing array stays missing, so the callers need no check of their own.
  if (!attrs)
    return nullptr;
  SmallVector<Attribute> kept;
  // Entries past the end of `removed` are kept. For example, [a, b, c] with only bit 1 set gives
  // [a, c].
  for (auto [index, attr] : llvm::enumerate(attrs))
    if (index >= removed.size() || !removed.test(index))
      kept.push_back(attr);
  return kept.empty() ? nullptr : ArrayAttr::get(attrs.getContext(), kept);
}

//===----------------------------------------------------------------------===//
// Indexing
//===----------------------------------------------------------------------===//

void RemoveUnusedPortReduction::beforeReduction(ModuleOp module) {
  // Both tables describe one module, so entries of an earlier one must not survive into this
  // index.
  heldModules.clear();
  instanceSites.clear();

  // One walker for the whole module: its cache of visited attributes only
  // saves work, since a name held once is held.
  AttrTypeWalker walker;
  walker.addWalk([&](Attribute attr) {
    // Skipping keeps the walk out of the symbols inside an inner reference, which would otherwise
    // hold the module. This works only because the walks below are pre-order, reaching the
    // reference before its parts.
    if (isa<InnerRefAttr>(attr))
      return WalkResult::skip();
    if (auto ref = dyn_cast<SymbolRefAttr>(attr))
      heldModules.insert(ref.getRootReference());
    return WalkResult::advance();
  });

  // Records the references that `op` makes and, for an instance that resolves in `module`, its
  // site under the position `anchor`.
  auto indexOp = [&](Operation *op, unsigned anchor) {
    auto instance = dyn_cast<InstanceOp>(op);
    // An instance that resolves elsewhere is treated as an ordinary operation from here on, so its
    // module name is walked below and holds any top-level module of that name.
    if (instance && !resolvesIn(instance, module))
      instance = nullptr;
    // Only the module name of an indexed instance is exempt. A symbol in any other attribute of
    // the same instance still holds its module.
    for (NamedAttribute attr : op->getAttrDictionary())
      if (!instance || attr.getName() != instance.getModuleNameAttrName())
        walker.walk<WalkOrder::PreOrder>(attr.getValue());
    // Types can carry symbol references too. Results and block arguments cover every value, so
    // operand types need no walk of their own.
    for (Type type : op->getResultTypes())
      walker.walk<WalkOrder::PreOrder>(type);
    for (Region &region : op->getRegions())
      for (Block &block : region)
        for (BlockArgument arg : block.getArguments())
          walker.walk<WalkOrder::PreOrder>(arg.getType());
    if (!instance)
      return;

    // The entry is created at the first instance, so a module without instances has none.
    // `matches` and `findInstances` both rely on that.
    InstanceSites &sites =
        instanceSites[instance.getModuleNameAttr().getAttr()];
    // Anchors arrive in ascending order, so comparing with the last one is enough to keep the list
    // sorted and unique. Instances in operations 2, 2 and 5 give anchors {2, 5} and a count of 3.
    if (sites.anchors.empty() || sites.anchors.back() != anchor)
      sites.anchors.push_back(anchor);
    ++sites.count;
    // The vector only grows, so a shorter instance cannot drop bits that a longer one has set. New
    // bits start as unused.
    if (sites.usedResults.size() < instance->getNumResults())
      sites.usedResults.resize(instance->getNumResults());
    for (OpResult result : instance->getResults())
      if (!result.use_empty())
        sites.usedResults.set(result.getResultNumber());
  };

  // The walk below starts at the top-level operations and never visits `module` itself, so its own
  // attributes are handled here.
  for (NamedAttribute attr : module->getAttrDictionary())
    walker.walk<WalkOrder::PreOrder>(attr.getValue());
  for (auto [anchor, topLevelOp] : llvm::enumerate(*module.getBody()))
    topLevelOp.walk([&](Operation *op) { indexOp(op, anchor); });
}

bool RemoveUnusedPortReduction::isCandidate(Operation *op) const {
  auto module = dyn_cast<HWModuleOp>(op);
  // The name is looked up as a uniqued attribute, so the answer also holds for a clone of the
  // indexed module in the same context.
  return module && isInTopLevelModule(op) &&
         !heldModules.contains(module.getSymNameAttr());
}

//===----------------------------------------------------------------------===//
// Matching
//===----------------------------------------------------------------------===//

void RemoveUnusedPortReduction::matches(
    Operation *op,
    llvm::function_ref<void(uint64_t benefit, uint64_t id)> addMatch) {
  if (!isCandidate(op))
    return;
  auto module = cast<HWModuleOp>(op);
  for (BlockArgument arg : module.getBodyBlock()->getArguments())
    if (arg.use_empty())
      addMatch(1, arg.getArgNumber());

  // Output use is read from the index instead of visiting the instances again. Without an entry,
  // every output port matches.
  auto it = instanceSites.find(module.getSymNameAttr());
  const llvm::BitVector *used =
      it == instanceSites.end() ? nullptr : &it->second.usedResults;
  // An index past the end of the vector was seen on no instance and counts as unused. Output 2 is
  // reported as 2^32 + 2, which keeps it apart from input 2.
  for (unsigned index = 0, e = module.getNumResults(); index != e; ++index)
    if (!used || index >= used->size() || !used->test(index))
      addMatch(1, outputPortTag | index);
}

//===----------------------------------------------------------------------===//
// Rewriting
//===----------------------------------------------------------------------===//

std::optional<SmallVector<InstanceOp>>
RemoveUnusedPortReduction::findInstances(HWModuleOp module) {
  SmallVector<InstanceOp> found;
  StringAttr name = module.getSymNameAttr();
  auto it = instanceSites.find(name);
  // An empty list is a valid answer, unlike nullopt, and lets the rewrite go on with the module
  // alone.
  if (it == instanceSites.end())
    return found;

  // The rewrites of one candidate change no top-level operation but the
  // modules themselves, so the positions indexed on the original still hold
  // in the copy; walking only the anchors spares a walk of the whole design
  // per module.
  const InstanceSites &sites = it->second;
  Operation *top = module->getParentOp();
  unsigned numInputs = module.getNumArguments();
  unsigned numOutputs = module.getNumResults();
  bool shapesMatch = true;
  // Both the anchors and the block are in ascending order, so one forward pass with a cursor finds
  // them all. With anchors {2, 5}, the loop walks operations 2 and 5 and then stops.
  const unsigned *next = sites.anchors.begin();
  for (auto [position, anchor] : llvm::enumerate(top->getRegion(0).front())) {
    if (next == sites.anchors.end())
      break;
    if (position != *next)
      continue;
    ++next;
    anchor.walk([&](InstanceOp instance) {
      // An anchor may also hold instances of other modules or of nested symbol tables. This filter
      // has to agree with the one used for indexing, or the counts below would differ.
      if (instance.getModuleNameAttr().getAttr() != name ||
          !resolvesIn(instance, top))
        return;
      shapesMatch &= instance.getNumOperands() == numInputs &&
                     instance.getNumResults() == numOutputs;
      found.push_back(instance);
    });
  }
  // Going on with a missing or differently shaped instance would leave some instance out of step
  // with the new ports, so the result is all or nothing.
  if (!shapesMatch || found.size() != sites.count)
    return std::nullopt;
  return found;
}

/// Replaces `instance` by one without the ports that `inputs` and `outputs`
/// mark, whose results must be unused. Reports the old instance to `hook`
/// before erasing it.
static void rebuildInstance(InstanceOp instance, const llvm::BitVector &inputs,
                            const llvm::BitVector &outputs,
                            const std::function<void(Operation *)> &hook) {
  SmallVector<Value> operands;
  for (auto [index, operand] : llvm::enumerate(instance.getInputs()))
    if (!inputs.test(index))
      operands.push_back(operand);
  // Kept results and their types are collected in step, so they pair up with the replacement's
  // results. Dropping output 1 of three maps old results 0 and 2 to new results 0 and 1.
  SmallVector<Value> oldResults;
  SmallVector<Type> resultTypes;
  for (OpResult result : instance->getResults()) {
    if (outputs.test(result.getResultNumber()))
      continue;
    oldResults.push_back(result);
    resultTypes.push_back(result.getType());
  }

  // Working on a copy carries over the remaining properties, such as the module name. The two
  // per-port arrays are filtered with the same bits as the ports, or their entries would shift to
  // the wrong port.
  InstanceOp::Properties properties = instance.getProperties();
  properties.arg_attrs = withoutEntries(properties.arg_attrs, inputs);
  properties.res_attrs = withoutEntries(properties.res_attrs, outputs);
  OpBuilder builder(instance);
  auto replacement = InstanceOp::create(
      builder, instance.getLoc(), resultTypes, operands, properties,
      instance->getDiscardableAttrDictionary().getValue());
  // The replacement already exists here, so if the instance feeds itself, the new operand is
  // redirected to the new result as well.
  for (auto [oldResult, newResult] :
       llvm::zip_equal(oldResults, replacement->getResults()))
    oldResult.replaceAllUsesWith(newResult);
  // By now the kept results have no uses left, and the hook still sees an intact operation.
  if (hook)
    hook(instance);
  instance->erase();
}

LogicalResult
RemoveUnusedPortReduction::rewriteMatches(Operation *op,
                                          llvm::ArrayRef<uint64_t> ids) {
  if (!isCandidate(op))
    return success();
  auto module = cast<HWModuleOp>(op);
  auto output = dyn_cast<OutputOp>(module.getBodyBlock()->getTerminator());
  // The lookup compares instance shapes with the module's current ports, so it must come before
  // any port is erased.
  std::optional<SmallVector<InstanceOp>> instances = findInstances(module);
  if (!output || !instances)
    return success();

  // Ports still unused now; earlier rewrites may have changed the module.
  llvm::BitVector inputs(module.getNumArguments());
  llvm::BitVector outputs(module.getNumResults());
  // Input and output ids may be mixed and repeated, since they only set bits. Id 1 names input 1,
  // and id 2^32 + 1 names output 1.
  for (uint64_t id : ids) {
    uint64_t index = id & ~outputPortTag;
    if (!(id & outputPortTag)) {
      if (index < inputs.size() && module.getArgument(index).use_empty())
        inputs.set(index);
      continue;
    }
    // The bounds check guards `getResult`, and `findInstances` has made sure that each instance
    // has as many results as the module. With no instances, the use test holds trivially.
    if (index < outputs.size() &&
        llvm::all_of(*instances, [&](InstanceOp instance) {
          return instance->getResult(index).use_empty();
        }))
      outputs.set(index);
  }
  if (inputs.none() && outputs.none())
    return success();

  // All removals use the original numbering, so each list is erased in one step by its bit vector.
  // Erasing ports one at a time would shift the later indices.
  output->eraseOperands(outputs);
  if (failed(module.eraseArguments(inputs)) ||
      failed(module.eraseResults(outputs)))
    return failure();
  // The instances follow once the module has its new ports. Each handle in the list is dead after
  // its call.
  for (InstanceOp instance : *instances)
    rebuildInstance(instance, inputs, outputs, opErasedHook);
  return success();
}
