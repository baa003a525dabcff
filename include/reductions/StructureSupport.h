//===- StructureSupport.h - Structure helpers -------------------*- C++ -*-===//
//
// The structure reductions change a symbol and its calls together, so they
// need to know who refers to each symbol of the top-level module. They index
// the module the driver hands to `beforeReduction` once, and find the calls
// again in the clone a candidate is built from with one more walk.
//
// Those that touch calls all over the module match the top-level module
// itself, one match per function (and argument or result): the driver then
// hands them every chosen match in one `rewriteMatches` call, and one walk
// of the clone serves the whole candidate.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCTIONS_STRUCTURESUPPORT_H
#define KELVO_REDUCTIONS_STRUCTURESUPPORT_H

#include "mlir/IR/BuiltinOps.h"
#include "mlir/Interfaces/CallInterfaces.h"
#include "mlir/Interfaces/FunctionInterfaces.h"
#include "reduce/Reduction.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/BitVector.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/MapVector.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/SmallVector.h"

#include <cstdint>

namespace kelvo::reductions {

//===----------------------------------------------------------------------===//
// SymbolUserIndex
//===----------------------------------------------------------------------===//

/// Who refers to the symbols of one module's top level, found in one walk.
///
/// A reference counts as a call when a registered `CallOpInterface` operation
/// names the symbol as its callee with a flat reference held in its own
/// attribute dictionary, and no enclosing operation below the module is a
/// symbol table or an unregistered operation (where the name could mean
/// something else). Every other mention of the name is a non-call use: in
/// another attribute or a second time in the same call, in a type, as the
/// root of a nested reference, as the module of an inner reference
/// (`#hw.innerNameRef`), or held by an operation of an unregistered dialect.
///
/// The index holds operations of the indexed module: rebuild it whenever that
/// module may have changed.
class SymbolUserIndex {
public:
  /// Builds an empty index: no symbol has any use.
  SymbolUserIndex() = default;

  /// Indexes every reference held under `module`, the module included.
  explicit SymbolUserIndex(mlir::ModuleOp module);

  /// Returns the module that was indexed, or null for an empty index.
  mlir::Operation *getModule() const { return module; }

  /// Returns the calls of `symbol`, in walk order. They belong to the indexed
  /// module.
  llvm::ArrayRef<mlir::CallOpInterface> getCalls(mlir::StringAttr symbol) const;

  /// Returns whether a non-call use of `symbol` sits outside the top-level
  /// operation named `symbol`, so that it would outlive that operation.
  bool hasForeignNonCallUse(mlir::StringAttr symbol) const;

  /// Returns whether `symbol` has any non-call use, including those inside
  /// the operation that defines it.
  bool hasNonCallUse(mlir::StringAttr symbol) const;

  /// Returns whether a nested reference starts at `symbol` or an inner
  /// reference names it as its module: something points into its body.
  bool hasReferenceInside(mlir::StringAttr symbol) const;

private:
  struct Users {
    llvm::SmallVector<mlir::CallOpInterface, 2> calls;
    bool foreignNonCall = false;
    bool selfNonCall = false;
    bool inside = false;
  };

  /// Records the references held under `topLevel`, an operation of the
  /// module's body, itself included.
  void indexTopLevel(mlir::Operation &topLevel);

  /// Records the references held by `op`, which sits in the top-level
  /// operation named `owner` (null for the module itself).
  void visit(mlir::Operation *op, mlir::StringAttr owner, bool inTopScope);

  /// Records every reference found in `element` as a non-call use.
  template <typename T>
  void recordNonCallUses(T element, mlir::StringAttr owner);

  /// A symbol that an attribute or a type names, and whether it names
  /// something inside that symbol.
  struct Reference {
    mlir::StringAttr symbol;
    bool inside;
  };
  /// Returns the references that `element` holds.
  template <typename T>
  static llvm::SmallVector<Reference, 0> findReferences(T element);

  const Users *lookup(mlir::StringAttr symbol) const;

