//===- RunReport.cpp - A reduction's report for people and scripts -*- C++ -*-//

#include "reducer/RunReport.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringMap.h"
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
  llvm::StringRef text;
};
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

/// Colours for the reductions, in the order of the table; they repeat after
/// the last.
static constexpr const char *palette[] = {
    "#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
    "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};

static double percentSaved(uint64_t before, uint64_t after) {
  return before ? 100.0 * (double(before) - double(after)) / double(before)
                : 0.0;
}

static const char *pageStyle = R"css(
body { font-family: sans-serif; margin: 2em; color: #222; max-width: 60em; }
table { border-collapse: collapse; margin: 0.5em 0 1.5em; }
th, td { padding: 0.2em 0.7em; border-bottom: 1px solid #ddd; }
td.n, th.n { text-align: right; font-variant-numeric: tabular-nums; }
.swatch { display: inline-block; width: 0.8em; height: 0.8em;
          margin-right: 0.4em; }
svg text { font-size: 11px; fill: #444; }
)css";

/// Draws the best module's size against `xOf` of each change (seconds or
/// tests), up to `xEnd`, as a step line with a dot per kept change.
static void printChart(const RunReport &report, llvm::raw_ostream &os,
                       llvm::StringRef id, llvm::StringRef xLabel,
                       double (*xOf)(const KeptChange &), double xEnd,
                       const llvm::StringMap<const char *> &colours) {
  const double width = 720, height = 260, left = 70, right = 20, top = 15,
               bottom = 40;
  double xMax = xEnd;
  for (const KeptChange &change : report.changes)
    xMax = std::max(xMax, xOf(change));
  if (xMax <= 0)
    xMax = 1;
  double yMax = std::max<double>(report.summary.initialBytes, 1);
  auto x = [&](double value) {
    return left + value / xMax * (width - left - right);
  };
  auto y = [&](double bytes) {
    return top + (1 - bytes / yMax) * (height - top - bottom);
  };

  os << "<svg id=\"" << id << "\" xmlns=\"http://www.w3.org/2000/svg\" "
     << "width=\"" << width << "\" height=\"" << height << "\" viewBox=\"0 0 "
     << width << " " << height << "\" role=\"img\">\n";
  // Axes with their end values.
  os << llvm::format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" "
                     "stroke=\"#888\"/>\n",
                     left, y(0), width - right, y(0));
  os << llvm::format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" "
                     "stroke=\"#888\"/>\n",
                     left, y(0), left, y(yMax));
  os << llvm::format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%.0f"
                     "</text>\n",
                     left - 5, y(yMax) + 4, yMax);
  os << llvm::format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">0"
                     "</text>\n",
                     left - 5, y(0) + 4);
  os << llvm::format("<text x=\"%.1f\" y=\"%.1f\">0</text>\n", left, y(0) + 15);
  os << llvm::format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%.3g"
                     "</text>\n",
                     width - right, y(0) + 15, xMax);
  os << llvm::format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">",
                     (left + width - right) / 2, height - 5)
     << xLabel << "</text>\n";
  os << llvm::format("<text x=\"12\" y=\"%.1f\" transform=\"rotate(-90 12 "
                     "%.1f)\" text-anchor=\"middle\">bytes</text>\n",
                     (top + height - bottom) / 2, (top + height - bottom) / 2);

  // The step line: flat between changes, down (or up) at each.
  os << "<polyline class=\"best-size\" fill=\"none\" stroke=\"#333\" "
        "stroke-width=\"1.5\" points=\"";
  os << llvm::format("%.1f,%.1f", x(0), y(report.summary.initialBytes));
  for (const KeptChange &change : report.changes)
    os << llvm::format(" %.1f,%.1f %.1f,%.1f", x(xOf(change)),
                       y(change.bytesBefore), x(xOf(change)),
                       y(change.bytesAfter));
  os << llvm::format(" %.1f,%.1f", x(xMax), y(report.summary.finalBytes));
  os << "\"/>\n";
  for (const KeptChange &change : report.changes) {
    os << llvm::format("<circle class=\"change\" cx=\"%.1f\" cy=\"%.1f\" "
                       "r=\"3.5\" fill=\"%s\" data-reduction=\"",
                       x(xOf(change)), y(change.bytesAfter),
                       colours.lookup(change.reduction))
       << Escaped{change.reduction} << "\"><title>" << Escaped{change.reduction}
       << llvm::format(": %llu -> %llu bytes at %.2f s, test %llu",
                       (unsigned long long)change.bytesBefore,
                       (unsigned long long)change.bytesAfter, change.seconds,
                       (unsigned long long)change.tests)
       << "</title></circle>\n";
  }
  os << "</svg>\n";
}

