//===- ChartAxis.h - The axes of the report's charts ------------*- C++ -*-===//
//
// The report draws the best module's size against seconds and tests. Sizes
// fall by orders of magnitude, most of them early, so the size axis is
// logarithmic; the other is linear from 0. Each axis ends on labelled ticks
// at round values, enough of them to read a point off the chart.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_CHARTAXIS_H
#define KELVO_REDUCER_CHARTAXIS_H

#include <string>
#include <vector>

namespace kelvo::reducer {

/// A labelled mark on an axis.
struct AxisTick {
  double value;
  std::string label;
};

/// An axis: the interval it spans, how a value maps onto it, and its ticks,
/// the first at `low` and the last at `high`.
struct ChartAxis {
  double low = 0, high = 1;
  bool logarithmic = false;
  std::vector<AxisTick> ticks;

  /// Returns where `value` lies between `low` (0) and `high` (1).
  double fraction(double value) const;
};

/// Returns a linear axis from 0 that reaches at least `max`, with at least
/// `minTicks` ticks (counting 0) spaced 1, 2, 2.5 or 5 times a power of
/// ten; `integral` keeps the spacing at 1 or more, for counts.
ChartAxis makeLinearAxis(double max, bool integral, unsigned minTicks = 5);

/// Returns a logarithmic axis that spans [`low`, `high`] (both above 0;
/// `low` may equal `high`) with at least `minTicks` ticks at round values:
/// powers of ten, then 1, 2 and 5 times them, then every digit times them,
/// and for a span too narrow for that, evenly spaced round values.
ChartAxis makeLogAxis(double low, double high, unsigned minTicks = 5);

/// Formats a tick's value as a chart shows it: an integer up to 9999, then
/// with a k, M or G suffix ("20k", "1.5M"); fractions with as many decimals
/// as `step`, the spacing of the ticks, needs.
std::string formatTickValue(double value, double step);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_CHARTAXIS_H
