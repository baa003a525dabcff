//===- EraseDeadSymbols.cpp - Erase chains of dead symbols ------*- C++ -*-===//
//
// Erases private symbols of the top-level module that nothing live refers
// to, transitively, whole chains in one candidate. Once the call tree above
// what the test needs is cut and its root made private, what is left is a
// chain of functions or modules each referred to by the one before;
// "unused-symbol-pruner" sees only the top of such a chain unreferenced and
// so takes it apart one symbol per test.
//
// Live are the top-level operations that are not symbols, the symbols that
// are public or nested (or that cannot be discarded, share a name or have
// used results), and, transitively, every top-level symbol a live operation
// refers to: by a symbol reference of any kind in an attribute or a type
// (`@f`, the root of `@Mod::@sym`), or as the module of an inner reference
// (`#hw.innerNameRef<@Mod::@sym>`). A name in an opaque attribute or type,
// whose structure is unknown, makes its symbol live, and so does a reference
// held by the module itself. A reference under a nested symbol table counts
// against the top-level symbol of that name. Every other private symbol is
// dead, and all its referrers are dead too.
//
// A dead symbol that the search found needed (see SymbolErasures.h) is no
// match, so that the other dead symbols can go at once; a chosen symbol that
// it refers to still takes it along, since what the search found is that
// erasing it with its calls lost the behaviour, not that erasing it with
// its callers would. The candidates only erase symbols, so they are
// monotone erasures, and the search clones only what they keep.
//
// The reduction matches the top-level module, one match per dead symbol,
// named by its position among the module's operations. The matches are in a
// topological order of the dead symbols' references, referrers first (a
// cycle as one, in module order), ties in module order, so that every prefix
// of them is a set of whole chains from their top. A chosen symbol goes
// together with every dead symbol that refers to it, transitively, so that
// no reference to an erased symbol is left and every chunk gives valid IR.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "hw/HWAttributes.h"
#include "mlir/IR/AttrTypeSubElements.h"
#include "mlir/IR/SymbolTable.h"
#include "llvm/ADT/StringExtras.h"

#include <algorithm>
#include <queue>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

namespace {

/// The top-level symbols of a module that nothing live refers to, and who
/// among them refers to whom, by position among the module's operations.
struct DeadSymbolGraph {
  /// Per position, the name of the operation, or null.
  std::vector<StringAttr> names;
  /// Per position, whether the operation is dead.
  llvm::BitVector dead;
  /// Per dead position, the other dead positions that refer to it.
  std::vector<SmallVector<unsigned, 2>> referrers;
  /// The dead positions, referrers before what they refer to.
  SmallVector<unsigned> order;

  void build(ModuleOp module);
  /// Returns the dead positions that go with the chosen ones: them and,
  /// transitively, every dead position that refers to one that goes.
  llvm::BitVector closure(ArrayRef<unsigned> chosen) const;

private:
  /// Orders the dead positions, given what each position refers to.
  void sortDead(ArrayRef<SmallVector<unsigned, 4>> references);
};

/// Collects the names that the attributes and types held by one operation
/// tree refer to. One collector serves one tree: its walker remembers the
/// values it has seen, whose names were recorded the first time.
class ReferenceCollector {
public:
  /// Records, through `refer`, each name that a symbol or inner reference
  /// holds, and through `pin` each name written in an opaque value. Both
  /// callables must outlive the collector.
  ReferenceCollector(llvm::function_ref<void(StringAttr)> refer,
                     llvm::function_ref<void(StringRef)> pin);

  /// Walks the attributes of `op` and the types of its results and block
  /// arguments, not the operations nested in it.
  void visit(Operation *op);

private:
  AttrTypeWalker walker;
};

} // namespace

/// Calls `pin` with every symbol name written in `text`, the printed body of
/// an opaque attribute or type: "@" and a bare identifier or a quoted string.
static void forEachWrittenName(StringRef text,
                               llvm::function_ref<void(StringRef)> pin) {
  auto isBareChar = [](char c) {
    return llvm::isAlnum(c) || c == '_' || c == '$' || c == '.' || c == '-';
  };
  for (size_t at = text.find('@'); at != StringRef::npos;
       at = text.find('@', at + 1)) {
    StringRef rest = text.drop_front(at + 1);
    if (rest.consume_front("\"")) {
      // Escapes are rare in symbol names; a quoted name with one is taken up
      // to the escape, which may pin a symbol too many, never one too few.
      pin(rest.take_until([](char c) { return c == '"' || c == '\\'; }));
      continue;
    }
    pin(rest.take_while(isBareChar));
  }
}

ReferenceCollector::ReferenceCollector(
    llvm::function_ref<void(StringAttr)> refer,
    llvm::function_ref<void(StringRef)> pin) {
  walker.addWalk([refer, pin](Attribute attr) {
    if (auto symbolRef = dyn_cast<SymbolRefAttr>(attr)) {
      // The nested parts name symbols inside the root.
      refer(symbolRef.getRootReference());
      return WalkResult::skip();
    }
    if (auto innerRef = dyn_cast<hw::InnerRefAttr>(attr)) {
      refer(innerRef.getModule());
      return WalkResult::skip();
    }
    if (auto opaque = dyn_cast<OpaqueAttr>(attr))
      forEachWrittenName(opaque.getAttrData(), pin);
    return WalkResult::advance();
  });
  walker.addWalk([pin](Type type) {
    if (auto opaque = dyn_cast<OpaqueType>(type))
      forEachWrittenName(opaque.getTypeData(), pin);
    return WalkResult::advance();
  });
}

