//===- Reduction.h - Reduction patterns and their registry ------*- C++ -*-===//
//
// The reduction framework: `Reduction`, the interface through which a reducer
// driver asks where the IR can shrink and tells it to shrink there;
// `ReducePatternSet`, the prioritised list of reductions the driver works
// through; the dialect interface through which dialects contribute their own
// reductions; and `PassReduction`, which turns any MLIR pass into a
// reduction of the top-level module.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCE_REDUCTION_H
#define KELVO_REDUCE_REDUCTION_H

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/DialectInterface.h"
#include "mlir/Pass/PassManager.h"
#include "mlir/Support/LLVM.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/SmallVector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace kelvo {

//===----------------------------------------------------------------------===//
// Reduction
//===----------------------------------------------------------------------===//

/// A reduction pattern: matches operations where the IR can shrink and
/// rewrites them. The driver calls `beforeReduction` with the module before
/// asking `match`/`matches` about its operations, `rewrite`/`rewriteMatches`
/// on the operations it picks, and `afterReduction` when done with the
/// module. Every operation but `getName` has a working default, so a concrete
/// reduction overrides either `match` and `rewrite`, or `matches` and
/// `rewriteMatches`.
class Reduction {
public:
  virtual ~Reduction();

  /// Prepares for matching the operations of `module`, e.g. by indexing it.
  /// The default does nothing.
  virtual void beforeReduction(mlir::ModuleOp module);

  /// Called when the driver has finished applying this reduction to
  /// `module`. The default does nothing.
  virtual void afterReduction(mlir::ModuleOp module);

  /// Returns the match benefit of `op`; 0 means no match. Changes nothing.
  /// The default matches nothing.
  virtual uint64_t match(mlir::Operation *op);

  /// Reports every match on `op` through `addMatch(benefit, id)`. The default
  /// reports exactly one match, (`match(op)`, 0), even when that benefit is
  /// 0: it never filters.
  virtual void
  matches(mlir::Operation *op,
          llvm::function_ref<void(uint64_t benefit, uint64_t id)> addMatch);

  /// Applies the reduction to `op`, which matched. The default fails.
  virtual mlir::LogicalResult rewrite(mlir::Operation *op);

  /// Applies the matches of `op` with the given ids. The default ignores the
  /// ids and calls `rewrite(op)` once.
  virtual mlir::LogicalResult rewriteMatches(mlir::Operation *op,
                                             llvm::ArrayRef<uint64_t> ids);

  /// Returns the name that identifies the reduction.
  virtual std::string getName() const = 0;

  /// Declares to the driver that a rewrite may leave the module larger.
  /// kelvo-reduce's driver runs the test only on a candidate that prints
  /// (as text, or as bytecode with `--emit-bytecode`) in fewer bytes than
  /// the module it was made from, unless the reduction declares this: a
  /// reduction whose rewrites never print smaller is never tested, so never
  /// kept, and the driver's summary names it.
  virtual bool acceptSizeIncrease() const;

  /// Declares to the driver that the reduction is a one-shot reduction.
  virtual bool isOneShot() const;

  /// Declares to the driver that the reduction's candidates erase top-level
  /// symbols and differ only in which ones go, so that a candidate erasing
  /// every symbol that a rejected candidate erased, and more, is taken as
  /// rejected without a test, in its search and in the reduction's later
  /// ones. The default declares nothing; a reduction that may grow the
  /// module gets no such shortcut.
  virtual bool isMonotoneErasure() const;

  /// Called by `reduce::pruneUnusedOps` with each operation it erases for this
  /// reduction, immediately before the erasure, while the operation is still
  /// whole and in place. The operations nested in it go with it and are not
  /// reported on their own. Empty by default; only the reduction's owner sets
  /// it.
  std::function<void(mlir::Operation *)> opErasedHook;
};

//===----------------------------------------------------------------------===//
// ReducePatternSet
//===----------------------------------------------------------------------===//

/// An ordered list of reductions, each owned together with a benefit fixed
/// when it is added. Higher benefits sort first.
class ReducePatternSet {
public:
  ReducePatternSet() = default;
  ReducePatternSet(const ReducePatternSet &) = delete;
  ReducePatternSet &operator=(const ReducePatternSet &) = delete;

