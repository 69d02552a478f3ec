// The work of nj-sdof-spectrum: every record read, scaled and its spectrum computed in turn;
// the CSV to standard output (each record's rows once it is done) or, with --output, to a
// file that replaces the old one only at the end and only when a record was done. A record
// that fails is reported on the error stream, named, and the others are still computed and
// written. Standard output is checked at every write and at the end: a refused write ends the
// program with "Stream write error".
#pragma once

#include <chrono>

#include "cli/progress_line.h"
#include "cli/text_output.h"
#include "spectrum_cli/spectrum_options.h"

namespace nj {

// Returns the exit status: 0 when every record was done, 1 when one failed or the output could
// not be written. The progress line (cli/progress_line.h) shows records done, of how many, and
// the time left once the work has taken more than `progress_after`.
int RunSpectrumProgram(const SpectrumProgramOptions& options, cli::TextOutput& out,
                       cli::TextOutput& err, cli::ProgressStyle progress,
                       std::chrono::milliseconds progress_after = std::chrono::seconds(1),
                       std::chrono::milliseconds progress_every = std::chrono::seconds(1));

}  // namespace nj
