//===- DropVisibility.cpp - Make symbols public -----------------*- C++ -*-===//
//
// Removes the "sym_visibility" of a symbol, which makes it public. A symbol
// made private to let other reductions delete what nothing uses keeps that
// mark once it has served; here it goes wherever the symbol stays valid. A
// declaration must stay private, and the verifier says so, so each chunk of
// removals is verified and undone as a whole when that fails.
//
// A symbol that something refers to loses its mark within the rounds: made
// public, it stays when a reduction erases its last user, so that the
// reductions after it can cut a caller the behaviour does not need (a
// recursive function behind its public entry, for instance). A symbol that
// nothing refers to loses it in "drop-unused-visibility", once the rounds
// are done: within them, "make-symbols-private" would mark it again in the
// next round, and the two would undo each other at the cost of a few script
// runs per round.
//
//===----------------------------------------------------------------------===//

#include "reduce/ReductionUtils.h"
#include "reductions/Reductions.h"
#include "reductions/VerifiedEdits.h"

#include "mlir/IR/SymbolTable.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reductions;

namespace {

/// One edit per operation, in pre-order, that has a visibility and, per
/// `Uses`, is or is not referred to.
class DropVisibility : public VerifiedEditReduction {
public:
  enum class Uses { Referenced, Unreferenced };

  explicit DropVisibility(Uses uses) : uses(uses) {}

  std::string getName() const override {
    return uses == Uses::Referenced ? "drop-visibility"
                                    : "drop-unused-visibility";
  }
  bool isOneShot() const override { return uses == Uses::Unreferenced; }

protected:
  void forEachEdit(Operation *root,
                   llvm::function_ref<void(ApplyEdit)> visit) override {
    reduce::InnerSymbolUses references(root);
    root->walk<WalkOrder::PreOrder>([&](Operation *op) {
      if (!op->getAttr(SymbolTable::getVisibilityAttrName()) ||
          references.hasRef(op) != (uses == Uses::Referenced))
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

private:
  Uses uses;
};

} // namespace

void kelvo::reductions::addDropVisibility(MLIRContext *,
                                          ReducePatternSet &patterns) {
  patterns.add<DropVisibility, benefit::DropVisibility>(
      DropVisibility::Uses::Referenced);
}

void kelvo::reductions::addDropUnusedVisibility(MLIRContext *,
                                                ReducePatternSet &patterns) {
  patterns.add<DropVisibility, benefit::DropUnusedVisibility>(
      DropVisibility::Uses::Unreferenced);
}
