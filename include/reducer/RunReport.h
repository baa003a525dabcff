//===- RunReport.h - A run's report for people and scripts ------*- C++ -*-===//
//
// At the end of a run, and when it is interrupted, the reducer can write
// what happened: a self-contained HTML page (inline SVG, nothing fetched)
// with the best module's size, on a log axis, over time and over tests, each
// kept change marked by its reduction as a legend shows, the table of
// reductions, the run's settings and the sizes of input and output; and the
// same figures as JSON.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_RUNREPORT_H
#define KELVO_REDUCER_RUNREPORT_H

#include "reducer/Progress.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/Error.h"
#include "llvm/Support/raw_ostream.h"

#include <string>
#include <utility>
#include <vector>

namespace kelvo::reducer {

/// Everything a report shows.
struct RunReport {
  RunSummary summary;
  std::vector<ReductionStats> reductions;
  std::vector<KeptChange> changes;
  /// The run's settings as name and value, in the order shown.
  std::vector<std::pair<std::string, std::string>> settings;
  /// Names of settings that may be given several times. The JSON report
  /// writes each as one array of its values, however many there are, as it
  /// does any other name that comes more than once: a key comes only once.
  std::vector<std::string> repeatableSettings;
};

/// Writes `report` as an HTML page to `os`.
void printHtmlReport(const RunReport &report, llvm::raw_ostream &os);

/// Writes `report` as JSON to `os`.
void printJsonReport(const RunReport &report, llvm::raw_ostream &os);

/// Writes the page or the JSON (`json`) to `path`, replacing it whole: a
/// reader sees the previous report or the new one.
llvm::Error writeReport(const RunReport &report, llvm::StringRef path,
                        bool json);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_RUNREPORT_H
