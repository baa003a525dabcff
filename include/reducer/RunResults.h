//===- RunResults.h - The end of a run --------------------------*- C++ -*-===//
//
// What a run of kelvo-reduce leaves when it ends: the summary on standard
// error, the result on standard output for -o -, the reports, and the exit
// status, or the end of the process for a run that was interrupted.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_REDUCER_RUNRESULTS_H
#define KELVO_REDUCER_RUNRESULTS_H

#include "reducer/CommandLine.h"
#include "reducer/Reducer.h"
#include "reducer/RunSession.h"

namespace kelvo::reducer {

/// Prints the run's summary, writes the result to standard output and the
/// reports that the options ask for, and returns the exit status of a run
/// that ended with `outcome`: 0, or 1 when the result or the diffs did not
/// reach standard output whole. An interrupted run, or one whose time budget
/// ran out, ends the process here.
int summarizeRun(const ReduceMainOptions &options, RunSession &session,
                 Reducer &reducer, ReduceOutcome outcome);

} // namespace kelvo::reducer

#endif // KELVO_REDUCER_RUNRESULTS_H
