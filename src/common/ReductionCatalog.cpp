//===- ReductionCatalog.cpp - The reductions kelvo-reduce runs --*- C++ -*-===//

#include "common/ReductionCatalog.h"

#include "llvm/ADT/StringSet.h"
#include "llvm/Support/Format.h"

using namespace mlir;
using namespace kelvo;

// Keeps what is known about each reduction by name and uses it to list, pick and drop reductions
// of a pattern set. The set and the catalog are joined only through the name a reduction gives
// itself, so a reduction may well have no entry, and the functions here allow for that. Selection
// and removal both work by filtering the set in place, while a benefit is measured by sorting
// temporary probes into it.
std::string ReductionOrigin::str() const {
  switch (kind) {
  case BuiltIn:
    return "built in";
  case Dialect:
    return "dialect " + source;
  case Plugin:
    return "plugin " + source;
  case Pipeline:
    return "pipeline";
  case Program:
    return "program";
  }
  llvm_unreachable("unknown origin");
}

// A second description under the same name replaces the whole first one, its origin included.
void ReductionCatalog::describe(llvm::StringRef name, ReductionInfo info) {
  infos[name] = std::move(info);
}

void ReductionCatalog::describe(llvm::StringRef name, uint32_t benefit,
                                llvm::StringRef description,
                                bool unsafeOnBackwardUses, bool runsPass,
                                bool rewritesAsPass) {
  ReductionInfo info;
  info.benefit = benefit;
  info.description = description.str();
  info.unsafeOnBackwardUses = unsafeOnBackwardUses;
  info.runsPass = runsPass;
  info.rewritesAsPass = rewritesAsPass;
  describe(name, std::move(info));
}

// Gives null for a name that was never described, which callers must check before they read the
// entry.
const ReductionInfo *ReductionCatalog::lookup(llvm::StringRef name) const {
  auto it = infos.find(name);
  return it == infos.end() ? nullptr : &it->second;
}

namespace {
/// Stands in a pattern set with a benefit of its own, to be sorted against.
class BenefitProbe : public Reduction {
public:
  std::string getName() const override { return ""; }
};
} // namespace

/// Returns whether `reduction` sorts before a probe of `benefit` added after
/// it, which is whether its benefit is at least `benefit`; removes the probe
/// again.
static bool hasBenefitAtLeast(ReducePatternSet &patterns,
                              const Reduction &reduction, uint32_t benefit) {
  auto owned = std::make_unique<BenefitProbe>();
  // The set takes ownership, so this pointer serves only to recognise the probe by address and
  // must not be used once the filter below has removed it.
  const Reduction *probe = owned.get();
  patterns.add(std::move(owned), benefit);
  patterns.sortByBenefit();
  bool before = false;
  // Stopping at the probe is what makes the answer: the reduction is seen only if it sorts
  // earlier. On equal benefits that relies on the sort keeping the order of addition, as the probe
  // was added last.
  for (uint64_t i = 0; i < patterns.size() && &patterns[i] != probe; ++i)
    before |= &patterns[i] == &reduction;
  patterns.filter([&](const Reduction &entry) { return &entry != probe; });
  return before;
}

uint32_t kelvo::findBenefit(ReducePatternSet &patterns,
                            const Reduction &reduction) {
  // The largest benefit the reduction has at least.
  uint64_t low = 0, high = uint64_t(UINT32_MAX) + 1;
  // The benefit stays at least `low` and below `high`. With a benefit of 5, the first probe at
  // 2147483648 fails and lowers `high`; the search closes in until `low` is 5 and `high` is 6.
  // Starting `high` one past the largest 32-bit value lets that value be found too, and needs 64
  // bits. A reduction that is not in the set gives 0.
  while (high - low > 1) {
    uint64_t middle = low + (high - low) / 2;
    if (hasBenefitAtLeast(patterns, reduction, uint32_t(middle)))
      low = middle;
    else
      high = middle;
  }
  patterns.sortByBenefit();
  return uint32_t(low);
}

Reduction *kelvo::findReduction(ReducePatternSet &patterns,
                                llvm::StringRef name) {
  for (uint64_t i = 0; i < patterns.size(); ++i)
    if (patterns[i].getName() == name)
      return &patterns[i];
  return nullptr;
}

llvm::Error kelvo::selectReductions(ReducePatternSet &patterns,
                                    llvm::ArrayRef<std::string> include,
                                    llvm::ArrayRef<std::string> exclude) {
  llvm::StringSet<> known;
  for (uint64_t i = 0; i < patterns.size(); ++i)
    known.insert(patterns[i].getName());
  // Both lists are checked before anything is filtered, so an unknown name leaves the set as it
  // was.
  for (llvm::ArrayRef<std::string> names : {include, exclude})
    for (const std::string &name : names)
      if (!known.contains(name))
        return llvm::createStringError(
            "unknown reduction '%s' (see --list-reductions)", name.c_str());

  llvm::StringSet<> included(llvm::from_range, include);
  llvm::StringSet<> excluded(llvm::from_range, exclude);
  // An empty include list keeps everything, and exclusion wins over inclusion: including a and b
  // while excluding b leaves only a.
  patterns.filter([&](const Reduction &reduction) {
    std::string name = reduction.getName();
    return (included.empty() || included.contains(name)) &&
           !excluded.contains(name);
  });
  return llvm::Error::success();
}

void kelvo::listReductions(const ReducePatternSet &patterns,
                           const ReductionCatalog &catalog,
                           llvm::raw_ostream &os) {
  // Each column is a string, the benefit too, so that "?" can stand in for a reduction without an
  // entry.
  const char *row = "%-8s %-36s %-18s %-22s %s\n";
  os << llvm::format(row, "benefit", "reduction", "flags", "origin",
                     "description");
  for (uint64_t i = 0; i < patterns.size(); ++i) {
    Reduction &reduction = patterns[i];
    std::string name = reduction.getName();
    const ReductionInfo *info = catalog.lookup(name);
    std::string flags;
    if (reduction.acceptSizeIncrease())
      flags += "may-grow ";
    if (reduction.isOneShot())
      flags += "one-shot ";
    if (info && info->unsafeOnBackwardUses)
      flags += "cycle-unsafe ";
    if (info && info->runsPass)
      flags += "pass";
    if (flags.empty())
      flags = "-";
    std::string benefit = info ? std::to_string(info->benefit) : "?";
    std::string origin = info ? info->origin.str() : "?";
    const char *description =
        info && !info->description.empty() ? info->description.c_str() : "-";
    // The trim drops the space that ends every flag but the last. The temporary strings live until
    // this statement ends, which is after the row is written.
    os << llvm::format(row, benefit.c_str(), name.c_str(),
                       llvm::StringRef(flags).rtrim().str().c_str(),
                       origin.c_str(), description);
  }
}

void kelvo::removePassReductions(ReducePatternSet &patterns,
                                 const ReductionCatalog &catalog) {
  // A reduction without an entry is kept, since nothing tells that it runs a pass.
  patterns.filter([&](const Reduction &reduction) {
    const ReductionInfo *info = catalog.lookup(reduction.getName());
    return !(info && info->runsPass);
  });
}
