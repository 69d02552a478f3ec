// The work of nj-sdof-spectrum: every record read, scaled and its spectrum computed in turn;
// the CSV to standard output (each record's rows once it is done) or, with --output, to a
// file written whole at the end. A record that fails is reported on the error stream, named,
// and the others are still computed and written.
#pragma once

#include <chrono>
#include <ostream>

#include "spectrum_cli/spectrum_options.h"

namespace nj {

// Returns the exit status: 0 when every record was done, 1 when one failed or the output file
// could not be written. With `progress` the error stream also gets a progress line (records
// done, of how many, time left), once the work has taken more than `progress_after`; the
// caller passes true only when the error stream is a terminal.
int RunSpectrumProgram(const SpectrumProgramOptions& options, std::ostream& out, std::ostream& err,
                       bool progress,
                       std::chrono::milliseconds progress_after = std::chrono::seconds(1));

}  // namespace nj
