// The command line of nj-sdof-suite: a verb (target, measures or match; generate and adjust are
// read by synthesis_options.h) and its options.
// Parsed by the programs' shared parser (cli/): numbers are read with "." as the decimal
// separator whatever the locale, each rounded once to a double. Usage errors raise
// SuiteUsageError.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/option_parser.h"
#include "presentation/scaled_records.h"
#include "presentation/suite_file.h"
#include "presentation/suite_inputs.h"
#include "records/record.h"
#include "suite/suite_match.h"

namespace nj {

enum class SuiteVerb { kTarget, kMeasures, kMatch };

struct SuiteProgramOptions {
  SuiteVerb verb = SuiteVerb::kMatch;
  bool help = false;
  // --dt, --units and --scale (shared with nj-sdof-spectrum): the records' time step and unit
  // where they state none, and their scale.
  SuiteInputOptions inputs;
  // The match verb's options as the suite engine takes them (but its threads: --jobs); its
  // --damping is the target verb's too.
  SuiteOptions match;
  std::optional<std::string> output;  // default: standard output
  int jobs = 0;
  std::vector<std::string> records;
  // target
  std::string target;
  std::vector<double> periods;  // default: PEER's 111
  // measures
  double bracket_g = 0.05;
  std::optional<std::string> fourier;
  // match
  std::vector<std::string> artificial;  // --artificial FILE (repeatable)
  std::vector<std::string> adjusted;    // --adjusted FILE (repeatable)
  std::vector<std::string> recorded;    // given as recorded by the suite file
  // --suite FILE: the suite file read; the options not given on the command line, and the
  // ticked records when none is given, are its. Its records that are missing are named.
  std::optional<std::string> suite;
  std::vector<SuiteFileRecord> suite_records;  // every record of the file, ticked or not
  std::vector<std::string> missing_records;
  SuiteReportFields report;
  std::optional<std::string> save_suite;  // --save-suite FILE
  std::optional<std::string> csv;
  std::optional<std::string> spectra;
  std::optional<std::string> write_scaled;
  ScaledRecordFiles scaled_files;  // --scaled-format, --scaled-units
};

// A usage error: the one-line reason, without program name. The program prints
// "nj-sdof-suite: <reason>", a blank line and the usage text, and exits with status 2.
using SuiteUsageError = cli::UsageError;

// The suite file of a match as given: the options, and the records (those of --suite FILE with
// their ticks, when the records came from it).
SuiteFile SuiteFileOf(const SuiteProgramOptions& options);

// Parses argv[1..]; raises SuiteUsageError with a one-line reason. --suite FILE is read here:
// a file that cannot be read or is refused is a usage error naming it.
SuiteProgramOptions ParseSuiteOptions(const std::vector<std::string>& args);

// The --help text, also shown after a usage error.
std::string SuiteUsage();

}  // namespace nj
