//===- ChartAxisTest.cpp - The axes of the report's charts ------*- C++ -*-===//
//
// Every axis must end on labelled ticks around the values it shows, at least
// five of them, in order, evenly spaced on its own scale, each with a label
// of its own.
//
//===----------------------------------------------------------------------===//

#include "reducer/ChartAxis.h"

#include "llvm/ADT/StringSet.h"

#include "gtest/gtest.h"

#include <cmath>
#include <string>

using namespace kelvo::reducer;

namespace {

/// Checks what every axis promises about the span [low, high] it shows.
void expectReadable(const ChartAxis &axis, double low, double high) {
  ASSERT_GE(axis.ticks.size(), 5u);
  EXPECT_LE(axis.ticks.size(), 13u);
  EXPECT_EQ(axis.ticks.front().value, axis.low);
  EXPECT_EQ(axis.ticks.back().value, axis.high);
  EXPECT_LE(axis.low, low);
  EXPECT_GE(axis.high, high);
  EXPECT_GT(axis.high, axis.low);
  llvm::StringSet<> labels;
  for (size_t i = 0; i < axis.ticks.size(); ++i) {
    EXPECT_TRUE(labels.insert(axis.ticks[i].label).second)
        << "label " << axis.ticks[i].label << " twice";
    if (i) {
      EXPECT_GT(axis.ticks[i].value, axis.ticks[i - 1].value);
    }
  }
  EXPECT_DOUBLE_EQ(axis.fraction(axis.low), 0);
  EXPECT_DOUBLE_EQ(axis.fraction(axis.high), 1);
}

TEST(ChartAxisTest, LinearAxesStartAtZeroWithEvenRoundSteps) {
  struct Case {
    double max;
    bool integral;
    const char *labels;
  } cases[] = {
      {0, false, "0 0.25 0.5 0.75 1"},
      {0.37, false, "0 0.05 0.1 0.15 0.2 0.25 0.3 0.35 0.4"},
      {1, false, "0 0.25 0.5 0.75 1"},
      {12.3, false, "0 2.5 5 7.5 10 12.5"},
      {3, true, "0 1 2 3 4"},
      {37, true, "0 5 10 15 20 25 30 35 40"},
      {45, true, "0 10 20 30 40 50"},
      {100, true, "0 25 50 75 100"},
      {1000000, true, "0 250k 500k 750k 1M"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.max);
    ChartAxis axis = makeLinearAxis(c.max, c.integral);
    EXPECT_FALSE(axis.logarithmic);
    expectReadable(axis, 0, c.max);
    std::string labels;
    for (const AxisTick &tick : axis.ticks)
      labels += (labels.empty() ? "" : " ") + tick.label;
    EXPECT_EQ(labels, c.labels);
    double step = axis.ticks[1].value - axis.ticks[0].value;
    if (c.integral) {
      EXPECT_EQ(step, std::round(step));
    }
    for (size_t i = 1; i < axis.ticks.size(); ++i)
      EXPECT_NEAR(axis.ticks[i].value - axis.ticks[i - 1].value, step,
                  1e-9 * step);
  }
}

TEST(ChartAxisTest, LogAxesSpanTheSizesOnRoundValues) {
  struct Case {
    double low, high;
    const char *labels;
  } cases[] = {
      // Several decades: powers of ten.
      {4, 1000000, "1 10 100 1000 10k 100k 1M"},
      {12345, 20000000, "10k 100k 1M 10M 100M"},
      // One or two: 1, 2 and 5, or every digit, times them.
      {151, 785, "100 200 300 400 500 600 700 800"},
      {35, 2400, "20 50 100 200 500 1000 2000 5000"},
      // Within two neighbouring digits, or one value: even round steps.
      {600, 785, "600 625 650 675 700 725 750 775 800"},
      {785, 785, "750 800 850 900 950"},
      {1, 2, "1 1.25 1.5 1.75 2"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
    ChartAxis axis = makeLogAxis(c.low, c.high);
    EXPECT_TRUE(axis.logarithmic);
    expectReadable(axis, c.low, c.high);
    std::string labels;
    for (const AxisTick &tick : axis.ticks)
      labels += (labels.empty() ? "" : " ") + tick.label;
    EXPECT_EQ(labels, c.labels);
    // A log axis puts the geometric mean halfway.
    EXPECT_NEAR(axis.fraction(std::sqrt(axis.low * axis.high)), 0.5, 1e-9);
  }
}

TEST(ChartAxisTest, TickValuesReadAsPlainNumbers) {
  struct Case {
    double value, step;
    const char *label;
  } cases[] = {
      {0, 1, "0"},
      {200, 100, "200"},
      {9999, 1, "9999"},
      {0.5, 0.5, "0.5"},
      {0.25, 0.25, "0.25"},
      {7.5, 2.5, "7.5"},
      {20000, 10000, "20k"},
      {12500, 2500, "12.5k"},
      {1500000, 500000, "1.5M"},
      {1000000, 1000000, "1M"},
      {3000000000, 1000000000, "3G"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(formatTickValue(c.value, c.step), c.label)
        << c.value << " at a step of " << c.step;
}

} // namespace
