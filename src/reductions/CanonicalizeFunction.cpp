//===- CanonicalizeFunction.cpp - Canonicalize one function -----*- C++ -*-===//
//
// Applies the canonicalization patterns of every loaded dialect and
// registered operation to one clean-up scope, with the settings of the
// library's module-wide canonicalizer: top-down, at most ten sweeps, and no
// region simplification, so that the scoped form is the module-wide one
// restricted to one function and leaves block structure to the structure
// reductions.
//
// Graph regions may hold cycles of uses, as hardware does (`%x = xori %x,
// %a`). The greedy driver would loop forever on an operation on such a cycle
// that folds to its own result, which it takes for a change made in place.
// In a region with a cycle, the operations on cycles are therefore left
// alone and the patterns run on the others only.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/ScopedPassReductions.h"

#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/Operation.h"
#include "mlir/IR/PatternMatch.h"
#include "mlir/Rewrite/FrozenRewritePatternSet.h"
#include "mlir/Transforms/GreedyPatternRewriteDriver.h"

#include "llvm/ADT/BitVector.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SmallVector.h"

#include <optional>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

//===----------------------------------------------------------------------===//
// Cycles of uses
//===----------------------------------------------------------------------===//

namespace {
/// The operations of one region as a graph in which an operation depends on
/// the producers of its operands and on the operations directly nested in
/// it, whose values its results may stand for.
struct DependenceGraph {
  explicit DependenceGraph(Region &region) {
    region.walk<WalkOrder::PreOrder>([&](Operation *op) {
      nodeOf[op] = ops.size();
      ops.push_back(op);
    });
  }

  /// Appends the nodes that node `node` depends on to `deps`.
  void getDependences(unsigned node, SmallVectorImpl<unsigned> &deps) const {
    Operation *op = ops[node];
    for (Value operand : op->getOperands())
      if (Operation *producer = operand.getDefiningOp())
        if (auto it = nodeOf.find(producer); it != nodeOf.end())
          deps.push_back(it->second);
    for (Region &region : op->getRegions())
      for (Block &block : region)
        for (Operation &nested : block)
          deps.push_back(nodeOf.at(&nested));
  }

  llvm::SmallVector<Operation *> ops;
  llvm::DenseMap<Operation *, unsigned> nodeOf;
};
} // namespace

/// Marks in `onCycle` the nodes of `graph` that lie on a cycle: strongly
/// connected components of several nodes, and nodes that depend on
/// themselves. Tarjan's algorithm, iterative, since a long chain of
/// operations would overflow the stack of a recursive one.
static void markCycles(const DependenceGraph &graph, llvm::BitVector &onCycle) {
  constexpr unsigned unvisited = ~0u;
  unsigned numNodes = graph.ops.size();
  SmallVector<unsigned> order(numNodes, unvisited), lowLink(numNodes);
  llvm::BitVector onStack(numNodes);
  SmallVector<unsigned> componentStack;
  struct Frame {
    unsigned node;
    SmallVector<unsigned, 4> deps;
    unsigned next = 0;
  };
  SmallVector<Frame> frames;
  unsigned nextOrder = 0;

  auto enter = [&](unsigned node) {
    order[node] = lowLink[node] = nextOrder++;
    componentStack.push_back(node);
    onStack.set(node);
    frames.push_back({node, {}, 0});
    graph.getDependences(node, frames.back().deps);
  };

  for (unsigned root = 0; root != numNodes; ++root) {
    if (order[root] != unvisited)
      continue;
    enter(root);
    while (!frames.empty()) {
      Frame &frame = frames.back();
      if (frame.next != frame.deps.size()) {
        unsigned dep = frame.deps[frame.next++];
        if (order[dep] == unvisited)
          enter(dep);
        else if (onStack.test(dep))
          lowLink[frame.node] = std::min(lowLink[frame.node], order[dep]);
        continue;
      }
      unsigned node = frame.node;
      bool selfLoop = llvm::is_contained(frame.deps, node);
      frames.pop_back();
      if (!frames.empty())
        lowLink[frames.back().node] =
            std::min(lowLink[frames.back().node], lowLink[node]);
      if (lowLink[node] != order[node])
        continue;
      // `node` roots a component: everything above it on the stack.
      bool cyclic = selfLoop || componentStack.back() != node;
      unsigned member;
      do {
        member = componentStack.pop_back_val();
        onStack.reset(member);
        if (cyclic)
          onCycle.set(member);
      } while (member != node);
    }
  }
}

