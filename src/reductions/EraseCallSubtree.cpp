//===- EraseCallSubtree.cpp - Erase a callee and its subtree ----*- C++ -*-===//
//
// Erases a function or module together with every call or instance of it
// and every function or module that nothing else reaches: the callee's
// whole subtree of the call graph, in one rewrite. The calls' used results
// become zero constants, or "ub.poison" where the type has no zero.
//
// A callee matches when it is a callable symbol of the top-level module
// that another top-level operation calls, and calls are all that refer to
// it (no reference by attribute, type, nested or inner reference). The
// subtree of a chosen callee is the callee and, transitively, every eligible
// function all of whose calls lie inside the subtree already; a function
// with another caller outside stays, and so does one referenced otherwise.
// On a tree a match is one call site; on a graph whose callees are shared (a
// helper called from many places, a module instantiated by several parents)
// it takes all the sites of its callee at once, so that a shared subtree
// goes in one candidate, not only once a chunk happens to hold every site.
//
// The matches are listed in pre-order of the call graph from its roots (each
// callee before the callees inside it, a callee's callees in the order of
// its body, a callee with several callers entered from the first reached),
// so that a chunk of the delta search holds whole subtrees, and the halves
// of a hierarchy are cut in one candidate each, where erasing the functions
// or the instances one by one would take a test per function.
//
// A callee that the search found needed (see SymbolErasures.h) is no match
// and stays even once nothing calls it, so that everything around it can go
// at once. The search clones only what a candidate keeps: the reduction
// tells it what goes before the clone is made.
//
// The reduction matches the top-level module, one match per callee, named by
// its position among the module's operations. Its candidates are monotone
// erasures: once erasing a callee was rejected, a chunk that takes an
// ancestor of that callee goes untested.
//
//===----------------------------------------------------------------------===//

#include "reductions/ReductionSupport.h"
#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "hw/InnerSymbolTable.h"
#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/UB/IR/UBOps.h"
#include "reduce/ReductionUtils.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

namespace {

/// The call graph of a module's top level, by position among its
/// operations, and which positions may be erased with their callers.
struct CallForest {
  /// Per position, the positions its calls name, in walk order, with
  /// repetitions; calls of the operation itself are left out.
  std::vector<SmallVector<unsigned, 4>> callees;
  /// Per position, the calls of it from other top-level operations.
  std::vector<unsigned> callers;
  /// Whether the operation may go once all its callers went.
  llvm::BitVector erasable;
  /// Whether it is erasable and called from another top-level operation: a
  /// match, which takes every call of it along.
  llvm::BitVector matched;
  /// Per position, the operations it holds, itself included.
  std::vector<uint64_t> ownOps;
  /// Per position, its symbol name, or null.
  std::vector<StringAttr> names;

  /// Indexes `module`; the symbols that `shared` found needed, if given, are
  /// not erasable.
  void build(ModuleOp module, const SymbolErasures *shared);
  /// Returns the matches in pre-order of the call graph from its roots, the
  /// heaviest callee of each caller first.
  SmallVector<unsigned> preorder() const;
  /// Returns the positions that go with the chosen callees: them and,
  /// transitively, every erasable position whose callers all go.
  llvm::BitVector subtrees(ArrayRef<unsigned> chosen) const;
};

} // namespace

