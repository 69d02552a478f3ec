// The work of nj-sdof-suite's three verbs. Records are read by the record reader; a record that
// cannot be read (or used) is reported on the error stream, named, and the others are still
// done. Outputs go to standard output, or with --output (and --csv, --spectra, --fourier) to
// files written whole.
#pragma once

#include <ostream>

#include "suite_cli/suite_options.h"

namespace nj {

// Returns the exit status: 0 when everything was done, 1 when a record failed or an output
// could not be written, 2 when the target text is refused.
int RunSuiteProgram(const SuiteProgramOptions& options, std::ostream& out, std::ostream& err);

}  // namespace nj