namespace {

/// Canonicalizes one clean-up scope. The greedy driver works inside the
/// scope's regions only, so everything it erases is nested in the scope and
/// the erase hook has nothing to hear.
class CanonicalizeFunction : public Reduction {
public:
  uint64_t match(Operation *op) override { return isCleanUpScope(op) ? 1 : 0; }

  /// Succeeds also when the patterns do not converge: the IR is valid after
  /// every sweep, and the driver judges what it got.
  LogicalResult rewrite(Operation *op) override {
    const FrozenRewritePatternSet &frozen = getPatterns(op->getContext());
    for (Region &region : op->getRegions())
      canonicalizeRegion(region, frozen);
    return success();
  }

  std::string getName() const override { return "canonicalize-function"; }

private:
  /// Canonicalizes `region`, leaving out the operations on cycles of uses.
  static void canonicalizeRegion(Region &region,
                                 const FrozenRewritePatternSet &frozen);

  /// Returns the canonicalization patterns of `context`, collected on first
  /// use and again whenever dialects were loaded since: collecting them from
  /// every dialect costs far more than one function's rewrite.
  const FrozenRewritePatternSet &getPatterns(MLIRContext *context);

  std::optional<FrozenRewritePatternSet> patterns;
  MLIRContext *patternContext = nullptr;
  /// What the patterns were collected from. Dialects are never unloaded, so
  /// the counts grow exactly when the set of patterns may have.
  size_t numLoadedDialects = 0;
  size_t numRegisteredOperations = 0;
};

} // namespace

void CanonicalizeFunction::canonicalizeRegion(
    Region &region, const FrozenRewritePatternSet &frozen) {
  GreedyRewriteConfig config;
  config.setUseTopDownTraversal(true)
      .setRegionSimplificationLevel(GreedySimplifyRegionLevel::Disabled)
      .setMaxIterations(10);

  DependenceGraph graph(region);
  llvm::BitVector onCycle(graph.ops.size());
  markCycles(graph, onCycle);
  if (onCycle.none()) {
    (void)applyPatternsGreedily(region, frozen, config);
    return;
  }

  // Only the operations handed over, and those the patterns create, are
  // processed; the ones on cycles are never folded.
  SmallVector<Operation *> offCycles;
  for (auto [node, op] : llvm::enumerate(graph.ops))
    if (!onCycle.test(node))
      offCycles.push_back(op);
  config.setStrictness(GreedyRewriteStrictness::ExistingAndNewOps)
      .setScope(&region);
  (void)applyOpPatternsGreedily(offCycles, frozen, config);
}

const FrozenRewritePatternSet &
CanonicalizeFunction::getPatterns(MLIRContext *context) {
  size_t loaded = context->getLoadedDialects().size();
  size_t registered = context->getRegisteredOperations().size();
  if (patterns && patternContext == context && numLoadedDialects == loaded &&
      numRegisteredOperations == registered)
    return *patterns;

  RewritePatternSet collected(context);
  for (Dialect *dialect : context->getLoadedDialects())
    dialect->getCanonicalizationPatterns(collected);
  for (RegisteredOperationName name : context->getRegisteredOperations())
    name.getCanonicalizationPatterns(collected, context);
  patterns.emplace(std::move(collected));
  patternContext = context;
  numLoadedDialects = loaded;
  numRegisteredOperations = registered;
  return *patterns;
}

void kelvo::reductions::addCanonicalizeFunction(MLIRContext *context,
                                                ReducePatternSet &patterns) {
  patterns.add<CanonicalizeFunction, benefit::CanonicalizeFunction>();
}
