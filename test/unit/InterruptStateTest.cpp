//===- InterruptStateTest.cpp - Why a run was asked to stop ---------------===//
//
// One object holds whether, why and how a run was asked to stop. While it
// is installed, the interrupting signals reach it; once it goes, they are
// handled as they were before, so that no signal reaches a state that is
// gone.
//
//===----------------------------------------------------------------------===//

#include "reducer/Interrupt.h"

#include "gtest/gtest.h"

#include <chrono>
#include <csignal>
#include <thread>

using namespace kelvo::reducer;

namespace {

TEST(InterruptStateTest, ARequestOrTheBudgetRaisesTheFlagWithStatusZero) {
  InterruptState requested;
  EXPECT_FALSE(requested.isInterrupted());
  requested.request();
  EXPECT_TRUE(requested.getFlag().load());
  EXPECT_FALSE(requested.isBudgetSpent());
  EXPECT_EQ(requested.getExitStatus(), 0);

  InterruptState budgeted;
  budgeted.startTimeBudget(std::chrono::milliseconds(1));
  for (int i = 0; i < 10000 && !budgeted.isInterrupted(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(budgeted.isInterrupted());
  EXPECT_TRUE(budgeted.isBudgetSpent());
  EXPECT_EQ(budgeted.getExitStatus(), 0);
}

TEST(InterruptStateTest, ASignalReachesTheInstalledStateWhileItLives) {
  struct sigaction before = {};
  ASSERT_EQ(sigaction(SIGHUP, nullptr, &before), 0);
  {
    InterruptState state;
    state.install();
    // A budget that has not run out when the state goes stops with it.
    state.startTimeBudget(std::chrono::hours(1));
    ASSERT_EQ(::raise(SIGHUP), 0);
    EXPECT_TRUE(state.isInterrupted());
    EXPECT_FALSE(state.isBudgetSpent());
    EXPECT_EQ(state.getExitStatus(), 128 + SIGHUP);
  }
  struct sigaction after = {};
  ASSERT_EQ(sigaction(SIGHUP, nullptr, &after), 0);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