void CallForest::build(ModuleOp module, const SymbolErasures *shared) {
  SmallVector<Operation *> topLevel = getTopLevelOps(module);
  size_t size = topLevel.size();
  callees.assign(size, {});
  callers.assign(size, 0);
  erasable.clear();
  erasable.resize(size);
  matched.clear();
  matched.resize(size);
  SymbolUserIndex index(module);
  // Only a call with a symbol name or an inner symbol can be what an inner
  // reference names; the walk that finds inner references waits for one.
  std::optional<reduce::InnerSymbolUses> innerUses;
  auto hasInnerRef = [&](Operation *call) {
    if (!getSymbolName(call) && !hw::InnerSymbolTable::getInnerSymbol(call))
      return false;
    if (!innerUses)
      innerUses.emplace(module.getOperation());
    return innerUses->hasInnerRef(call);
  };
  llvm::DenseMap<StringAttr, unsigned> positions;
  llvm::DenseMap<Operation *, unsigned> positionOf;
  names.assign(size, nullptr);
  for (auto [position, op] : llvm::enumerate(topLevel)) {
    positionOf[op] = position;
    names[position] = getSymbolName(op);
    if (names[position])
      positions.try_emplace(names[position], position);
  }
  // Calls by their owner, in walk order: a symbol's calls are found under
  // its name and their owners are the top-level operations holding them.
  auto ownerOf = [&](Operation *op) {
    while (op->getParentOp() != module.getOperation())
      op = op->getParentOp();
    return positionOf.lookup(op);
  };
  for (auto [position, op] : llvm::enumerate(topLevel)) {
    StringAttr name = getSymbolName(op);
    if (!name || positions.lookup(name) != position ||
        !isa<CallableOpInterface>(op) || !isa<SymbolOpInterface>(op) ||
        op->getNumResults() != 0 || index.hasForeignNonCallUse(name) ||
        index.hasReferenceInside(name) || (shared && shared->isNeeded(name)))
      continue;
    ArrayRef<CallOpInterface> calls = index.getCalls(name);
    // An inner reference to a call would dangle once the call is gone, and
    // a block would lose its terminator with a call that ends it.
    if (llvm::any_of(calls, [&](CallOpInterface call) {
          return hasInnerRef(call.getOperation()) ||
                 call->hasTrait<OpTrait::IsTerminator>();
        }))
      continue;
    erasable.set(position);
    unsigned fromOthers = 0;
    for (CallOpInterface call : calls) {
      unsigned owner = ownerOf(call);
      if (owner == position)
        continue;
      ++fromOthers;
    }
    callers[position] = fromOthers;
    matched[position] = fromOthers != 0;
  }
  // Every call of a top-level symbol joins its owner's list, in walk order,
  // also those of symbols that can never go, so that the pre-order reaches
  // the callees below them.
  llvm::DenseSet<Operation *> indexedCalls;
  for (auto [name, position] : positions)
    for (CallOpInterface call : index.getCalls(name))
      indexedCalls.insert(call.getOperation());
  ownOps.assign(size, 0);
  for (auto [position, op] : llvm::enumerate(topLevel))
    op->walk([&, position = position](Operation *nested) {
      ++ownOps[position];
      if (!indexedCalls.contains(nested))
        return;
      unsigned callee = positions.lookup(getFlatCallee(nested));
      if (callee != position)
        callees[position].push_back(callee);
    });
}

SmallVector<unsigned> CallForest::preorder() const {
  size_t size = callees.size();
  constexpr unsigned noParent = ~0u;
  // The spanning forest of a walk from the roots, the operations that are no
  // match: each operation hangs below the first caller that reaches it, so
  // that what goes with a callee alone is below it.
  std::vector<SmallVector<unsigned, 4>> children(size);
  SmallVector<unsigned> roots, visitOrder;
  llvm::BitVector visited(size);
  SmallVector<std::pair<unsigned, unsigned>> stack;
  for (unsigned root = 0; root < size; ++root) {
    if (matched[root] || visited[root])
      continue;
    roots.push_back(root);
    stack.push_back({root, noParent});
    while (!stack.empty()) {
      auto [position, parent] = stack.pop_back_val();
      if (visited[position])
        continue;
      visited.set(position);
      visitOrder.push_back(position);
      if (parent != noParent)
        children[parent].push_back(position);
      // Reversed onto the stack, so that a body's callees come out in order.
      for (unsigned callee : llvm::reverse(callees[position]))
        if (!visited[callee])
          stack.push_back({callee, position});
    }
  }
  std::vector<uint64_t> weight = ownOps;
  for (unsigned position : llvm::reverse(visitOrder))
    for (unsigned child : children[position])
      weight[position] += weight[child];

  // The heaviest callee first: what the test needs is most likely there, and
  // its siblings then follow the callees on the way to it, so that the
  // callees a chunk may take without losing it lie together at the end of
  // the order.
  SmallVector<unsigned> order;
  SmallVector<unsigned> pending;
  for (unsigned root : roots) {
    pending.push_back(root);
    while (!pending.empty()) {
      unsigned position = pending.pop_back_val();
      if (matched[position])
        order.push_back(position);
      SmallVector<unsigned, 4> byWeight(children[position]);
      llvm::stable_sort(byWeight, [&](unsigned a, unsigned b) {
        return weight[a] > weight[b];
      });
      pending.append(byWeight.rbegin(), byWeight.rend());
    }
  }
  return order;
}

llvm::BitVector CallForest::subtrees(ArrayRef<unsigned> chosen) const {
  llvm::BitVector doomed(callees.size());
  std::vector<unsigned> remaining = callers;
  SmallVector<unsigned> worklist;
  for (unsigned position : chosen)
    if (position < callees.size() && matched[position] &&
        !doomed.test(position)) {
      doomed.set(position);
      worklist.push_back(position);
    }
  while (!worklist.empty()) {
    unsigned position = worklist.pop_back_val();
    for (unsigned callee : callees[position]) {
      if (doomed.test(callee) || !erasable.test(callee))
        continue;
      if (--remaining[callee] == 0) {
        doomed.set(callee);
        worklist.push_back(callee);
      }
    }
  }
  return doomed;
}

