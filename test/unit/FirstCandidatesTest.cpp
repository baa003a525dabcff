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
    candidate->module = parse("func.func private @g()");
    return candidate;
  }

  VerdictCache cache;
  SpeculationTree tree{cache};
};

TEST_F(FirstCandidatesTest, FoundOnlyOnTheModuleItWasBuiltOn) {
  OwningOpRef<ModuleOp> best = parse("func.func private @f()");
  OwningOpRef<ModuleOp> other = parse("func.func private @f()");
  ContentKey key = fingerprintBytes("best");
  FirstCandidates store(tree);
  Candidate *added = store.add(3, *best, key, candidateWithModule());
  EXPECT_EQ(store.find(3, *best, key), added);
  // The same content elsewhere, another fingerprint at the same address,
  // another reduction: none is its base.
  EXPECT_EQ(store.find(3, *other, key), nullptr);
  EXPECT_EQ(store.find(3, *best, fingerprintBytes("changed")), nullptr);
  EXPECT_EQ(store.find(4, *best, key), nullptr);
  EXPECT_EQ(store.take(3, *best, key).get(), added);
  EXPECT_EQ(store.find(3, *best, key), nullptr);
}

TEST_F(FirstCandidatesTest, GoesWithItsBaseAndTakesAChainWithIt) {
  OwningOpRef<ModuleOp> best = parse("func.func private @f()");
  ContentKey key = fingerprintBytes("best");
  FirstCandidates store(tree);
  // Held before the first, so that the first goes before it is looked at.
  std::unique_ptr<Candidate> first = candidateWithModule();
  ModuleOp firstModule = *first->module;
  store.add(2, firstModule, fingerprintBytes("first"), candidateWithModule());
  store.add(1, *best, key, std::move(first));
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