void ReferenceCollector::visit(Operation *op) {
  walker.walk<WalkOrder::PreOrder>(op->getAttrDictionary());
  for (Type type : op->getResultTypes())
    walker.walk<WalkOrder::PreOrder>(type);
  for (Region &region : op->getRegions())
    for (Block &block : region)
      for (BlockArgument arg : block.getArguments())
        walker.walk<WalkOrder::PreOrder>(arg.getType());
}

/// Returns whether `op`, a top-level operation, may be dead: a private
/// symbol that may go once nothing refers to it and whose results, if any,
/// nothing uses.
static bool mayBeDead(Operation *op) {
  auto symbol = dyn_cast<SymbolOpInterface>(op);
  return symbol && getSymbolName(op) && symbol.isPrivate() &&
         symbol.canDiscardOnUseEmpty() && op->use_empty();
}

void DeadSymbolGraph::build(ModuleOp module) {
  SmallVector<Operation *> topLevel = getTopLevelOps(module);
  size_t size = topLevel.size();
  names.assign(size, nullptr);
  dead.clear();
  dead.resize(size);
  referrers.assign(size, {});
  order.clear();

  llvm::BitVector live(size, true);
  llvm::DenseMap<StringAttr, unsigned> positions;
  llvm::DenseSet<StringAttr> ambiguous;
  for (auto [position, op] : llvm::enumerate(topLevel)) {
    names[position] = getSymbolName(op);
    if (mayBeDead(op))
      live.reset(position);
    if (names[position] &&
        !positions.try_emplace(names[position], position).second)
      ambiguous.insert(names[position]);
  }
  // Without a private symbol there is nothing to find, and no need to walk.
  if (live.all())
    return;
  // Two operations of one name: which one a reference means is unclear.
  for (StringAttr name : ambiguous)
    for (auto [position, own] : llvm::enumerate(names))
      if (own == name)
        live.set(position);

  // What each top-level operation refers to; the worklist holds the live
  // positions whose references are still to follow.
  std::vector<SmallVector<unsigned, 4>> references(size);
  SmallVector<unsigned> worklist;
  auto markLive = [&](unsigned position) {
    if (!live.test(position)) {
      live.set(position);
      worklist.push_back(position);
    }
  };
  auto pin = [&](StringRef text) {
    if (text.empty())
      return;
    auto it = positions.find(StringAttr::get(module.getContext(), text));
    if (it != positions.end())
      markLive(it->second);
  };
  {
    auto referFromModule = [&](StringAttr name) {
      if (auto it = positions.find(name); it != positions.end())
        markLive(it->second);
    };
    ReferenceCollector fromModule(referFromModule, pin);
    fromModule.visit(module);
  }
  for (auto [position, op] : llvm::enumerate(topLevel)) {
    SmallVector<unsigned, 4> &own = references[position];
    auto refer = [&, position = position](StringAttr name) {
      auto it = positions.find(name);
      if (it != positions.end() && it->second != position)
        own.push_back(it->second);
    };
    ReferenceCollector collector(refer, pin);
    op->walk([&](Operation *nested) { collector.visit(nested); });
    // The walker reports each value once, but `@f` and `@f::@g` both name
    // @f.
    llvm::sort(own);
    own.erase(std::unique(own.begin(), own.end()), own.end());
  }

  // Everything a live operation refers to is live, transitively.
  worklist.clear();
  for (unsigned position : live.set_bits())
    worklist.push_back(position);
  while (!worklist.empty())
    for (unsigned target : references[worklist.pop_back_val()])
      markLive(target);

  dead = live;
  dead.flip();
  for (unsigned position : dead.set_bits())
    for (unsigned target : references[position])
      referrers[target].push_back(position);
  sortDead(references);
}

