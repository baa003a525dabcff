//===- FirstCandidatesTest.cpp - First candidates kept for their search ---===//
//
// A first candidate built ahead is found again only on the module it was
// built on, and goes once that module does, along with any candidate built
// on its own module.
//
//===----------------------------------------------------------------------===//

#include "TestSupport.h"

#include "reducer/ContentHash.h"
#include "reducer/FirstCandidates.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;
using namespace kelvo::test;

namespace {

class FirstCandidatesTest : public IRTest {
protected:
  /// Returns a candidate that holds a module of its own.
  std::unique_ptr<Candidate> candidateWithModule() {
    auto candidate = std::make_unique<Candidate>();
    candidate->version =
        ModuleVersion(parse("func.func private @g()"), /*verified=*/true);
    return candidate;
  }

  VerdictCache cache;
  CandidateDrain drain{cache};
};

TEST_F(FirstCandidatesTest, FoundOnlyOnTheModuleItWasBuiltOn) {
  OwningOpRef<ModuleOp> best = parse("func.func private @f()");
  OwningOpRef<ModuleOp> other = parse("func.func private @f()");
  VersionRef base{*best, fingerprintBytes("best")};
  FirstCandidates store(drain);
  Candidate *added = store.add(3, base, candidateWithModule());
  EXPECT_EQ(store.find(3, base), added);
  // The same content elsewhere, another fingerprint at the same address,
  // another reduction: none is its base.
  EXPECT_EQ(store.find(3, {*other, base.key}), nullptr);
  EXPECT_EQ(store.find(3, {*best, fingerprintBytes("changed")}), nullptr);
  EXPECT_EQ(store.find(4, base), nullptr);
  EXPECT_EQ(store.take(3, base).get(), added);
  EXPECT_EQ(store.find(3, base), nullptr);
}

TEST_F(FirstCandidatesTest, GoesWithItsBaseAndTakesAChainWithIt) {
  OwningOpRef<ModuleOp> best = parse("func.func private @f()");
  FirstCandidates store(drain);
  // Held before the first, so that the first goes before it is looked at.
  std::unique_ptr<Candidate> first = candidateWithModule();
  ModuleOp firstModule = first->version.getModule();
  store.add(2, {firstModule, fingerprintBytes("first")}, candidateWithModule());
  store.add(1, {*best, fingerprintBytes("best")}, std::move(first));
  EXPECT_EQ(store.countHeldModules(), 2u);
  auto heldIsBest = [&](Operation *module) { return module == *best; };
  // The second is built on the first's module, which the store holds.
  store.drainStale(std::nullopt, heldIsBest);
  EXPECT_EQ(store.countHeldModules(), 2u);
  // Once the search of the first's reduction starts, it goes, and the one
  // built on its module with it.
  store.drainStale(1, heldIsBest);
  EXPECT_EQ(store.countHeldModules(), 0u);
  EXPECT_FALSE(store.holdsModule(firstModule));
}

} // namespace
