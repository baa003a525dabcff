//===- DropVisibility.cpp - Make symbols public -----------------*- C++ -*-===//
//
// Removes the "sym_visibility" of a symbol, which makes it public. A symbol
// made private to let other reductions delete what nothing uses keeps that
// mark once it has served; here it goes wherever the symbol stays valid. A
// declaration must stay private, and the verifier says so, so each chunk of
// removals is verified and undone as a whole when that fails.
//
// It runs within the rounds, although "make-symbols-private" marks again in
// the next round what it removes and the two then cost a few script runs per
// round: a symbol made public stays when a reduction erases its last user,
// so that the reductions after it can cut a caller the behaviour does not
// need (a recursive function behind its public entry, for instance).
//
//===----------------------------------------------------------------------===//

#include "reductions/Reductions.h"
#include "reductions/VerifiedEdits.h"

#include "mlir/IR/SymbolTable.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

namespace {

/// One edit per operation, in pre-order, that has a visibility.
class DropVisibility : public VerifiedEditReduction {
public:
  std::string getName() const override { return "drop-visibility"; }

protected:
  void forEachEdit(Operation *root,
                   llvm::function_ref<void(ApplyEdit)> visit) override {
    root->walk<WalkOrder::PreOrder>([&](Operation *op) {
      if (!op->getAttr(SymbolTable::getVisibilityAttrName()))
        return;
      visit([op]() -> UndoEdit {
        Attribute old = op->getAttr(SymbolTable::getVisibilityAttrName());
        op->removeAttr(SymbolTable::getVisibilityAttrName());
        return [op, old] {
          op->setAttr(SymbolTable::getVisibilityAttrName(), old);
        };
      });
    });
  }
};

} // namespace

void kelvo::reductions::addDropVisibility(MLIRContext *,
                                          ReducePatternSet &patterns) {
  patterns.add<DropVisibility, benefit::DropVisibility>();
}
