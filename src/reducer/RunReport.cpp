//===- RunReport.cpp - A run's report for people and scripts ----*- C++ -*-===//

#include "reducer/RunReport.h"

#include "reducer/ChartAxis.h"

#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/ADT/StringSet.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Format.h"
#include "llvm/Support/JSON.h"
#include "llvm/Support/Path.h"

#include <algorithm>

using namespace kelvo::reducer;

//===----------------------------------------------------------------------===//
// HTML
//===----------------------------------------------------------------------===//

namespace {
/// Writes text with the characters that HTML gives a meaning escaped.
struct Escaped {
  // A view, not a copy: the string behind it must outlive the print, which holds where an Escaped
  // is made inside the stream expression that writes it.
  llvm::StringRef text;
};
// Looks at each input character once, so the "&" of an entity just written is not escaped again:
// "a<b&c" comes out as "a&lt;b&amp;c". An apostrophe passes through unchanged, so an attribute
// that holds escaped text must be put in double quotes, as data-reduction is.
llvm::raw_ostream &operator<<(llvm::raw_ostream &os, Escaped escaped) {
  for (char c : escaped.text) {
    switch (c) {
    case '&':
      os << "&amp;";
      break;
    case '<':
      os << "&lt;";
      break;
    case '>':
      os << "&gt;";
      break;
    case '"':
      os << "&quot;";
      break;
    default:
      os << c;
    }
  }
  return os;
}
} // namespace