void kelvo::reducer::printHtmlReport(const RunReport &report,
                                     llvm::raw_ostream &os) {
  const RunSummary &run = report.summary;
  // Colours go to the reductions that kept something, so that the few
  // the chart shows are told apart.
  llvm::StringMap<const char *> colours;
  size_t coloured = 0;
  for (const ReductionStats &stats : report.reductions)
    colours[stats.name] =
        stats.kept ? palette[coloured++ % std::size(palette)] : "#cccccc";

  os << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">"
     << "\n<title>kelvo-reduce report: " << Escaped{run.inputPath}
     << "</title>\n<style>" << pageStyle << "</style>\n</head>\n<body>\n";
  os << "<h1>kelvo-reduce report</h1>\n";
  os << "<p id=\"outcome\">" << (run.interrupted ? "Interrupted" : "Done")
     << " after " << run.rounds << (run.rounds == 1 ? " round" : " rounds")
     << llvm::format(" in %.1f s: ", run.seconds) << run.tests << " tests run, "
     << run.cacheHits << " verdicts from the cache";
  if (run.persistentCache)
    os << " (" << run.storedHits << " from earlier runs)";
  os << ".</p>\n";

  os << "<h2>Input and output</h2>\n<table id=\"sizes\">\n"
     << "<tr><th></th><th>file</th><th class=\"n\">bytes</th>"
     << "<th class=\"n\">operations</th></tr>\n";
  os << "<tr><th>input</th><td>" << Escaped{run.inputPath}
     << "</td><td class=\"n\">" << run.initialBytes;
  if (run.inputFileBytes)
    os << " (" << *run.inputFileBytes << " as read)";
  os << "</td><td class=\"n\">" << run.initialOps << "</td></tr>\n";
  os << "<tr><th>output</th><td>" << Escaped{run.outputPath}
     << "</td><td class=\"n\" id=\"final-bytes\">" << run.finalBytes
     << "</td><td class=\"n\">" << run.finalOps << "</td></tr>\n</table>\n";
  os << llvm::format("<p>%.1f%% smaller.</p>\n",
                     percentSaved(run.initialBytes, run.finalBytes));

  os << "<h2>Size of the best module over time</h2>\n";
  printChart(
      report, os, "size-over-time", "seconds",
      [](const KeptChange &change) { return change.seconds; }, run.seconds,
      colours);
  os << "<h2>Size of the best module over tests</h2>\n";
  printChart(
      report, os, "size-over-tests", "tests",
      [](const KeptChange &change) { return double(change.tests); },
      double(run.tests), colours);

  os << "<h2>Reductions</h2>\n<table id=\"reductions\">\n<tr><th>reduction"
     << "</th><th class=\"n\">tried</th><th class=\"n\">tests</th>"
     << "<th class=\"n\">kept</th><th class=\"n\">invalid</th>"
     << "<th class=\"n\">bytes saved</th><th class=\"n\">seconds</th></tr>\n";
  for (const ReductionStats &stats : report.reductions)
    os << "<tr><td><span class=\"swatch\" style=\"background:"
       << colours.lookup(stats.name) << "\"></span>" << Escaped{stats.name}
       << "</td><td class=\"n\">" << stats.candidates << "</td><td class=\"n\">"
       << stats.tests << "</td><td class=\"n\">" << stats.kept
       << "</td><td class=\"n\">" << stats.invalid << "</td><td class=\"n\">"
       << stats.bytesSaved << "</td><td class=\"n\">"
       << llvm::format("%.2f", stats.seconds) << "</td></tr>\n";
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
  const RunSummary &run = report.summary;
  llvm::json::OStream json(os, /*IndentSize=*/2);
  json.object([&] {
    json.attribute("interrupted", run.interrupted);
    json.attribute("rounds", run.rounds);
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
    });
    json.attributeObject("output", [&] {
      json.attribute("path", run.outputPath);
      json.attribute("bytes", run.finalBytes);
      json.attribute("operations", run.finalOps);
    });
    json.attributeArray("reductions", [&] {
      for (const ReductionStats &stats : report.reductions)
        json.object([&] {
          json.attribute("name", stats.name);
          json.attribute("tried", stats.candidates);
          json.attribute("tests", stats.tests);
          json.attribute("kept", stats.kept);
          json.attribute("invalid", stats.invalid);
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
        });
    });
    json.attributeObject("settings", [&] {
      for (const auto &[name, value] : report.settings)
        json.attribute(name, value);
    });
  });
  os << "\n";
}

llvm::Error kelvo::reducer::writeReport(const RunReport &report,
                                        llvm::StringRef path, bool json) {
  auto failure = [&](std::error_code error) {
    return llvm::createStringError(error, "cannot write the report '%s': %s",
                                   path.str().c_str(), error.message().c_str());
  };
  llvm::SmallString<128> model(path);
  model += ".tmp-%%%%%%";
  int fd;
  llvm::SmallString<128> temporary;
  if (std::error_code error =
          llvm::sys::fs::createUniqueFile(model, fd, temporary))
    return failure(error);
  std::error_code error;
  {
    llvm::raw_fd_ostream os(fd, /*shouldClose=*/true);
    if (json)
      printJsonReport(report, os);
    else
      printHtmlReport(report, os);
    os.close();
    error = os.error();
    os.clear_error();
  }
  if (!error)
    error = llvm::sys::fs::rename(temporary, path);
  if (!error)
    return llvm::Error::success();
  llvm::sys::fs::remove(temporary);
  return failure(error);
}
