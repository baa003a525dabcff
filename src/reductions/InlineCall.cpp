//===- InlineCall.cpp - Inline the one call of a function -------*- C++ -*-===//
//
// Inlines a call to a function that nothing else refers to, then erases the
// function: a chain of functions that only pass a call on collapses into its
// first caller. A function qualifies when it is a top-level callable symbol
// with a single-block body, its one call is the only reference to it (no
// other call, no non-call use, not even from its own body), the call is not
// named by an inner reference, and the dialects' inliner interfaces allow the
// call and every operation of the body to be inlined there. All of that is
// decided when matching, so that rewrites rarely fail; one that fails after
// all leaves its call alone.
//
// The reduction matches the top-level module, one match per function. A
// candidate finds the calls of all its chosen functions in one walk, before
// anything moves. Bodies are moved rather than cloned, so a call found in a
// body that is inlined first is still the same operation afterwards, now in
// the caller: in a chain A calls B calls C, inlining both B and C leaves A
// with the body of C whichever comes first.
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/StructureSupport.h"

#include "mlir/IR/IRMapping.h"
#include "mlir/Transforms/InliningUtils.h"
#include "reduce/ReductionUtils.h"
#include "llvm/ADT/STLExtras.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

/// Returns the body of `callee` when it is a single block, else null.
static Region *getSingleBlockBody(Operation *callee) {
  auto callable = dyn_cast<CallableOpInterface>(callee);
  Region *body = callable ? callable.getCallableRegion() : nullptr;
  return body && body->hasOneBlock() ? body : nullptr;
}

/// Returns whether the operands and results of `call` have the types of the
/// arguments and results of `callee`, whose body is `body`: the inliner
/// would otherwise need conversions.
static bool typesMatch(CallOpInterface call, CallableOpInterface callee,
                       Region *body) {
  return llvm::equal(call.getArgOperands().getTypes(),
                     body->getArgumentTypes()) &&
         llvm::equal(call->getResultTypes(), callee.getResultTypes());
}

/// Returns whether `interface` allows `body`, the body of `callee`, to be
/// inlined at `call`: the call itself, the body as a whole and each of its
/// operations, descending where the interface asks for it. These are the
/// questions `inlineCall` asks before it changes anything.
static bool isLegalToInline(InlinerInterface &interface, CallOpInterface call,
                            Operation *callee, Region *body) {
  if (!interface.isLegalToInline(call, callee, /*wouldBeCloned=*/false))
    return false;
  Region *dest = call->getParentRegion();
  IRMapping mapping;
  for (auto [arg, operand] :
       llvm::zip_equal(body->getArguments(), call.getArgOperands()))
    mapping.map(arg, operand);
  if (!interface.isLegalToInline(dest, body, /*wouldBeCloned=*/false, mapping))
    return false;
  WalkResult result = body->walk<WalkOrder::PreOrder>([&](Operation *op) {
    if (isa<UnrealizedConversionCastOp>(op))
      return WalkResult::advance();
    if (!interface.isLegalToInline(op, dest, /*wouldBeCloned=*/false, mapping))
      return WalkResult::interrupt();
    return interface.shouldAnalyzeRecursively(op) ? WalkResult::advance()
                                                  : WalkResult::skip();
  });
  return !result.wasInterrupted();
}

/// Moves the body of the callee in front of `postInsertBlock`; the callee
/// goes once its one call is inlined, so nothing needs a copy.
static void moveBody(OpBuilder &, Region *src, Block *, Block *postInsertBlock,
                     IRMapping &, bool) {
  Region *dest = postInsertBlock->getParent();
  dest->getBlocks().splice(postInsertBlock->getIterator(), src->getBlocks());
}

namespace {

/// See the file comment; a match id is the position of the callee among the
/// top-level operations.
class InlineCall : public Reduction {
public:
  void beforeReduction(ModuleOp module) override {
    index = SymbolUserIndex(module);
    innerUses = reduce::InnerSymbolUses(module.getOperation());
    interface = std::make_unique<InlinerInterface>(module.getContext());
  }

