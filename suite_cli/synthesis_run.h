// The work of nj-sdof-suite generate and adjust: the records made or matched, each written in
// the format and unit asked into the output folder with its origin, DIR/index.csv, and a table
// on standard output. A record whose spectrum does not meet the tolerance within the
// iterations is reported with its best error and not written; a record that cannot be read is
// reported; the others are still done.
#pragma once

#include <ostream>

#include "suite_cli/synthesis_options.h"

namespace nj {

// 0 when every record was written, 1 when one failed or an output could not be written, 2 when
// the target or the settings are refused.
int RunSynthesisProgram(const SynthesisProgramOptions& options, std::ostream& out,
                        std::ostream& err);

}  // namespace nj
