//===- VerifiedEdits.cpp - Edits undone unless valid ------------*- C++ -*-===//

#include "reductions/VerifiedEdits.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/Verifier.h"
#include "llvm/ADT/STLExtras.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

// The handler registered last is asked first, and its success marks each diagnostic as handled, so
// the verifier's errors reach no outer handler. It unregisters itself on return.
bool kelvo::reductions::verifiesQuietly(Operation *root) {
  ScopedDiagnosticHandler silence(root->getContext(),
                                  [](Diagnostic &) { return success(); });
  return succeeded(verify(root));
}

void VerifiedEditReduction::beforeReduction(ModuleOp module) {
  indexed = module.getOperation();
}

void VerifiedEditReduction::matches(
    Operation *op, llvm::function_ref<void(uint64_t, uint64_t)> addMatch) {
  if (!op || op != indexed)
    return;
  // An id is just the position in `forEachEdit` order. `rewriteMatches` counts the same way, so
  // both must see the edits in the same order.
  uint64_t position = 0;
  forEachEdit(op, [&](const ApplyEdit &) { addMatch(1, position++); });
}

LogicalResult VerifiedEditReduction::rewriteMatches(Operation *op,
                                                    ArrayRef<uint64_t> ids) {
  if (!isa<ModuleOp>(op) || ids.empty())
    return success();
  SmallVector<uint64_t> wanted(ids);
  llvm::sort(wanted);
  // Collected before anything changes, since an applied edit could change
  // the edits offered after it.
  SmallVector<ApplyEdit> chosen;
  // Ids and positions both ascend, so one pass suffices. With ids 1, 1, 3, edit 1 is taken once,
  // position 2 skips both ones, and edit 3 follows.
  const uint64_t *next = wanted.begin();
  uint64_t position = 0;
  forEachEdit(op, [&](ApplyEdit edit) {
    while (next != wanted.end() && *next < position)
      ++next;
    if (next != wanted.end() && *next == position)
      chosen.push_back(std::move(edit));
    ++position;
  });
  if (chosen.empty())
    return success();

  SmallVector<UndoEdit> undo;
  for (ApplyEdit &edit : llvm::reverse(chosen))
    undo.push_back(edit());
  // All or nothing: one invalid result takes back every chosen edit. Undoing runs against the
  // order of application, so each undo meets the state its edit left.
  if (!verifiesQuietly(op))
    for (UndoEdit &back : llvm::reverse(undo))
      back();
  return success();
}
