// The whole pipeline without a window: the import and the analysis exactly as the window's two
// buttons run them (same state, same order, same messages), then the report and the chart.
#pragma once

#include <iosfwd>

#include "batch/batch_options.h"
#include "engine/analysis_state.h"

namespace nj {

// Runs the import and the analysis, writes the seven output texts to `out` ("Nstep: ...",
// "Duration: ", "GMMax: ", "GMMin: ", "PeakDisp: ", "PeakVel: ", "PeakAcc: "), then the report
// (to `out` after the texts when the report file is "-") and the chart. Raises nj::Error.
void RunBatch(const BatchOptions& options, AnalysisState& state, std::ostream& out);

}  // namespace nj