void DeadSymbolGraph::sortDead(ArrayRef<SmallVector<unsigned, 4>> references) {
  size_t size = dead.size();
  // The strongly connected components of the dead references (Tarjan's
  // algorithm, without recursion): a cycle has no first member, so it is
  // ordered as one.
  constexpr unsigned unvisited = ~0u;
  std::vector<unsigned> index(size, unvisited), lowLink(size), component(size);
  llvm::BitVector onStack(size);
  SmallVector<unsigned> stack;
  std::vector<SmallVector<unsigned, 2>> members;
  unsigned nextIndex = 0;
  struct Frame {
    unsigned position, next;
  };
  SmallVector<Frame> frames;
  for (unsigned root : dead.set_bits()) {
    if (index[root] != unvisited)
      continue;
    frames.push_back({root, 0});
    while (!frames.empty()) {
      Frame &frame = frames.back();
      unsigned position = frame.position;
      if (frame.next == 0) {
        index[position] = lowLink[position] = nextIndex++;
        stack.push_back(position);
        onStack.set(position);
      }
      ArrayRef<unsigned> targets = references[position];
      if (frame.next < targets.size()) {
        unsigned target = targets[frame.next++];
        if (!dead.test(target))
          continue;
        if (index[target] == unvisited)
          frames.push_back({target, 0});
        else if (onStack.test(target))
          lowLink[position] = std::min(lowLink[position], index[target]);
        continue;
      }
      frames.pop_back();
      if (!frames.empty())
        lowLink[frames.back().position] =
            std::min(lowLink[frames.back().position], lowLink[position]);
      if (lowLink[position] != index[position])
        continue;
      SmallVector<unsigned, 2> &scc = members.emplace_back();
      unsigned member;
      do {
        member = stack.pop_back_val();
        onStack.reset(member);
        component[member] = members.size() - 1;
        scc.push_back(member);
      } while (member != position);
      llvm::sort(scc);
    }
  }

  // Referrers first, the component that comes first in the module first
  // among those whose referrers are all placed.
  std::vector<unsigned> pendingReferrers(members.size());
  for (unsigned position : dead.set_bits())
    for (unsigned target : references[position])
      if (dead.test(target) && component[target] != component[position])
        ++pendingReferrers[component[target]];
  using Entry = std::pair<unsigned, unsigned>; // First member, component.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> ready;
  for (auto [id, scc] : llvm::enumerate(members))
    if (pendingReferrers[id] == 0)
      ready.push({scc.front(), unsigned(id)});
  while (!ready.empty()) {
    unsigned id = ready.top().second;
    ready.pop();
    for (unsigned position : members[id]) {
      order.push_back(position);
      for (unsigned target : references[position])
        if (dead.test(target) && component[target] != id &&
            --pendingReferrers[component[target]] == 0)
          ready.push({members[component[target]].front(), component[target]});
    }
  }
}

llvm::BitVector DeadSymbolGraph::closure(ArrayRef<unsigned> chosen) const {
  llvm::BitVector doomed(dead.size());
  SmallVector<unsigned> worklist;
  auto doom = [&](unsigned position) {
    if (!doomed.test(position)) {
      doomed.set(position);
      worklist.push_back(position);
    }
  };
  for (unsigned position : chosen)
    if (position < dead.size() && dead.test(position))
      doom(position);
  while (!worklist.empty())
    for (unsigned referrer : referrers[worklist.pop_back_val()])
      doom(referrer);
  return doomed;
}

namespace {

class EraseDeadSymbols : public Reduction, public ErasurePlan {
public:
  explicit EraseDeadSymbols(SymbolErasures *shared) : shared(shared) {
    if (shared)
      shared->addPlan(*this, *this);
  }

  void beforeReduction(ModuleOp module) override {
    indexed = module.getOperation();
    graph.build(module);
    matched.clear();
    for (unsigned position : graph.order)
      if (!shared || !shared->isNeeded(graph.names[position]))
        matched.push_back(position);
  }

  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (!op || op != indexed)
      return;
    for (unsigned position : matched)
      addMatch(1, position);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "erase-dead-symbols"; }

  /// A candidate is the module without the closure of its chosen symbols.
  bool isMonotoneErasure() const override { return true; }

  void markErased(ArrayRef<uint64_t> ids,
                  llvm::BitVector &erased) const override {
    erased |= graph.closure(getChosen(ids));
  }

  /// The closure is all a candidate erases, and the clone lacks it already.
  LogicalResult applyToClone(ModuleOp, ArrayRef<uint64_t>) override {
    return success();
  }

private:
  /// Returns the positions that `ids` choose.
  SmallVector<unsigned> getChosen(ArrayRef<uint64_t> ids) const {
    return getChosenPositions(ids, graph.names.size());
  }

  /// What the reduction shares with the search, or null; not owned.
  SymbolErasures *shared;
  /// The dead positions to match, in the graph's order.
  SmallVector<unsigned> matched;
  Operation *indexed = nullptr;
  /// The graph of the indexed module, whose clones the rewrites work on.
  DeadSymbolGraph graph;
};

} // namespace

LogicalResult EraseDeadSymbols::rewriteMatches(Operation *op,
                                               ArrayRef<uint64_t> ids) {
  auto module = dyn_cast<ModuleOp>(op);
  if (!module)
    return failure();
  SmallVector<Operation *> topLevel = getTopLevelOps(module);
  if (topLevel.size() != graph.names.size())
    return failure();
  llvm::BitVector doomed = graph.closure(getChosen(ids));
  // The module must be the indexed one or a clone of it: a symbol in another
  // place would be erased on the strength of someone else's references.
  for (unsigned position : doomed.set_bits())
    if (getSymbolName(topLevel[position]) != graph.names[position])
      return failure();
  for (unsigned position : doomed.set_bits())
    eraseReported(topLevel[position], *this);
  return success();
}

void kelvo::reductions::addEraseDeadSymbols(MLIRContext *,
                                            ReducePatternSet &patterns,
                                            SymbolErasures *shared) {
  patterns.add<EraseDeadSymbols, benefit::EraseDeadSymbols>(shared);
}
