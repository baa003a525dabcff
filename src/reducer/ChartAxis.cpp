//===- ChartAxis.cpp - The axes of the report's charts ----------*- C++ -*-===//

#include "reducer/ChartAxis.h"

#include "llvm/Support/Format.h"
#include "llvm/Support/raw_ostream.h"

#include <algorithm>
#include <cmath>

using namespace kelvo::reducer;

double ChartAxis::fraction(double value) const {
  if (high <= low)
    return 0;
  if (logarithmic)
    return (std::log10(value) - std::log10(low)) /
           (std::log10(high) - std::log10(low));
  return (value - low) / (high - low);
}

/// Returns how many decimals tell apart values `step` apart: none for whole
/// steps, one for 2.5 or 0.5, two for 0.25, and so on, at most three.
static int decimalsFor(double step) {
  int decimals = 0;
  for (double rest = step;
       decimals < 3 && std::fabs(rest - std::round(rest)) > 1e-6 * rest;
       rest *= 10)
    ++decimals;
  return decimals;
}

std::string kelvo::reducer::formatTickValue(double value, double step) {
  static const struct {
    double scale;
    const char *suffix;
  } units[] = {{1e9, "G"}, {1e6, "M"}, {1e3, "k"}, {1, ""}};
  double magnitude = std::fabs(value);
  const auto *unit = std::begin(units);
  while (unit->scale > 1 && (magnitude < unit->scale || magnitude < 1e4))
    ++unit;
  int decimals = decimalsFor(step / unit->scale);
  std::string text;
  llvm::raw_string_ostream(text)
      << llvm::format("%.*f", decimals, value / unit->scale);
  // 1.50M reads as 1.5M, and 1.00 as 1.
  if (decimals > 0) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
      text.pop_back();
  }
  return text + unit->suffix;
}

/// Returns the largest of 1, 2, 2.5 and 5 times a power of ten that is at
/// most `step`.
static double roundStepDown(double step) {
  double power = std::pow(10, std::floor(std::log10(step)));
  for (double multiple : {5.0, 2.5, 2.0, 1.0})
    if (multiple * power <= step * (1 + 1e-9))
      return multiple * power;
  return power;
}

ChartAxis kelvo::reducer::makeLinearAxis(double max, bool integral,
                                         unsigned minTicks) {
  minTicks = std::max(minTicks, 2u);
  if (!(max > 0))
    max = 1;
  double step = roundStepDown(max / (minTicks - 1));
  if (integral)
    step = std::max(1.0, step);
  // With 2.5, integral spacing would give fractional ticks.
  if (integral && std::fabs(step - std::round(step)) > 1e-9)
    step = roundStepDown(step * 0.8);
  unsigned count =
      std::max<unsigned>(minTicks - 1, unsigned(std::ceil(max / step - 1e-9)));
  ChartAxis axis;
  axis.low = 0;
  axis.high = count * step;
  for (unsigned i = 0; i <= count; ++i)
    axis.ticks.push_back({i * step, formatTickValue(i * step, step)});
  return axis;
}

/// Returns the values `multiple` times a power of ten, for each of
/// `multiples`, from the largest at most `low` to the smallest at least
/// `high`.
static std::vector<double> decadeTicks(double low, double high,
                                       llvm::ArrayRef<double> multiples) {
  std::vector<double> values;
  int first = int(std::floor(std::log10(low))) - 1;
  int last = int(std::ceil(std::log10(high))) + 1;
  for (int exponent = first; exponent <= last; ++exponent)
    for (double multiple : multiples)
      values.push_back(multiple * std::pow(10, exponent));
  std::sort(values.begin(), values.end());
  auto below = std::upper_bound(values.begin(), values.end(), low * (1 + 1e-9));
  auto above =
      std::lower_bound(values.begin(), values.end(), high * (1 - 1e-9));
  if (below == values.begin() || above == values.end())
    return {};
  return std::vector<double>(below - 1, above + 1);
}

ChartAxis kelvo::reducer::makeLogAxis(double low, double high,
                                      unsigned minTicks) {
  minTicks = std::max(minTicks, 2u);
  low = std::max(low, 1e-9);
  high = std::max(high, low);
  ChartAxis axis;
  axis.logarithmic = true;
  std::vector<double> values;
  double step = 0;
  static const std::vector<double> multipleSets[] = {
      {1}, {1, 2, 5}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
  for (const std::vector<double> &multiples : multipleSets) {
    values = decadeTicks(low, high, multiples);
    if (values.size() >= minTicks)
      break;
  }
  if (values.size() < minTicks) {
    // A span within one decade or two neighbouring digits: evenly spaced
    // round values, the first above 0.
    step = roundStepDown((high - low) / (minTicks - 1));
    if (!(step > 0))
      step = roundStepDown(std::max(low, 1e-9) / 10);
    double first = std::floor(low / step) * step;
    if (first <= 0)
      first = step;
    unsigned count = std::max<unsigned>(
        minTicks - 1, unsigned(std::ceil((high - first) / step - 1e-9)));
    values.clear();
    for (unsigned i = 0; i <= count; ++i)
      values.push_back(first + i * step);
  }
  axis.low = values.front();
  axis.high = values.back();
  for (size_t i = 0; i < values.size(); ++i) {
    // Labels of powers of ten and multiples need no decimals beyond the
    // value's own.
    double tickStep =
        step > 0 ? step : (i ? values[i] - values[i - 1] : values[i]);
    axis.ticks.push_back({values[i], formatTickValue(values[i], tickStep)});
  }
  return axis;
}