  /// Creates a `T` from `args`, forwarded unchanged, and appends it with
  /// `Benefit`. The set owns the new reduction.
  template <typename T, uint32_t Benefit, typename... Args>
  void add(Args &&...args) {
    entries.emplace_back(std::make_unique<T>(std::forward<Args>(args)...),
                         Benefit);
  }

  /// Appends `reduction`, which must not be null, with `benefit`, for a
  /// benefit known only at run time (one given on a command line, say). The
  /// set owns the reduction.
  void add(std::unique_ptr<Reduction> reduction, uint32_t benefit) {
    entries.emplace_back(std::move(reduction), benefit);
  }

  /// Keeps the reductions for which `predicate` returns true, in their order,
  /// and destroys each of the others as soon as the predicate rejects it. The
  /// predicate is called once per reduction, in order; an empty predicate
  /// throws `std::bad_function_call` on a non-empty set.
  void filter(const std::function<bool(const Reduction &)> &predicate);

  /// Orders the reductions by benefit, highest first, keeping the order of
  /// reductions with equal benefits.
  void sortByBenefit();

  /// Returns the number of reductions.
  uint64_t size() const { return entries.size(); }

  /// Returns the reduction at `index`, which must be below `size()`. The
  /// reference stays valid while that reduction is in the set.
  Reduction &operator[](uint64_t index) const { return *entries[index].first; }

private:
  llvm::SmallVector<std::pair<std::unique_ptr<Reduction>, uint32_t>, 8> entries;
};

//===----------------------------------------------------------------------===//
// Dialect contributions
//===----------------------------------------------------------------------===//

/// A dialect interface through which a dialect contributes its reductions.
class ReducePatternProvider
    : public mlir::DialectInterface::Base<ReducePatternProvider> {
public:
  explicit ReducePatternProvider(mlir::Dialect *dialect) : Base(dialect) {}

  /// Appends the dialect's reductions to `patterns`.
  virtual void populateReducePatterns(ReducePatternSet &patterns) const = 0;
};

/// The `ReducePatternProvider`s of every loaded dialect that registered one.
class ReducePatternInterfaceCollection
    : public mlir::DialectInterfaceCollection<ReducePatternProvider> {
public:
  using Base::Base;

  /// Asks every provider, in the collection's order, to append its
  /// reductions to `patterns`. Neither sorts nor filters.
  void populateReducePatterns(ReducePatternSet &patterns) const;
};

//===----------------------------------------------------------------------===//
// PassReduction
//===----------------------------------------------------------------------===//

/// A reduction that runs one pass over the top-level "builtin.module". The
/// pass is nested by its anchor: "hw.module" under the module,
/// "firrtl.circuit" under the module, "firrtl.module" inside
/// "firrtl.circuit"; a pass on any other operation, or on any operation, runs
/// on the module itself.
class PassReduction : public Reduction {
public:
  /// Takes ownership of `pass`, which must not be null. The name is the pass's
  /// command-line argument, or its name when the argument is empty.
  PassReduction(mlir::MLIRContext *context, std::unique_ptr<mlir::Pass> pass,
                bool allowSizeIncrease = false, bool oneShotFlag = false);
  ~PassReduction() override;

  /// Returns 1 for "builtin.module" operations, the pass manager's anchor, and
  /// 0 for all others.
  uint64_t match(mlir::Operation *op) override;

  /// Runs the pass manager on `op` and returns its result. A failing pass may
  /// leave `op` changed.
  mlir::LogicalResult rewrite(mlir::Operation *op) override;

  std::string getName() const override { return reductionName.str(); }
  bool acceptSizeIncrease() const override { return allowSizeIncrease; }
  bool isOneShot() const override { return oneShotFlag; }

private:
  mlir::MLIRContext *mlirContext;
  std::unique_ptr<mlir::PassManager> passManager;
  /// Views text owned by the pass, which lives in `passManager`.
  llvm::StringRef reductionName;
  bool allowSizeIncrease;
  bool oneShotFlag;
};

} // namespace kelvo

MLIR_DECLARE_EXPLICIT_TYPE_ID(kelvo::ReducePatternProvider)

#endif // KELVO_REDUCE_REDUCTION_H