/// Colours of the markers, and their shapes: the reductions that kept
/// something take the colours in the order of the table, then the same
/// colours again in the next shape, so that no two share a marker below
/// 40 reductions.
static constexpr const char *palette[] = {
    "#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
    "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};
// printHtmlReport casts a number to this type, so the order here is the order in which shapes are
// handed out, and the values must stay 0, 1, 2 and so on without gaps.
enum class MarkerShape { Circle, Square, Triangle, Diamond };
// Must equal the number of enumerators of MarkerShape. It is the modulus that keeps the cast in
// range; a larger value would let openMarker fall through to its llvm_unreachable.
static constexpr unsigned shapeCount = 4;

namespace {
/// How the kept changes of one reduction are drawn.
struct Marker {
  // Points at a string literal of the palette, so nothing owns or frees it. In a Marker that a
  // failed map lookup returns it is null, which must not reach the "%s" of openMarker.
  const char *colour;
  MarkerShape shape;
};
} // namespace

/// Draws a marker of class `kind` centred on (x, y), its opening tag left
/// open for the caller's attributes and title; returns the closing tag.
static const char *openMarker(llvm::raw_ostream &os, const Marker &marker,
                              llvm::StringRef kind, double x, double y) {
  // A StringRef need not end in a null character, which the "%s" of llvm::format requires, hence
  // the copy that lives until the function returns.
  std::string kindText = kind.str();
  const char *kindName = kindText.c_str();
  switch (marker.shape) {
  case MarkerShape::Circle:
    os << llvm::format("<circle class=\"%s\" cx=\"%.1f\" cy=\"%.1f\" "
                       "r=\"4.5\" fill=\"%s\"",
                       kindName, x, y, marker.colour);
    return "</circle>";
  case MarkerShape::Square:
    // A rect is placed by its top left corner, so half of the side of 8 is taken off both
    // coordinates to centre it.
    os << llvm::format("<rect class=\"%s\" x=\"%.1f\" y=\"%.1f\" "
                       "width=\"8\" height=\"8\" fill=\"%s\"",
                       kindName, x - 4, y - 4, marker.colour);
    return "</rect>";
  // SVG's y grows downwards, so the tip is at y - 5.5 and the base at y + 3.5. Centred on (7, 7)
  // the corners are (7, 1.5), (12, 10.5) and (2, 10.5).
  case MarkerShape::Triangle:
    os << llvm::format("<path class=\"%s\" d=\"M%.1f %.1fL%.1f %.1fL%.1f "
                       "%.1fZ\" fill=\"%s\"",
                       kindName, x, y - 5.5, x + 5, y + 3.5, x - 5, y + 3.5,
                       marker.colour);
    return "</path>";
  case MarkerShape::Diamond:
    os << llvm::format("<path class=\"%s\" d=\"M%.1f %.1fL%.1f %.1fL%.1f "
                       "%.1fL%.1f %.1fZ\" fill=\"%s\"",
                       kindName, x, y - 5.5, x + 5.5, y, x, y + 5.5, x - 5.5, y,
                       marker.colour);
    return "</path>";
  }
  llvm_unreachable("unknown marker shape");
}

/// Draws `marker` alone, as the legend and the table show it.
static void printMarkerIcon(llvm::raw_ostream &os, const Marker &marker) {
  // The marker sits in the middle of the box. The farthest any shape reaches from its centre along
  // an axis is 5.5, so at 7 it spans at most 1.5 to 12.5 and is not cut off.
  os << "<svg class=\"icon\" width=\"14\" height=\"14\" "
        "viewBox=\"0 0 14 14\">";
  // The class "key" keeps icons apart from the "change" markers of the charts for anything that
  // selects elements by class.
  const char *close = openMarker(os, marker, "key", 7, 7);
  os << ">" << close << "</svg>";
}

// Converts to double before subtracting, so a result larger than the input gives a negative
// percentage instead of an unsigned wraparound: 200 to 50 is 75, 100 to 150 is -50. A size of zero
// before gives 0 rather than a division by zero.
static double percentSaved(uint64_t before, uint64_t after) {
  return before ? 100.0 * (double(before) - double(after)) / double(before)
                : 0.0;
}

// Streamed as it stands, neither escaped nor passed through llvm::format, so the "%" of "100%"
// needs no doubling. The class names must match those that the printing functions below write.
static const char *pageStyle = R"css(
body { font-family: sans-serif; margin: 2em; color: #222; }
table { border-collapse: collapse; margin: 0.5em 0 1.5em; }
th, td { padding: 0.2em 0.7em; border-bottom: 1px solid #ddd; }
td.n, th.n { text-align: right; font-variant-numeric: tabular-nums; }
.chart { display: flex; align-items: flex-start; gap: 1.5em; }
.chart > svg { flex: 1 1 auto; width: 100%; height: auto; min-width: 0; }
.legend { flex: 0 0 auto; list-style: none; margin: 0.5em 0; padding: 0;
          font-size: 0.9em; }
.legend li { margin: 0.2em 0; white-space: nowrap; }
svg.icon { vertical-align: middle; margin-right: 0.4em; }
svg text { font-size: 12px; fill: #444; }
svg .grid { stroke: #e4e4e4; }
)css";

/// Returns the ticks of `axis` to label: all but those that would print over
/// the one labelled before, `gap` apart at least along an axis of `length`;
/// the last tick is always labelled.
static std::vector<const AxisTick *> ticksToLabel(const ChartAxis &axis,
                                                  double length, double gap) {
  // The pointers refer to elements of `axis.ticks`, so the result must not outlive the axis.
  std::vector<const AxisTick *> labelled;
  for (const AxisTick &tick : axis.ticks) {
    double at = axis.fraction(tick.value) * length;
    // Only the last tick may push out earlier labels; another one that is too close leaves the
    // loop and is then refused below. With a length of 100, a gap of 40 and ticks at 0, 50 and 80,
    // the first two are taken, then 80 removes 50, being 30 away, and stays beside 0. Ticks must
    // come in rising order, since a falling one gives a negative distance and counts as too close.
    while (!labelled.empty() &&
           at - axis.fraction(labelled.back()->value) * length < gap) {
      // Compares addresses, not values, which is why the loop variable has to be a reference into
      // the vector.
      if (&tick != &axis.ticks.back())
        break;
      labelled.pop_back();
    }
    // Tests the distance again because the loop ends in two ways: with room made, or by the break
    // with the tick still too close.
    if (labelled.empty() ||
        at - axis.fraction(labelled.back()->value) * length >= gap)
      labelled.push_back(&tick);
  }
  return labelled;
}

/// Draws the best module's size, on a log axis, against `xOf` of each change
/// (seconds or tests), up to `xEnd`, as a step line with a marker per kept
/// change, and beside it the legend of the markers.
static void printChart(const RunReport &report, llvm::raw_ostream &os,
                       llvm::StringRef id, llvm::StringRef xLabel,
                       double (*xOf)(const KeptChange &), double xEnd,
                       bool integralX, const llvm::StringMap<Marker> &markers,
                       llvm::ArrayRef<std::string> legend) {
  // Units of the viewBox, which the browser scales to the page. The left and bottom margins are
  // the wide ones because the tick labels and axis titles go there.
  const double width = 960, height = 320, left = 64, right = 16, top = 12,
               bottom = 44;
  // The plot area is 880 by 264, from x = 64 to 944 and from y = 12 to 276.
  const double plotWidth = width - left - right,
               plotHeight = height - top - bottom;
  // A change may be stamped after the run's own clock stopped.
  for (const KeptChange &change : report.changes)
    xEnd = std::max(xEnd, xOf(change));
  double xMax = xEnd;
  // The first and last sizes alone do not bound the line, as a change may also make the module
  // larger; the loop widens the range to every size that is drawn.
  double lowBytes = double(report.summary.finalBytes),
         highBytes = double(report.summary.initialBytes);
  for (const KeptChange &change : report.changes) {
    xMax = std::max(xMax, xOf(change));
    lowBytes = std::min(
        {lowBytes, double(change.bytesAfter), double(change.bytesBefore)});
    highBytes = std::max(
        {highBytes, double(change.bytesAfter), double(change.bytesBefore)});
  }
  ChartAxis xAxis = makeLinearAxis(xMax, integralX);
  // A logarithm needs a positive value, so sizes below one byte count as one here, and `y` clamps
  // in the same way to stay on this axis.
  ChartAxis yAxis =
      makeLogAxis(std::max(lowBytes, 1.0), std::max(highBytes, 1.0));
  auto x = [&](double value) {
    return left + xAxis.fraction(value) * plotWidth;
  };
  // Turns the axis over, as SVG counts y from the top: a fraction of 1 lands at 12, the upper
  // edge, and 0 at 276, the lower one.
  auto y = [&](double bytes) {
    return top + (1 - yAxis.fraction(std::max(bytes, 1.0))) * plotHeight;
  };

  os << "<div class=\"chart\">\n";
  // Both charts go into one page, so `id` must differ between calls; the legend's id is made from
  // it as well.
  os << "<svg id=\"" << id << "\" xmlns=\"http://www.w3.org/2000/svg\" "
     << llvm::format("viewBox=\"0 0 %.0f %.0f\" ", width, height)
     << "preserveAspectRatio=\"xMinYMin meet\" role=\"img\">\n";
  // Grid lines at every tick, labels where they do not print over each
  // other.
  for (const AxisTick &tick : yAxis.ticks)
    os << llvm::format("<line class=\"grid\" x1=\"%.1f\" y1=\"%.1f\" "
                       "x2=\"%.1f\" y2=\"%.1f\"/>\n",
                       left, y(tick.value), width - right, y(tick.value));
  for (const AxisTick &tick : xAxis.ticks)
    os << llvm::format("<line class=\"grid\" x1=\"%.1f\" y1=\"%.1f\" "
                       "x2=\"%.1f\" y2=\"%.1f\"/>\n",
                       x(tick.value), top, x(tick.value), top + plotHeight);
  // Labels stacked vertically need only a line's height between them, hence 15. The 4 added to y
  // moves the text's baseline down so that the label looks centred on its grid line.
  for (const AxisTick *tick : ticksToLabel(yAxis, plotHeight, 15))
    os << llvm::format("<text class=\"y-tick\" x=\"%.1f\" y=\"%.1f\" "
                       "text-anchor=\"end\">",
                       left - 6, y(tick->value) + 4)
       << tick->label << "</text>\n";
  // Labels side by side need room for their width, hence the larger gap of 40.
  for (const AxisTick *tick : ticksToLabel(xAxis, plotWidth, 40))
    os << llvm::format("<text class=\"x-tick\" x=\"%.1f\" y=\"%.1f\" "
                       "text-anchor=\"middle\">",
                       x(tick->value), top + plotHeight + 16)
       << tick->label << "</text>\n";
  os << llvm::format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" "
                     "stroke=\"#888\"/>\n",
                     left, top + plotHeight, width - right, top + plotHeight);
  os << llvm::format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" "
                     "stroke=\"#888\"/>\n",
                     left, top, left, top + plotHeight);
  os << llvm::format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">",
                     left + plotWidth / 2, height - 6)
     << xLabel << "</text>\n";
  os << llvm::format(
      "<text x=\"14\" y=\"%.1f\" transform=\"rotate(-90 14 "
      "%.1f)\" text-anchor=\"middle\">bytes (log scale)</text>\n",
      top + plotHeight / 2, top + plotHeight / 2);

  // The step line: flat between changes, down (or up) at each.
  os << "<polyline class=\"best-size\" fill=\"none\" stroke=\"#333\" "
        "stroke-width=\"1.5\" points=\"";
  // The line starts at zero on the x axis with the initial size, before any change was kept.
  os << llvm::format("%.1f,%.1f", x(0), y(report.summary.initialBytes));
  // Each change adds two points at the same x, the size before and the size after, which makes the
  // vertical step. A change from 900 to 400 bytes at 3 s adds (x(3), y(900)) and (x(3), y(400)).
  // The stretch up to it is flat when its size before equals the previous size after.
  for (const KeptChange &change : report.changes)
    os << llvm::format(" %.1f,%.1f %.1f,%.1f", x(xOf(change)),
                       y(change.bytesBefore), x(xOf(change)),
                       y(change.bytesAfter));
  // Carries the line on to the end of the run. As `xEnd` was raised to the latest change above,
  // this point never lies left of a step.
  os << llvm::format(" %.1f,%.1f", x(xEnd), y(report.summary.finalBytes));
  os << "\"/>\n";
  for (const KeptChange &change : report.changes) {
    // The marker sits at the end of its step, on the size after the change. The lookup relies on
    // printHtmlReport having given every kept change's reduction a marker.
    const char *close =
        openMarker(os, markers.lookup(change.reduction), "change",
                   x(xOf(change)), y(change.bytesAfter));
    // Completes the tag that openMarker left open: first the attribute, then ">", the title that
    // browsers show as a tooltip, and the matching closing tag. The casts make the arguments fit
    // "%llu" whatever integer type the fields have.
    os << " data-reduction=\"" << Escaped{change.reduction} << "\"><title>"
       << Escaped{change.reduction}
       << llvm::format(": %llu -> %llu bytes at %.2f s, test %llu",
                       (unsigned long long)change.bytesBefore,
                       (unsigned long long)change.bytesAfter, change.seconds,
                       (unsigned long long)change.tests)
       << "</title>" << close << "\n";
  }
  os << "</svg>\n";

  os << "<ul class=\"legend\" id=\"" << id << "-legend\">\n";
  for (const std::string &name : legend) {
    // Counted from the changes that are drawn, not taken from the table's `kept`, so the number
    // agrees with the markers in the chart.
    unsigned kept = 0;
    for (const KeptChange &change : report.changes)
      kept += change.reduction == name;
    os << "<li data-reduction=\"" << Escaped{name} << "\">";
    printMarkerIcon(os, markers.lookup(name));
    os << Escaped{name} << " (" << kept << ")</li>\n";
  }
  os << "</ul>\n</div>\n";
}

void kelvo::reducer::printHtmlReport(const RunReport &report,
                                     llvm::raw_ostream &os) {
  // Assigns all markers before anything is printed, because both charts, their legends and the
  // reductions table must show a reduction with the same one. Text that comes from the report goes
  // through Escaped; numbers are written directly.
  const RunSummary &run = report.summary;
  // Markers go to the reductions that kept something, so that the few the
  // charts show are told apart.
  llvm::StringMap<Marker> markers;
  std::vector<std::string> legend;
  for (const ReductionStats &stats : report.reductions) {
    if (!stats.kept)
      continue;
    // The position in the legend decides the marker: index 23 takes colour 23 % 10 = 3 and shape
    // 23 / 10 = 2, a triangle. At index 40 both start over with the first colour and the circle.
    size_t index = legend.size();
    markers[stats.name] = {
        palette[index % std::size(palette)],
        MarkerShape((index / std::size(palette)) % shapeCount)};
    legend.push_back(stats.name);
  }
  // A kept change of a reduction missing from the table still gets one.
  for (const KeptChange &change : report.changes)
    if (!markers.count(change.reduction)) {
      // Continues the numbering where the table's reductions stopped. Once added, the name is
      // found by the count above, so further changes of it add no second legend entry.
      size_t index = legend.size();
      markers[change.reduction] = {
          palette[index % std::size(palette)],
          MarkerShape((index / std::size(palette)) % shapeCount)};
      legend.push_back(change.reduction);
    }

  os << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">"
     << "\n<title>kelvo-reduce report: " << Escaped{run.inputPath}
     << "</title>\n<style>" << pageStyle << "</style>\n</head>\n<body>\n";
  os << "<h1>kelvo-reduce report</h1>\n";
  os << "<p id=\"outcome\">" << (run.interrupted ? "Interrupted" : "Done")
     << " after " << run.rounds << (run.rounds == 1 ? " round" : " rounds")
     << llvm::format(" in %.1f s: ", run.seconds) << run.tests << " tests run, "
     << run.cacheHits << " verdicts from the cache";
  // Stored hits are shown only for a run with a persistent cache.
  if (run.persistentCache)
    os << " (" << run.storedHits << " from earlier runs)";
  os << ".</p>\n";

  os << "<h2>Input and output</h2>\n<table id=\"sizes\">\n"
     << "<tr><th></th><th>file</th><th class=\"n\">bytes</th>"
     << "<th class=\"n\">operations</th></tr>\n";
  os << "<tr><th>input</th><td>" << Escaped{run.inputPath}
     << "</td><td class=\"n\">" << run.initialBytes;
  // The size as read is optional and appears beside the initial size only when the report has it.
  if (run.inputFileBytes)
    os << " (" << *run.inputFileBytes << " as read)";
  os << "</td><td class=\"n\">" << run.initialOps << "</td></tr>\n";
  os << "<tr><th>output</th><td>" << Escaped{run.outputPath}
     << "</td><td class=\"n\" id=\"final-bytes\">" << run.finalBytes
     << "</td><td class=\"n\">" << run.finalOps << "</td></tr>\n</table>\n";
  os << llvm::format("<p>%.1f%% smaller.</p>\n",
                     percentSaved(run.initialBytes, run.finalBytes));
  // Both pipelines are dereferenced below, so the section needs both to be set.
  if (run.initialPipeline && run.finalPipeline)
    os << "<h2>Pass pipeline</h2>\n<table id=\"pipeline\">\n"
       << "<tr><th></th><th>pipeline</th><th class=\"n\">passes</th></tr>\n"
       << "<tr><th>before</th><td><code>" << Escaped{*run.initialPipeline}
       << "</code></td><td class=\"n\">" << run.initialPasses
       << "</td></tr>\n<tr><th>after</th><td><code>"
       << Escaped{*run.finalPipeline} << "</code></td><td class=\"n\">"
       << run.finalPasses << "</td></tr>\n</table>\n";

  os << "<h2>Size of the best module over time</h2>\n";
  // The lambda captures nothing, which lets it convert to the plain function pointer that
  // printChart takes; one with a capture would not compile.
  printChart(
      report, os, "size-over-time", "seconds",
      [](const KeptChange &change) { return change.seconds; }, run.seconds,
      /*integralX=*/false, markers, legend);
  os << "<h2>Size of the best module over tests</h2>\n";
  printChart(
      report, os, "size-over-tests", "tests",
      [](const KeptChange &change) { return double(change.tests); },
      double(run.tests), /*integralX=*/true, markers, legend);

  os << "<h2>Reductions</h2>\n<table id=\"reductions\">\n<tr><th>reduction"
     << "</th><th class=\"n\">tried</th><th class=\"n\">tests</th>"
     << "<th class=\"n\">kept</th><th class=\"n\">invalid</th>"
     << "<th class=\"n\">no smaller</th><th class=\"n\">bytes saved</th><th "
        "class=\"n\">seconds</th></tr>\n";
  for (const ReductionStats &stats : report.reductions) {
    os << "<tr><td>";
    // Reductions that kept nothing have a row but no marker. Without this check the lookup would
    // return an empty Marker with a null colour.
    if (markers.count(stats.name))
      printMarkerIcon(os, markers.lookup(stats.name));
    os << Escaped{stats.name} << "</td><td class=\"n\">" << stats.candidates
       << "</td><td class=\"n\">" << stats.tests << "</td><td class=\"n\">"
       << stats.kept << "</td><td class=\"n\">" << stats.invalid
       << "</td><td class=\"n\">" << stats.notSmaller << "</td><td class=\"n\">"
       << stats.bytesSaved << "</td><td class=\"n\">"
       << llvm::format("%.2f", stats.seconds) << "</td></tr>\n";
  }
  os << "</table>\n";

  os << "<h2>Kept changes</h2>\n<table id=\"changes\">\n<tr><th class=\"n\">#"
     << "</th><th class=\"n\">round</th><th>reduction</th><th class=\"n\">"
     << "seconds</th><th class=\"n\">tests</th><th class=\"n\">bytes</th>"
     << "</tr>\n";
  for (size_t i = 0; i < report.changes.size(); ++i) {
    const KeptChange &change = report.changes[i];
    os << "<tr><td class=\"n\">" << i + 1 << "</td><td class=\"n\">"
       << change.round << "</td><td>" << Escaped{change.reduction}
       << "</td><td class=\"n\">" << llvm::format("%.2f", change.seconds)
       << "</td><td class=\"n\">" << change.tests << "</td><td class=\"n\">"
       << change.bytesBefore << " &#8594; " << change.bytesAfter
       << "</td></tr>\n";
  }
  os << "</table>\n";

  os << "<h2>Settings</h2>\n<table id=\"settings\">\n";
  // A setting given several times gets a row for each value here, whereas the JSON report gathers
  // them under one name.
  for (const auto &[name, value] : report.settings)
    os << "<tr><th>" << Escaped{name} << "</th><td>" << Escaped{value}
       << "</td></tr>\n";
  os << "</table>\n</body>\n</html>\n";
}

//===----------------------------------------------------------------------===//
// JSON
//===----------------------------------------------------------------------===//

void kelvo::reducer::printJsonReport(const RunReport &report,
                                     llvm::raw_ostream &os) {
  // The nested lambdas mirror the nesting of the document: the stream opens an object or array,
  // runs the lambda, then closes it. Attributes appear in the order of the calls, and the stream
  // does the quoting and escaping.
  const RunSummary &run = report.summary;
  llvm::json::OStream json(os, /*IndentSize=*/2);
  json.object([&] {
    json.attribute("interrupted", run.interrupted);
    json.attribute("rounds", run.rounds);
    // Keys for optional data are left out rather than written as null, so a reader has to test for
    // their presence; the same holds for the stored hits, the size as read and the pipelines.
    if (run.finalPipeline)
      json.attribute("pipelineRounds", run.pipelineRounds);
    json.attribute("seconds", run.seconds);
    json.attribute("tests", run.tests);
    json.attribute("cacheHits", run.cacheHits);
    if (run.persistentCache)
      json.attribute("storedHits", run.storedHits);
    json.attributeObject("input", [&] {
      json.attribute("path", run.inputPath);
      json.attribute("bytes", run.initialBytes);
      if (run.inputFileBytes)
        json.attribute("bytesAsRead", *run.inputFileBytes);
      json.attribute("operations", run.initialOps);
      if (run.initialPipeline) {
        json.attribute("pipeline", *run.initialPipeline);
        json.attribute("passes", run.initialPasses);
      }
    });
    json.attributeObject("output", [&] {
      json.attribute("path", run.outputPath);
      json.attribute("bytes", run.finalBytes);
      json.attribute("operations", run.finalOps);
      if (run.finalPipeline) {
        json.attribute("pipeline", *run.finalPipeline);
        json.attribute("passes", run.finalPasses);
      }
    });
    json.attributeArray("reductions", [&] {
      for (const ReductionStats &stats : report.reductions)
        json.object([&] {
          json.attribute("name", stats.name);
          json.attribute("tried", stats.candidates);
          json.attribute("tests", stats.tests);
          json.attribute("kept", stats.kept);
          json.attribute("invalid", stats.invalid);
          json.attribute("notSmaller", stats.notSmaller);
          json.attribute("bytesSaved", stats.bytesSaved);
          json.attribute("seconds", stats.seconds);
        });
    });
    json.attributeArray("changes", [&] {
      for (const KeptChange &change : report.changes)
        json.object([&] {
          json.attribute("round", change.round);
          json.attribute("reduction", change.reduction);
          json.attribute("seconds", change.seconds);
          json.attribute("tests", change.tests);
          json.attribute("bytesBefore", change.bytesBefore);
          json.attribute("bytesAfter", change.bytesAfter);
          // Set only for some changes, so entries of this array need not all have the same keys.
          if (change.pipeline)
            json.attribute("pipeline", *change.pipeline);
        });
    });
    json.attributeObject("settings", [&] {
      // Names already written. A JSON object should not repeat a key, so the first occurrence
      // writes all values of its name and later ones are skipped.
      llvm::StringSet<> written;
      for (const auto &[name, value] : report.settings) {
        if (!written.insert(name).second)
          continue;
        // Gathers the values in the order of the settings. For the pairs a=1, b=2, a=3 the key "a"
        // becomes the array "1", "3", and "b" the string "2" unless it is repeatable.
        llvm::SmallVector<llvm::StringRef, 4> values;
        for (const auto &[otherName, otherValue] : report.settings)
          if (otherName == name)
            values.push_back(otherValue);
        // A repeatable setting is an array even with a single value, so that a script reading it
        // meets the same type however often it was given.
        if (values.size() == 1 &&
            !llvm::is_contained(report.repeatableSettings, name)) {
          json.attribute(name, value);
          continue;
        }
        json.attributeArray(name, [&] {
          for (llvm::StringRef each : values)
            json.value(each);
        });
      }
    });
  });
  os << "\n";
}

// Writes to a temporary file and renames it to `path` only once it is complete, so a failed write
// leaves an earlier report at that path as it was.
llvm::Error kelvo::reducer::writeReport(const RunReport &report,
                                        llvm::StringRef path, bool json) {
  auto failure = [&](std::error_code error) {
    return llvm::createStringError(error, "cannot write the report '%s': %s",
                                   path.str().c_str(), error.message().c_str());
  };
  // Extending the path itself puts the temporary file in the same folder as the report, so the
  // rename does not have to cross file systems. createUniqueFile replaces each "%" with a random
  // hexadecimal digit.
  llvm::SmallString<128> model(path);
  model += ".tmp-%%%%%%";
  int fd;
  llvm::SmallString<128> temporary;
  // On failure here no file was made, so there is nothing to remove.
  if (std::error_code error =
          llvm::sys::fs::createUniqueFile(model, fd, temporary))
    return failure(error);
  std::error_code error;
  {
    // Owns the descriptor from here on. The inner scope ends the stream's life before the file is
    // renamed or removed.
    llvm::raw_fd_ostream os(fd, /*shouldClose=*/true);
    if (json)
      printJsonReport(report, os);
    else
      printHtmlReport(report, os);
    // Output is buffered, so an error such as a full disk may show only when the rest is flushed;
    // closing first makes the check below see it.
    os.close();
    error = os.error();
    // The destructor of raw_fd_ostream aborts the program on an error that is still set. It has
    // been copied to `error`, so clearing it lets this function return it instead.
    os.clear_error();
  }
  if (!error)
    error = llvm::sys::fs::rename(temporary, path);
  if (!error)
    return llvm::Error::success();
  // Reached when either the write or the rename failed. The result of the removal is ignored so
  // that the caller gets the error that came first.
  llvm::sys::fs::remove(temporary);
  return failure(error);
}