/// Erases the operations of `worklist` that have no uses and, transitively,
/// the producers this leaves unused, like `pruneUnusedOps`, but never a call
/// or an instance: one whose result went unused still keeps its callee
/// reachable, which the subtree that stays may need. Operations with regions,
/// terminators and those with an "inner_sym" stay too.
static void pruneKeepingCalls(SmallVectorImpl<Operation *> &worklist,
                              Reduction &reduction) {
  llvm::DenseSet<Operation *> erased;
  while (!worklist.empty()) {
    Operation *op = worklist.pop_back_val();
    if (!op || erased.contains(op) || !op->use_empty() || op->getNumRegions() ||
        isa<CallOpInterface>(op) || isBlockTerminator(op) ||
        op->hasAttr("inner_sym"))
      continue;
    for (Value operand : op->getOperands())
      if (Operation *producer = operand.getDefiningOp(); producer != op)
        worklist.push_back(producer);
    erased.insert(op);
    eraseReported(op, reduction);
  }
}

namespace {

class EraseCallSubtree : public Reduction, public ErasurePlan {
public:
  EraseCallSubtree(MLIRContext *context, SymbolErasures *shared)
      : shared(shared) {
    context->getOrLoadDialect<arith::ArithDialect>();
    context->getOrLoadDialect<ub::UBDialect>();
    if (shared)
      shared->addPlan(*this, *this);
  }

  void beforeReduction(ModuleOp module) override {
    indexed = module.getOperation();
    forest.build(module, shared);
  }

  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (!op || op != indexed)
      return;
    for (unsigned position : forest.preorder())
      addMatch(1, position);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "erase-call-subtree"; }

  /// A candidate is its erased symbols and the calls of them gone.
  bool isMonotoneErasure() const override { return true; }

  void markErased(ArrayRef<uint64_t> ids,
                  llvm::BitVector &erased) const override {
    erased |= forest.subtrees(getChosen(ids));
  }

  LogicalResult applyToClone(ModuleOp clone, ArrayRef<uint64_t> ids) override {
    SmallVector<Operation *> worklist;
    eraseCallsOf(clone, forest.subtrees(getChosen(ids)), {}, worklist);
    pruneKeepingCalls(worklist, *this);
    return success();
  }

private:
  /// Returns the positions that `ids` choose.
  SmallVector<unsigned> getChosen(ArrayRef<uint64_t> ids) const {
    return getChosenPositions(ids, forest.names.size());
  }

  /// Erases the calls under `module` of the `doomed` positions, but for
  /// those in `skipped`, which go with their callers; the producers of their
  /// operands and the stand-ins go to `worklist`.
  void eraseCallsOf(ModuleOp module, const llvm::BitVector &doomed,
                    const llvm::DenseSet<Operation *> &skipped,
                    SmallVectorImpl<Operation *> &worklist);

  /// What the reduction shares with the search, or null; not owned.
  SymbolErasures *shared;
  Operation *indexed = nullptr;
  /// The forest of the indexed module, whose clones the rewrites work on.
  CallForest forest;
};

} // namespace

void EraseCallSubtree::eraseCallsOf(ModuleOp module,
                                    const llvm::BitVector &doomed,
                                    const llvm::DenseSet<Operation *> &skipped,
                                    SmallVectorImpl<Operation *> &worklist) {
  llvm::DenseSet<StringAttr> doomedNames;
  for (unsigned position : doomed.set_bits())
    doomedNames.insert(forest.names[position]);
  CallsByCallee calls = collectCalls(module, doomedNames, skipped);
  SmallVector<CallOpInterface> sites;
  for (unsigned position : doomed.set_bits())
    llvm::append_range(sites, calls.lookup(forest.names[position]));
  eraseCallsWithStandIns(sites, *this, worklist);
}

LogicalResult EraseCallSubtree::rewriteMatches(Operation *op,
                                               ArrayRef<uint64_t> ids) {
  auto module = dyn_cast<ModuleOp>(op);
  if (!module)
    return failure();
  SmallVector<Operation *> topLevel = getTopLevelOps(module);
  if (topLevel.size() != forest.callees.size())
    return failure();
  llvm::BitVector doomed = forest.subtrees(getChosen(ids));
  llvm::DenseSet<Operation *> doomedOps;
  for (unsigned position : doomed.set_bits())
    doomedOps.insert(topLevel[position]);
  // Only the calls from what stays are left to erase; a chosen callee inside
  // another chosen subtree goes with it.
  SmallVector<Operation *> worklist;
  eraseCallsOf(module, doomed, doomedOps, worklist);
  for (unsigned position : doomed.set_bits())
    eraseReported(topLevel[position], *this);
  pruneKeepingCalls(worklist, *this);
  return success();
}

void kelvo::reductions::addEraseCallSubtree(MLIRContext *context,
                                            ReducePatternSet &patterns,
                                            SymbolErasures *shared) {
  patterns.add<EraseCallSubtree, benefit::EraseCallSubtree>(context, shared);
}
