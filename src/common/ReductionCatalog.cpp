//===- ReductionCatalog.cpp - The reductions kelvo-reduce runs --*- C++ -*-===//

#include "common/ReductionCatalog.h"

#include "llvm/ADT/StringSet.h"
#include "llvm/Support/Format.h"

using namespace mlir;
using namespace kelvo;

void ReductionCatalog::describe(llvm::StringRef name, uint32_t benefit,
                                llvm::StringRef description,
                                bool unsafeOnBackwardUses, bool runsPass,
                                bool rewritesAsPass) {
  infos[name] = {benefit, description.str(), unsafeOnBackwardUses, runsPass,
                 rewritesAsPass};
}

const ReductionInfo *ReductionCatalog::lookup(llvm::StringRef name) const {
  auto it = infos.find(name);
  return it == infos.end() ? nullptr : &it->second;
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
  for (llvm::ArrayRef<std::string> names : {include, exclude})
    for (const std::string &name : names)
      if (!known.contains(name))
        return llvm::createStringError(
            "unknown reduction '%s' (see --list-reductions)", name.c_str());

  llvm::StringSet<> included(llvm::from_range, include);
  llvm::StringSet<> excluded(llvm::from_range, exclude);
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
  os << llvm::format("%-8s %-36s %-16s %s\n", "benefit", "reduction", "flags",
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
    os << llvm::format("%-8s %-36s %-16s %s\n", benefit.c_str(), name.c_str(),
                       llvm::StringRef(flags).rtrim().str().c_str(),
                       info ? info->description.c_str()
                            : "contributed by a dialect");
  }
}

void kelvo::removePassReductions(ReducePatternSet &patterns,
                                 const ReductionCatalog &catalog) {
  patterns.filter([&](const Reduction &reduction) {
    const ReductionInfo *info = catalog.lookup(reduction.getName());
    return !(info && info->runsPass);
  });
}