  mlir::Operation *module = nullptr;
  llvm::DenseMap<mlir::StringAttr, Users> users;
  /// While the index is built, the references of each attribute and type
  /// walked so far, by its storage: most recur on many operations.
  llvm::DenseMap<const void *, llvm::SmallVector<Reference, 0>> walked;
};

//===----------------------------------------------------------------------===//
// Module-level matching
//===----------------------------------------------------------------------===//

/// Returns the symbol name of `op`, or null when it has none.
mlir::StringAttr getSymbolName(mlir::Operation *op);

/// Returns the callee of `op` when it is a registered call naming a flat
/// symbol, or null.
mlir::StringAttr getFlatCallee(mlir::Operation *op);

/// Returns whether `call` holds the type of `callee` in an attribute (as a
/// variadic "llvm.call" does), which a change of the callee's signature
/// would leave stale.
bool namesCalleeType(mlir::CallOpInterface call,
                     mlir::FunctionOpInterface callee);

/// Returns the type of `function` with the arguments set in `erased` left
/// out, or null when its kind cannot do without them. The type of an
/// "llvm.func", whose result may be void, is built here: MLIR's own builds
/// it only for functions with a result.
mlir::Type getTypeWithoutArguments(mlir::FunctionOpInterface function,
                                   const llvm::BitVector &erased);

/// Erases the arguments set in `erased` from `function`, its body and its
/// argument attributes, or fails, changing nothing, when its type cannot do
/// without them (`getTypeWithoutArguments`).
mlir::LogicalResult eraseArguments(mlir::FunctionOpInterface function,
                                   const llvm::BitVector &erased);

/// Returns whether the type of `function` can do without argument `index`
/// (`getTypeWithoutArguments`); some kinds cannot, e.g. of a fixed arity.
bool canTypeDropArgument(mlir::FunctionOpInterface function, unsigned index);

/// Appends an argument of `type` to `function` and its entry block, and
/// returns it; fails, changing nothing, when the kind of `function` has no
/// type with that argument (an "llvm.func" takes only LLVM types).
mlir::FailureOr<mlir::BlockArgument>
appendArgument(mlir::FunctionOpInterface function, mlir::Type type,
               mlir::Location loc);

/// Returns the operations of `module`'s body in order; reductions that match
/// the module name a top-level operation by its position here.
llvm::SmallVector<mlir::Operation *> getTopLevelOps(mlir::ModuleOp module);

/// Packs a top-level position and an index within that operation (an
/// argument, a result) into one match id.
inline uint64_t packMatchId(uint64_t position, uint64_t index) {
  return position << 32 | index;
}
inline uint64_t getMatchPosition(uint64_t id) { return id >> 32; }
inline uint64_t getMatchIndex(uint64_t id) { return id & 0xffffffffu; }

/// Returns the match ids of a reduction that names a top-level operation by
/// its position, `ids`, as positions below `numPositions`; others are left
/// out.
llvm::SmallVector<unsigned> getChosenPositions(llvm::ArrayRef<uint64_t> ids,
                                               size_t numPositions);

/// Calls grouped by callee name.
using CallsByCallee =
    llvm::DenseMap<mlir::StringAttr,
                   llvm::SmallVector<mlir::CallOpInterface, 2>>;

/// Returns the calls under `module` of the symbols in `callees`, in walk
/// order, found in one walk that does not enter the operations in `skipped`,
/// nested symbol tables or unregistered operations.
CallsByCallee
collectCalls(mlir::ModuleOp module,
             const llvm::DenseSet<mlir::StringAttr> &callees,
             const llvm::DenseSet<mlir::Operation *> &skipped = {});

/// The entries (arguments or results) chosen per top-level function, as bits
/// over all its entries, in the order of the match ids.
using ChosenEntries = llvm::MapVector<mlir::Operation *, llvm::BitVector>;

/// Groups the match ids `ids` of a module-level reduction (see
/// `packMatchId`) by the function they name in `module`'s body. `numEntries`
/// gives a function's number of entries; ids that name no function, an
/// entry out of range, or an entry for which `isChosenStill` fails (the
/// candidate changed since matching) are left out.
ChosenEntries groupChosenEntries(
    mlir::ModuleOp module, llvm::ArrayRef<uint64_t> ids,
    llvm::function_ref<unsigned(mlir::FunctionOpInterface)> numEntries,
    llvm::function_ref<bool(mlir::FunctionOpInterface, unsigned)>
        isChosenStill);

/// Returns the calls under `module` of the functions in `chosen`.
CallsByCallee collectCallsOf(mlir::ModuleOp module,
                             const ChosenEntries &chosen);

/// Erases the arguments set in `chosen` from each of its functions and the
/// operands that pass them from every call of it under `module`; the
/// producers of those operands go to `worklist`. `beforeErasing`, when
/// given, sees each function with its chosen arguments first. Fails before
/// anything changes when a call passes another number of operands than its
/// callee takes arguments, or a function's type cannot do without its
/// chosen arguments.
mlir::LogicalResult eraseChosenArguments(
    mlir::ModuleOp module, const ChosenEntries &chosen,
    llvm::SmallVectorImpl<mlir::Operation *> &worklist,
    llvm::function_ref<void(mlir::FunctionOpInterface, const llvm::BitVector &)>
        beforeErasing = {});

/// Erases `calls`, each reported to `reduction`'s erase hook first; their
/// used results are handed to zero constants, or "ub.poison" where the type
/// has no zero, built just before each call. The producers of their operands
/// and the stand-ins go to `worklist`, for `pruneUnusedOps` once the caller
/// has erased whatever else goes. The arith and ub dialects must be loaded.
void eraseCallsWithStandIns(llvm::ArrayRef<mlir::CallOpInterface> calls,
                            Reduction &reduction,
                            llvm::SmallVectorImpl<mlir::Operation *> &worklist);

/// Returns whether the arguments of `function`, a top-level operation of the
/// module `index` describes, may change: only calls refer to it, each passes
/// one operand per argument and none holds the function's type.
bool hasEditableArguments(const SymbolUserIndex &index,
                          mlir::FunctionOpInterface function);

/// Reports through `addMatch` one match (`packMatchId` of its position and
/// the argument) per argument of each top-level function of the module that
/// `index` describes whose arguments may change (`hasEditableArguments`) and
/// for which `isOffered` holds.
void matchEditableArguments(
    const SymbolUserIndex &index,
    llvm::function_ref<bool(mlir::FunctionOpInterface, unsigned)> isOffered,
    llvm::function_ref<void(uint64_t, uint64_t)> addMatch);

/// Erases the operands of `call` at the argument positions set in `erased`,
/// with their argument attributes, repairing operand segment sizes that the
/// call's argument range leaves stale; their producers go to `worklist`.
void eraseCallOperands(mlir::CallOpInterface call,
                       const llvm::BitVector &erased,
                       llvm::SmallVectorImpl<mlir::Operation *> &worklist);

/// Reports `op` to `reduction`'s erase hook, when set, then erases it.
void eraseReported(mlir::Operation *op, Reduction &reduction);

} // namespace kelvo::reductions

#endif // KELVO_REDUCTIONS_STRUCTURESUPPORT_H