  void matches(Operation *op,
               llvm::function_ref<void(uint64_t, uint64_t)> addMatch) override {
    if (!op || op != index.getModule())
      return;
    for (auto [position, callee] :
         llvm::enumerate(getTopLevelOps(cast<ModuleOp>(op))))
      if (isInlinable(callee))
        addMatch(1, position);
  }

  LogicalResult rewriteMatches(Operation *op, ArrayRef<uint64_t> ids) override;

  std::string getName() const override { return "inline-call"; }

private:
  /// Returns whether the one call of `callee`, a top-level operation of the
  /// indexed module, can be inlined; see the file comment.
  bool isInlinable(Operation *callee) const {
    StringAttr name = getSymbolName(callee);
    Region *body = getSingleBlockBody(callee);
    if (!name || !body || !isa<SymbolOpInterface>(callee) ||
        callee->getNumResults() != 0 || index.hasNonCallUse(name))
      return false;
    ArrayRef<CallOpInterface> calls = index.getCalls(name);
    if (calls.size() != 1)
      return false;
    CallOpInterface call = calls.front();
    return !callee->isAncestor(call) &&
           !innerUses.hasInnerRef(call.getOperation()) &&
           typesMatch(call, cast<CallableOpInterface>(callee), body) &&
           isLegalToInline(*interface, call, callee, body);
  }

  /// Inlines `call`, the one call of `callee`, and erases both; does nothing
  /// when the call has come to lie inside the callee or the inliner refuses.
  void inlineAndErase(CallOpInterface call, Operation *callee,
                      InlinerInterface &inliner);

  SymbolUserIndex index;
  reduce::InnerSymbolUses innerUses;
  std::unique_ptr<InlinerInterface> interface;
};

} // namespace

void InlineCall::inlineAndErase(CallOpInterface call, Operation *callee,
                                InlinerInterface &inliner) {
  Region *body = getSingleBlockBody(callee);
  // Inlining a function whose body holds its own call would make the call
  // part of what it inlines: a cycle that earlier inlining closed.
  if (!body || callee->isAncestor(call))
    return;
  // Inlined operations keep their own locations: call-site locations would
  // nest one level deeper with every link of a chain and only add bytes.
  Location callLoc = call.getLoc();
  call->setLoc(UnknownLoc::get(call->getContext()));
  if (failed(inlineCall(inliner, moveBody, call,
                        cast<CallableOpInterface>(callee), body,
                        /*shouldCloneInlinedRegion=*/false))) {
    call->setLoc(callLoc);
    return;
  }
  eraseReported(call, *this);
  eraseReported(callee, *this);
}

LogicalResult InlineCall::rewriteMatches(Operation *op,
                                         ArrayRef<uint64_t> ids) {
  auto module = dyn_cast<ModuleOp>(op);
  if (!module)
    return failure();
  SmallVector<Operation *> topLevel = getTopLevelOps(module);
  SmallVector<std::pair<StringAttr, Operation *>> callees;
  llvm::DenseSet<StringAttr> names;
  for (uint64_t id : ids) {
    if (id >= topLevel.size())
      continue;
    Operation *callee = topLevel[id];
    StringAttr name = getSymbolName(callee);
    if (name && names.insert(name).second)
      callees.push_back({name, callee});
  }

  CallsByCallee calls = collectCalls(module, names);
  InlinerInterface inliner(module.getContext());
  for (auto [name, callee] : callees) {
    auto found = calls.find(name);
    // Anything but exactly one call means the match no longer holds.
    if (found != calls.end() && found->second.size() == 1)
      inlineAndErase(found->second.front(), callee, inliner);
  }
  return success();
}

void kelvo::reductions::addInlineCall(MLIRContext *context,
                                      ReducePatternSet &patterns) {
  patterns.add<InlineCall, benefit::InlineCall>();
}
