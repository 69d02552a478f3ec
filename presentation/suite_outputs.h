// What the suite window writes of a match, without Qt: the table and the spectra as
// nj-sdof-suite match --csv and --spectra write them (each member's unit as the CSV names it,
// with "*" and the records' scale when it is not 1),
// and the command line that matches the suite again from a working folder.
#pragma once

#include <string>

#include "design/target_spectrum.h"
#include "presentation/suite_file.h"
#include "suite/suite_match.h"

namespace nj {

std::string SuiteTableCsv(const TargetSpectrum& target, const SuiteResult& result,
                          const SuiteOptions& options, double scale = 1);
std::string SuiteSpectraTableCsv(const TargetSpectrum& target, const SuiteResult& result,
                                 const SuiteOptions& options, double scale = 1);

// SuiteCommandLine of `suite` run from `working_folder` (absolute): records below it named
// from it, as one types them there, the others by their whole path.
std::string SuiteCommandLineIn(SuiteFile suite, const std::string& working_folder);

}  // namespace nj
